#pragma once

#include <QWidget>

class QTextBrowser;

namespace Kovri {

// The program's own help viewer: the HTML help file db/help/kovri.html of
// the program folder in a browser window with its links followed inside.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the file; a missing file gives a message and no window.
    void open(const QString &fileName);
    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser = nullptr;
};

} // namespace Kovri
