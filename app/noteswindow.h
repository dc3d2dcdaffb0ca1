#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QMenu;
class QPlainTextEdit;

namespace Kovri {

// The notes window "Заметки": one text box that the user writes freely. The
// text comes from mem.ini of the program folder when the window is made and
// goes back there through the pop-up command "скрыть", which also hides
// the window, through any other close of the window, and at the program's
// exit when it was changed. mem.ini is a plain text file, Windows-1251, lines ended by
// CR LF (UTF-8 with a byte order mark for a text Windows-1251 cannot hold).
class NotesWindow : public QWidget
{
    Q_OBJECT
public:
    explicit NotesWindow(const QString &programFolder, QWidget *parent = nullptr);
    // The window the notes show over the middle of; none: where they stand.
    void centreOn(QWidget *window) { m_centreOn = window; }

    // "скрыть": saves the text to mem.ini and hides the window; a file that
    // cannot be written gives the error and the window stays.
    void N5Click();
    // Saves the text when it changed since it was read or saved; a failed
    // write gives the error.
    void saveIfChanged();
    // Before the program ends: saves a changed text. When that fails the
    // window shows and the user is asked whether to end without the notes;
    // false when the program is to stay (the text stays in the window).
    bool saveBeforeExit();
    // The text as lines, as mem.ini holds them.
    QStringList lines() const;
    void setLines(const QStringList &lines);
    QString fileName() const { return m_fileName; }

    QPlainTextEdit *Memo1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *N1 = nullptr; // "Вырезать"
    QAction *N2 = nullptr; // "Копировать"
    QAction *N3 = nullptr; // "Вставить"
    QAction *N5 = nullptr; // "скрыть"

protected:
    void showEvent(QShowEvent *event) override;
    // A close by the window manager saves as "скрыть" does; when the file
    // cannot be written the window stays, so the text is not lost.
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QWidget> m_centreOn;
    void save();

    QString m_fileName;
};

// The lines of a Windows-1251 text (UTF-8 when it starts with a byte order
// mark) with CR LF or LF line ends; a final line end closes the last line and
// opens no new one.
QStringList readTextLines(const QByteArray &bytes);
// The lines in Windows-1251, each one ended by CR LF; a text with a
// character that Windows-1251 lacks goes as UTF-8 after a byte order mark,
// so that nothing of it is lost.
QByteArray writeTextLines(const QStringList &lines);

} // namespace Kovri
