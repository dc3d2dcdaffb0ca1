#pragma once

#include "data/searchindex.h"

#include <QDialog>
#include <QList>

#include <memory>

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace Kovri {

class FolderSearch;
class HelpIndex;
class MainWindow;

// One search over every catalogue, the calendar and the help: a box that
// shows the found records as the user types, grouped by category, the found
// words in bold; Enter or a double click opens the record on its page (a
// help page or a term of the dictionary in the help window), Escape goes
// back to where the user was.
class SearchWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SearchWindow(MainWindow *mainWindow);
    ~SearchWindow() override;

    // Shows the window with the box's text selected, to type over.
    void start();
    // Opens a found record on its page: the category panel's item is clicked
    // (its category expanded), a filter that hides it is cleared, and it
    // becomes current; a help hit opens the help window there. A pending edit
    // on that page is posted first (or its error shown, the record staying
    // where it was). False when the record is not there any more.
    static bool openOnPage(MainWindow &mainWindow, const SearchHit &hit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runSearch();
    void openCurrent();
    void openIndexes();

    MainWindow *m_main;
    QLineEdit *m_text = nullptr;
    QTreeWidget *m_results = nullptr;
    QLabel *m_status = nullptr;
    std::unique_ptr<HelpIndex> m_help;
    std::unique_ptr<FolderSearch> m_search;
    QList<SearchHit> m_hits;
};

} // namespace Kovri
