#pragma once

#include <QWidget>

class QLineEdit;
class QTextBrowser;

namespace Kovri {

// The program's own help viewer: the HTML help file db/help/kovri.html of
// the program folder in a browser window with its links followed inside.
// It stands over its parent (the main window), closes with Escape, and its
// search box finds the words typed, in any of their forms, in the page from
// the cursor on, then in the next page of the help folder that holds them,
// then again from the top.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the file, at `anchor` when given or at the one of a name that
    // ends in "#anchor"; a missing file gives a message and no window.
    void open(const QString &fileName, const QString &anchor = QString());
    QTextBrowser *browser() const { return m_browser; }
    QLineEdit *searchBox() const { return m_search; }

    // Finds the search box's words after the cursor ("копии" finds
    // "копия"), then in the other pages of the folder, wrapping to the top;
    // false (and the box marked) when no page holds them.
    bool findNext();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTextBrowser *m_browser = nullptr;
    QLineEdit *m_search = nullptr;
};

} // namespace Kovri
