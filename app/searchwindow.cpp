#include "app/searchwindow.h"

#include "app/categorybuttons.h"
#include "app/globals.h"
#include "app/mainwindow.h"
#include "data/datamodules.h"
#include "data/dataset.h"
#include "data/errors.h"
#include "data/foldersearch.h"
#include "data/helpindex.h"

#include <QCheckBox>
#include <QDir>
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

// The text as rich text with the found words in bold.
QString marked(const QString &text, const TextMarks &marks)
{
    QString out;
    int at = 0;
    for (const auto &[start, length] : marks) {
        out += text.mid(at, start - at).toHtmlEscaped();
        out += QStringLiteral("<b>") + text.mid(start, length).toHtmlEscaped() +
               QStringLiteral("</b>");
        at = start + length;
    }
    return out + text.mid(at).toHtmlEscaped();
}

// Where a table's records are shown: the category panel's item that opens
// their page, and their dataset.
struct Place
{
    int category;
    const char *item;
    Dataset *dataset;
};

Place placeOf(const QString &table)
{
    Instances &a = app();
    using M = MainWindow;
    if (table == QLatin1String("recept"))
        return {M::Cooking, "Все рецепты", a.DataModule1->recept};
    if (table == QLatin1String("ingr"))
        return {M::Cooking, "Справочники", a.DataModule1->ingr};
    if (table == QLatin1String("a"))
        return {M::Aquarium, "Рыбки", a.DataM->a};
    if (table == QLatin1String("rast"))
        return {M::Aquarium, "Растения", a.DataM->rast};
    if (table == QLatin1String("bol"))
        return {M::Aquarium, "Болезни рыб", a.DataM->Bol};
    if (table == QLatin1String("flora"))
        return {M::PlantGrowing, "Комнатные растения", a.dataf->flora};
    if (table == QLatin1String("sem"))
        return {M::PlantGrowing, "Комнатные растения", a.dataf->sem};
    if (table == QLatin1String("pic"))
        return {M::PlantGrowing, "Комнатные растения", a.dataf->pic};
    return {M::HolidaysCategory, "События и праздники", a.dates ? a.dates->ADOTable1 : nullptr};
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
    // The names take a third, the snippets the rest: a long snippet would
    // push them out of sight (its whole text is the row's tip).
    m_results->header()->setStretchLastSection(true);
    m_results->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_results->setRootIsDecorated(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("searchStatus"));
    layout->addWidget(m_text);
    layout->addWidget(m_results, 1);
    layout->addWidget(m_status);
    resize(720, 480);
    m_results->setColumnWidth(0, 260);

    // Each keystroke searches at once: a query over the index takes a few
    // milliseconds even for a large file.
    connect(m_text, &QLineEdit::textChanged, this, &SearchWindow::runSearch);
    connect(m_results, &QTreeWidget::itemActivated, this, [this] { openCurrent(); });
    m_text->installEventFilter(this);
}

SearchWindow::~SearchWindow() = default;

void SearchWindow::openIndexes()
{
    if (!m_help)
        m_help = std::make_unique<HelpIndex>(
            QDir(m_main->programFolder()).filePath(QLatin1String(HelpIndex::folderName)));
    m_search = std::make_unique<FolderSearch>();
    Instances &a = app();
    DataModuleBase *const modules[] = {a.DataModule1, a.DataM, a.dataf, a.dates};
    for (DataModuleBase *module : modules) {
        if (module && module->isOpen() && module->searchIndex())
            m_search->add(*module->searchIndex());
    }
    m_search->add(*m_help);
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
            item->setToolTip(0, m_hits.at(i).name);
            item->setToolTip(1, m_hits.at(i).snippet);
            const SearchHit &hit = m_hits.at(i);
            auto *name = new QLabel(marked(hit.name, hit.nameMarks));
            auto *snippet = new QLabel(marked(hit.snippet, hit.snippetMarks));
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
    if (!hit.link.isEmpty()) {
        // A help page, or a term of the dictionary at its anchor.
        const qsizetype hash = hit.link.indexOf(QLatin1Char('#'));
        mainWindow.showHelp(QLatin1String(HelpIndex::folderName) + QLatin1Char('/') +
                                hit.link.left(hash),
                            hash < 0 ? QString() : hit.link.mid(hash + 1));
        return true;
    }
    const Place place = placeOf(hit.table);
    if (!place.dataset)
        return false;
    // A move of the page's list posts what the user typed there; an edit
    // that does not post stops the opening with its message.
    place.dataset->post();
    // Opened as a click on the panel's item opens it, so that the panel,
    // the title strip and the page agree.
    CategoryButtons *panel = mainWindow.CategoryButtons1;
    const int item = panel->findItem(place.category, QString::fromUtf8(place.item));
    if (item < 0)
        return false;
    if (panel->isCollapsed(place.category))
        mainWindow.expandCategory(place.category);
    panel->clickItem(place.category, item);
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
