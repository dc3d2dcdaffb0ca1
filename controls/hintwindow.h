#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QTimer;

namespace Kovri {

// The program's tooltip: a white, borderless, top-most window with a small
// picture at its left edge, drawn at random from pics/hint0.bmp ... hint3.bmp
// of the program folder at every paint, and the hint text in dark blue bold
// Arial beside it, from x = 20 on. A missing or unreadable picture leaves the
// text alone, still at x = 20.
class HintWindow : public QWidget
{
    Q_OBJECT
public:
    // The colour of the text: 8404992 in the settings' red-lowest order,
    // red 0, green 64, blue 128.
    static constexpr int textColourValue = 8404992;
    static constexpr int textLeft = 20;

    explicit HintWindow(QWidget *parent = nullptr);

    // The folder whose pics/ holds the hint pictures (with a trailing "/").
    static void setProgramFolder(const QString &programFolder);
    static QString programFolder();

    // The rectangle the platform gives a hint of this text whose window
    // would start at `topLeft`, before the room for the picture is added.
    QRect CalcHintRect(const QPoint &topLeft, const QString &text) const;
    // Shows the window for `text` at `rect`: the rectangle grows by 4 pixels
    // at the bottom and 20 at the right, is kept on the desktop, and the
    // window is shown on top without taking the focus.
    void ActivateHint(const QRect &rect, const QString &text);
    QString text() const { return m_text; }

    // The bounds ActivateHint gives the window for `rect` on `desktop`.
    static QRect boundsOnDesktop(const QRect &rect, const QRect &desktop);

    // What the last paint drew: the number n of pics/hint<n>.bmp drawn at
    // random, and whether that file gave a picture.
    int lastPictureNumber() const { return m_lastNumber; }
    bool lastPaintHadPicture() const { return m_lastHadPicture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    int m_lastNumber = -1;
    bool m_lastHadPicture = false;
};

// Routes the tooltip of every widget of the application (its toolTip text)
// to one HintWindow, in place of the platform's tooltip.
class HintInstaller : public QObject
{
    Q_OBJECT
public:
    explicit HintInstaller(QObject *parent = nullptr);
    ~HintInstaller() override;

    // Installs the hints for the application; later calls change only the
    // picture folder. The installer lives until the application ends.
    static HintInstaller *install(const QString &programFolder);
    static HintInstaller *instance();

    HintWindow *hintWindow() const { return m_window; }
    // Shows `text` as the hint at the global cursor position `pos`.
    void showHint(const QPoint &globalPos, const QString &text);
    void hideHint();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<HintWindow> m_window;
    QTimer *m_hideTimer = nullptr;
};

} // namespace Kovri
