/*
 * Keeps a ticked list of recipes and turns it into one summed shopping list that can be shown,
 * printed or saved. The list widget is the only store of what was added: every item carries the
 * recipe's key and the factor of its amounts. A change to an item leads to refresh(), which reads
 * the ticked recipes' rows, scales and sums them into m_groups, then redraws the tree and the
 * buttons. The text, the printed page and the PDF are all built from m_groups and the ticked
 * items' titles, so they show the state of the last refresh().
 */
#include "catalogues/shoppinglistwindow.h"

#include "catalogues/calories/kitchenrows.h"
#include "catalogues/twopanes.h"
#include "controls/dialogfolders.h"
#include "controls/messages.h"
#include "data/datamodules.h"
#include "data/safefile.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Kovri {

namespace {

// Item data under which a list item keeps its recipe's key; addRecipe() finds a recipe already
// listed by it.
constexpr int keyRole = Qt::UserRole;
constexpr int factorRole = Qt::UserRole + 1; // the amounts' factor, 1 for the stored ones

// ButtonSaveClick() compares the filter the dialog hands back with pdfFilter as a whole string, so
// the dialog must be offered these same constants.
const QString textFilter = QStringLiteral("Текст (*.txt)");
const QString pdfFilter = QStringLiteral("PDF (*.pdf)");

// Product and recipe names go into HTML in document(); unescaped, a name with "<" or "&" would be
// read as markup.
QString escaped(const QString &s)
{
    return s.toHtmlEscaped();
}

} // namespace

ShoppingListWindow::ShoppingListWindow(ModalRuns modal, QWidget *parent)
    : QWidget(parent, Qt::Window), m_modal(std::move(modal))
{
    setObjectName(QStringLiteral("ShoppingList"));
    setWindowTitle(QStringLiteral("Список покупок"));
    resize(760, 560);

    // twoPanes() has already given this window its layout and put the left pane in the splitter,
    // so the code below only fills them.
    const auto [layout, split, left, leftLayout] = twoPanes(this, QStringLiteral("Рецепты"));
    ListRecipes = new QListWidget(left);
    ListRecipes->setObjectName(QStringLiteral("ListRecipes"));
    ListRecipes->setToolTip(QStringLiteral("Отмеченные рецепты входят в список"));
    leftLayout->addWidget(ListRecipes, 1);
    auto *leftButtons = new QHBoxLayout;
    ButtonRemove = new QPushButton(QStringLiteral("Убрать"), left);
    ButtonRemove->setObjectName(QStringLiteral("ButtonRemove"));
    ButtonClear = new QPushButton(QStringLiteral("Очистить"), left);
    ButtonClear->setObjectName(QStringLiteral("ButtonClear"));
    leftButtons->addWidget(ButtonRemove);
    leftButtons->addWidget(ButtonClear);
    leftButtons->addStretch(1);
    leftLayout->addLayout(leftButtons);

    TreeShopping = new QTreeWidget(split);
    TreeShopping->setObjectName(QStringLiteral("TreeShopping"));
    TreeShopping->setColumnCount(2);
    TreeShopping->setHeaderLabels({QStringLiteral("Продукт"), QStringLiteral("Сколько")});
    TreeShopping->setRootIsDecorated(false);
    TreeShopping->setAlternatingRowColors(true);
    TreeShopping->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    TreeShopping->header()->resizeSection(0, 240);
    split->addWidget(TreeShopping);
    // Index 0 is the left pane from twoPanes(), index 1 the tree just added.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);

    auto *buttons = new QHBoxLayout;
    ButtonHelp = new QPushButton(QStringLiteral("Справка"), this);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->setToolTip(QStringLiteral("Как считаются суммы (F1)"));
    connect(ButtonHelp, &QPushButton::clicked, this, &ShoppingListWindow::helpRequested);
    buttons->addWidget(ButtonHelp);
    // The action has no menu or button of its own; addAction() ties it to the window, without
    // which its shortcut would never fire.
    auto *help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, &ShoppingListWindow::helpRequested);
    addAction(help);
    buttons->addStretch(1);
    ButtonPrint = new QPushButton(QStringLiteral("Печать..."), this);
    ButtonPrint->setObjectName(QStringLiteral("ButtonPrint"));
    ButtonSave = new QPushButton(QStringLiteral("Сохранить..."), this);
    ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
    ButtonClose = new QPushButton(QStringLiteral("Закрыть"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    buttons->addWidget(ButtonPrint);
    buttons->addWidget(ButtonSave);
    buttons->addWidget(ButtonClose);
    layout->addLayout(buttons);

    // Wires a button to a member function run through Kovri::runCommand. `handler` is captured by
    // value, since the parameter is gone by the time of a click.
    auto command = [this](QPushButton *b, void (ShoppingListWindow::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] {
            Kovri::runCommand(this, [this, handler] { (this->*handler)(); });
        });
    };
    command(ButtonPrint, &ShoppingListWindow::ButtonPrintClick);
    command(ButtonSave, &ShoppingListWindow::ButtonSaveClick);
    command(ButtonClear, &ShoppingListWindow::ButtonClearClick);
    command(ButtonRemove, &ShoppingListWindow::removeCurrent);
    connect(ButtonClose, &QPushButton::clicked, this, &QWidget::close);
    // itemChanged fires for a tick but also for a new text or new data, so code that edits items
    // must block the list's signals or it sets off a recalculation for each edit.
    Kovri::connectCommand(ListRecipes, &QListWidget::itemChanged, this, [this] { refresh(); });
    // The list is still empty here, so this disables Print, Save, Remove and Clear.
    updateButtons();
}

// Looks the recipe up by key, not by name, so each recipe added here has one item. The sums are
// worked out at most once per call: adding a listed, ticked recipe with the factor it already has
// only renews its title and makes it current, while going from factor 1 to 2 recalculates.
void ShoppingListWindow::addRecipe(qint64 recipe, const QString &name,
                                   const Servings::Choice &shown)
{
    const QString title = Servings::title(name, shown, QLocale());
    for (int i = 0; i < ListRecipes->count(); ++i) {
        QListWidgetItem *item = ListRecipes->item(i);
        if (item->data(keyRole).toLongLong() == recipe) {
            ListRecipes->setCurrentItem(item);
            // Must be read before setData() below overwrites the old factor.
            const bool changed = item->data(factorRole).toDouble() != shown.factor;
            {
                // Unblocked, setText() alone would already trigger a refresh with the old factor.
                const QSignalBlocker quiet(ListRecipes);
                item->setText(title);
                item->setData(factorRole, shown.factor);
            }
            // The blocker's scope has ended, so ticking emits itemChanged and that does the
            // refresh; calling refresh() as well would do the work twice.
            if (item->checkState() != Qt::Checked)
                item->setCheckState(Qt::Checked); // refreshes
            else if (changed)
                refresh();
            return;
        }
    }
    {
        // The item is in the list from its construction, so each setter would emit itemChanged.
        // With signals blocked, the one refresh() below sees the finished item.
        const QSignalBlocker quiet(ListRecipes);
        auto *item = new QListWidgetItem(title, ListRecipes);
        item->setData(keyRole, recipe);
        item->setData(factorRole, shown.factor);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        ListRecipes->setCurrentItem(item);
    }
    refresh();
}

// Keys in the order of the list, the same order in which refresh() gathers the rows.
QList<qint64> ShoppingListWindow::tickedRecipes() const
{
    QList<qint64> out;
    for (int i = 0; i < ListRecipes->count(); ++i)
        if (ListRecipes->item(i)->checkState() == Qt::Checked)
            out << ListRecipes->item(i)->data(keyRole).toLongLong();
    return out;
}

QList<ShoppingListWindow::Ticked> ShoppingListWindow::ticked() const
{
    QList<Ticked> out;
    for (int i = 0; i < ListRecipes->count(); ++i) {
        const QListWidgetItem *item = ListRecipes->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QVariant factor = item->data(factorRole);
        out << Ticked{item->data(keyRole).toLongLong(), factor.isValid() ? factor.toDouble() : 1.0};
    }
    return out;
}

// Returns the items' titles as shown, including what Servings::title() made of the servings, for
// the heading of the text and the printed list.
QStringList ShoppingListWindow::tickedNames() const
{
    QStringList out;
    for (int i = 0; i < ListRecipes->count(); ++i)
        if (ListRecipes->item(i)->checkState() == Qt::Checked)
            out << ListRecipes->item(i)->text();
    return out;
}

// The groups are emptied first, so with no module, a closed kitchen database or nothing ticked the
// tree ends up empty and Print and Save are disabled.
void ShoppingListWindow::refresh()
{
    m_groups.clear();
    const QList<qint64> recipes = tickedRecipes();
    if (m_module && m_module->kitchen->isOpen() && !recipes.isEmpty()) {
        Connection &db = *m_module->kitchen;
        QList<QList<Calories::Row>> rows;
        for (int i = 0; i < ListRecipes->count(); ++i) {
            const QListWidgetItem *item = ListRecipes->item(i);
            if (item->checkState() != Qt::Checked)
                continue;
            const QVariant factor = item->data(factorRole);
            // Each recipe is scaled by its own factor before the sum; afterwards the shares of the
            // recipes could no longer be told apart.
            rows << Servings::scaled(Calories::recipeRows(db, item->data(keyRole).toLongLong()),
                                     factor.isValid() ? factor.toDouble() : 1.0);
        }
        m_groups = Shopping::sum(rows, Calories::weightsFor(db, recipes));
    }
    fillTree();
    updateButtons();
}

// Rebuilds the tree from m_groups: one heading per kind of product, with its items below.
void ShoppingListWindow::fillTree()
{
    TreeShopping->clear();
    const QLocale locale;
    for (const Shopping::Group &g : std::as_const(m_groups)) {
        auto *group = new QTreeWidgetItem(TreeShopping);
        group->setText(0, g.kind.isEmpty() ? QStringLiteral("Прочее") : g.kind);
        // Spanning and expanding act on the view, so they take effect only because the item was
        // created inside the tree.
        group->setFirstColumnSpanned(true);
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        // Leaves out the selectable flag, so a heading cannot be selected like a product.
        group->setFlags(Qt::ItemIsEnabled);
        for (const Shopping::Item &i : g.items) {
            auto *item = new QTreeWidgetItem(group);
            item->setText(0, i.name);
            item->setText(1, Shopping::amountText(i, locale));
        }
        // Top-level rows have no expand arrows here (setRootIsDecorated(false)), so the groups are
        // opened in code.
        group->setExpanded(true);
    }
}

// Print and Save depend on the sums, Remove and Clear on the list itself: with two recipes listed
// and both unticked, the first pair is disabled and the second enabled.
void ShoppingListWindow::updateButtons()
{
    const bool any = !m_groups.isEmpty();
    ButtonPrint->setEnabled(any);
    ButtonSave->setEnabled(any);
    ButtonRemove->setEnabled(ListRecipes->count() > 0);
    ButtonClear->setEnabled(ListRecipes->count() > 0);
}

QString ShoppingListWindow::listText() const
{
    return Shopping::text(m_groups, tickedNames(), QLocale());
}

// Builds HTML from the same groups and titles as listText() and lets QTextDocument lay it out.
// With nothing ticked the line of recipes is left out.
std::unique_ptr<QTextDocument> ShoppingListWindow::document() const
{
    const QLocale locale;
    QString html = QStringLiteral("<h2>Список покупок</h2>");
    const QStringList names = tickedNames();
    if (!names.isEmpty()) {
        QStringList shown;
        for (const QString &n : names)
            shown << escaped(n);
        html += QStringLiteral("<p>Рецепты: %1</p>").arg(shown.join(QStringLiteral("; ")));
    }
    for (const Shopping::Group &g : m_groups) {
        html += QStringLiteral("<h3>%1</h3><table cellspacing=\"0\" cellpadding=\"2\">")
                    .arg(escaped(g.kind.isEmpty() ? QStringLiteral("Прочее") : g.kind));
        // Both values go into one arg() call, which replaces the markers in a single pass; with
        // chained calls a product name containing "%2" would swallow the amount.
        for (const Shopping::Item &i : g.items)
            html += QStringLiteral("<tr><td width=\"55%\">☐ %1</td><td>%2</td></tr>")
                        .arg(escaped(i.name), escaped(Shopping::amountText(i, locale)));
        html += QStringLiteral("</table>");
    }
    auto doc = std::make_unique<QTextDocument>();
    QFont f = font();
    f.setPointSizeF(11);
    doc->setDefaultFont(f);
    doc->setHtml(html);
    return doc;
}

// The ending decides the format regardless of case: "list.PDF" gives a PDF, any other ending gives
// text. The content is built in memory first, so the file is touched only once all of it is ready.
void ShoppingListWindow::writeTo(const QString &fileName) const
{
    QByteArray bytes;
    if (fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        // Declared before the writer that draws into it, so it outlives the writer.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Список покупок"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        document()->print(&writer);
    } else {
        bytes = listText().toUtf8();
    }
    writeFileSafely(fileName, bytes);
}

void ShoppingListWindow::ButtonSaveClick()
{
    // The button is disabled without groups, but the method is public and can be called directly.
    if (m_groups.isEmpty())
        return;
    const QString proposed =
        DialogFolders::proposed(QStringLiteral("shopping"), QStringLiteral("Список покупок.txt"));
    const QString filters = textFilter + QStringLiteral(";;") + pdfFilter;
    QString selected = textFilter;
    QString file = m_modal.chooseSave(this, QStringLiteral("Сохранить список покупок"), proposed,
                                      filters, &selected);
    // An empty name means that no file was chosen.
    if (file.isEmpty())
        return;
    // A name without an ending takes the chosen kind's.
    if (QFileInfo(file).suffix().isEmpty())
        file += selected == pdfFilter ? QStringLiteral(".pdf") : QStringLiteral(".txt");
    DialogFolders::remember(QStringLiteral("shopping"), file);
    writeTo(file);
}

void ShoppingListWindow::ButtonPrintClick()
{
    if (m_groups.isEmpty())
        return;
    // Page size and margins are set before the dialog opens, so the dialog starts from them and
    // the user's changes there win.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Список покупок"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("ShoppingListPrint"));
    m_modal.run(&dialog);
    // The outcome is read from the dialog, not from run(); any result but Accepted prints nothing.
    if (dialog.result() == QDialog::Accepted)
        document()->print(&printer);
}

void ShoppingListWindow::ButtonClearClick()
{
    // clear() does not emit itemChanged, so the sums must be refreshed by hand.
    ListRecipes->clear();
    refresh();
}

void ShoppingListWindow::removeCurrent()
{
    // Deleting an item takes it out of its list without itemChanged, hence the refresh() below.
    // With no current item this deletes null, which does nothing.
    delete ListRecipes->currentItem();
    refresh();
}

} // namespace Kovri
