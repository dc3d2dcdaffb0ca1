#include "app/searchwindow.h"

#include "app/globals.h"
#include "app/mainwindow.h"
#include "data/datamodules.h"
#include "data/dataset.h"
#include "data/errors.h"
#include "data/foldersearch.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Kovri {

namespace {

// The text as rich text with the words that the query finds in bold.
QString marked(const QString &text, const QString &query)
{
    QString out;
    int at = 0;
    for (const auto &[start, length] : SearchIndex::matches(text, query)) {
        out += text.mid(at, start - at).toHtmlEscaped();
        out += QStringLiteral("<b>") + text.mid(start, length).toHtmlEscaped() +
               QStringLiteral("</b>");
        at = start + length;
    }
    return out + text.mid(at).toHtmlEscaped();
}

struct Place
{
    void (MainWindow::*open)();
    Dataset *dataset;
};

// Where a table's records are shown.
Place placeOf(const QString &table)
{
    Instances &a = app();
    if (table == QLatin1String("recept"))
        return {&MainWindow::CategoryButtons1Categories0Items0Click, a.DataModule1->recept};
    if (table == QLatin1String("ingr"))
        return {&MainWindow::CategoryButtons1Categories0Items1Click, a.DataModule1->ingr};
    if (table == QLatin1String("a"))
        return {&MainWindow::CategoryButtons1Categories2Items0Click, a.DataM->a};
    if (table == QLatin1String("rast"))
        return {&MainWindow::CategoryButtons1Categories2Items1Click, a.DataM->rast};
    if (table == QLatin1String("bol"))
        return {&MainWindow::CategoryButtons1Categories2Items2Click, a.DataM->Bol};
    if (table == QLatin1String("flora"))
        return {&MainWindow::CategoryButtons1Categories1Items0Click, a.dataf->flora};
    if (table == QLatin1String("sem"))
        return {&MainWindow::CategoryButtons1Categories1Items0Click, a.dataf->sem};
    if (table == QLatin1String("pic"))
        return {&MainWindow::CategoryButtons1Categories1Items0Click, a.dataf->pic};
    return {&MainWindow::CategoryButtons1Categories3Items0Click,
            a.dates ? a.dates->ADOTable1 : nullptr};
}

} // namespace

SearchWindow::SearchWindow(MainWindow *mainWindow) : QDialog(mainWindow), m_main(mainWindow)
{
    setObjectName(QStringLiteral("searchWindow"));
    setWindowTitle(QStringLiteral("Поиск"));
    auto *layout = new QVBoxLayout(this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("searchText"));
    m_text->setPlaceholderText(QStringLiteral("Искать во всех разделах"));
    m_text->setClearButtonEnabled(true);
    m_results = new QTreeWidget(this);
    m_results->setObjectName(QStringLiteral("searchResults"));
    m_results->setColumnCount(2);
    m_results->setHeaderLabels({QStringLiteral("Найдено"), QStringLiteral("Текст")});
    m_results->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_results->setRootIsDecorated(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("searchStatus"));
    layout->addWidget(m_text);
    layout->addWidget(m_results, 1);
    layout->addWidget(m_status);
    resize(720, 480);

    // Each keystroke searches at once: a query over the index takes a few
    // milliseconds even for a large file.
    connect(m_text, &QLineEdit::textChanged, this, &SearchWindow::runSearch);
    connect(m_results, &QTreeWidget::itemActivated, this, [this] { openCurrent(); });
    m_text->installEventFilter(this);
}

SearchWindow::~SearchWindow() = default;

void SearchWindow::openIndexes()
{
    m_search = std::make_unique<FolderSearch>();
    Instances &a = app();
    DataModuleBase *const modules[] = {a.DataModule1, a.DataM, a.dataf, a.dates};
    for (DataModuleBase *module : modules) {
        if (module && module->isOpen() && module->searchIndex())
            m_search->add(*module->searchIndex());
    }
}

void SearchWindow::start()
{
    show();
    raise();
    activateWindow();
    m_text->setFocus();
    m_text->selectAll();
    runSearch();
}

void SearchWindow::runSearch()
{
    m_results->clear();
    m_hits.clear();
    const QString text = m_text->text();
    // One letter finds too much to read.
    if (text.trimmed().size() < 2) {
        m_status->clear();
        return;
    }
    // A restore or compaction opens a module's index anew: taken at each query.
    openIndexes();
    m_hits = m_search->search(text, 100);
    QStringList order;
    QHash<QString, QList<int>> byCategory;
    for (int i = 0; i < m_hits.size(); ++i) {
        if (!byCategory.contains(m_hits.at(i).category))
            order << m_hits.at(i).category;
        byCategory[m_hits.at(i).category] << i;
    }
    QTreeWidgetItem *first = nullptr;
    for (const QString &category : std::as_const(order)) {
        auto *group = new QTreeWidgetItem(m_results, {category});
        group->setFlags(Qt::ItemIsEnabled);
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        group->setFirstColumnSpanned(true);
        for (int i : byCategory.value(category)) {
            auto *item = new QTreeWidgetItem(group);
            item->setData(0, Qt::UserRole, i);
            item->setToolTip(1, m_hits.at(i).snippet);
            auto *name = new QLabel(marked(m_hits.at(i).name, text));
            auto *snippet = new QLabel(marked(m_hits.at(i).snippet, text));
            m_results->setItemWidget(item, 0, name);
            m_results->setItemWidget(item, 1, snippet);
            if (!first)
                first = item;
        }
        group->setExpanded(true);
    }
    if (first)
        m_results->setCurrentItem(first);
    m_status->setText(m_hits.isEmpty() ? QStringLiteral("Ничего не найдено")
                                       : QStringLiteral("Найдено: %1").arg(m_hits.size()));
}

bool SearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The arrows and Enter act on the results while the text keeps the focus.
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
            QTreeWidgetItem *item = m_results->currentItem();
            do {
                item = item ? (key->key() == Qt::Key_Down ? m_results->itemBelow(item)
                                                          : m_results->itemAbove(item))
                            : nullptr;
            } while (item && !item->parent());
            if (item)
                m_results->setCurrentItem(item);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SearchWindow::openCurrent()
{
    QTreeWidgetItem *item = m_results->currentItem();
    if (!item || !item->parent())
        return;
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || i >= m_hits.size())
        return;
    const SearchHit hit = m_hits.at(i);
    try {
        if (openOnPage(*m_main, hit))
            hide();
        else
            m_status->setText(QStringLiteral("Записи «%1» уже нет").arg(hit.name));
    } catch (const Error &e) {
        QMessageBox::critical(this, windowTitle(), e.message());
    }
}

bool SearchWindow::openOnPage(MainWindow &mainWindow, const SearchHit &hit)
{
    const Place place = placeOf(hit.table);
    if (!place.dataset)
        return false;
    // A move of the page's list posts what the user typed there; an edit
    // that does not post stops the opening with its message.
    place.dataset->post();
    (mainWindow.*place.open)();
    if (place.dataset->locateRowId(hit.rowId))
        return true;
    // Hidden by the page's filter: turned off the way the user would.
    QWidget *page = mainWindow.PageControl1->currentWidget();
    for (QCheckBox *box : page->findChildren<QCheckBox *>()) {
        if (box->isChecked() && box->text().contains(QStringLiteral("фильтр"), Qt::CaseInsensitive))
            box->click();
    }
    if (place.dataset->locateRowId(hit.rowId))
        return true;
    place.dataset->setFiltered(false);
    return place.dataset->locateRowId(hit.rowId);
}

} // namespace Kovri
