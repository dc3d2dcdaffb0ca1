/*
 * Ranks recipes by the ingredients the user has ticked. reload() reads the kitchen database into
 * the ingredient tree, m_recipes and m_finder; after that showMatches() turns the ticks and the
 * limit in SpinMissing into m_matches and the result rows without reading it again. Typing goes
 * through showFound(), which only hides or shows ingredient rows and leaves the ranking as it is.
 * m_filling silences the tree's change signal while code sets many check boxes. The module and the
 * settings file must be set before the window is shown, because showing it triggers the reload.
 */
#include "catalogues/cookwindow.h"

#include "catalogues/twopanes.h"
#include "controls/messages.h"
#include "data/datamodules.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Kovri {

namespace {

// Role in column 0 of both trees that holds the database key: the ingredient's in TreeIngredients,
// the recipe's in TreeResults.
constexpr int keyRole = Qt::UserRole;

} // namespace

CookWindow::CookWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("CookWindow"));
    setWindowTitle(QStringLiteral("Что приготовить?"));
    resize(860, 560);
    const auto [layout, split, left, leftLayout] = twoPanes(this, QStringLiteral("Что есть дома"));
    EditFind = new QLineEdit(left);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    EditFind->setPlaceholderText(QStringLiteral("Найти ингредиент, Enter — отметить"));
    EditFind->setClearButtonEnabled(true);
    EditFind->installEventFilter(this);
    leftLayout->addWidget(EditFind);
    TreeIngredients = new QTreeWidget(left);
    TreeIngredients->setObjectName(QStringLiteral("TreeIngredients"));
    TreeIngredients->setColumnCount(2);
    TreeIngredients->setHeaderLabels({QStringLiteral("Ингредиент"), QStringLiteral("Всегда есть")});
    TreeIngredients->setRootIsDecorated(false);
    TreeIngredients->header()->setStretchLastSection(false);
    TreeIngredients->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    TreeIngredients->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    TreeIngredients->setToolTip(
        QStringLiteral("Отметьте, что есть; «всегда есть» (соль, вода) помнится"));
    leftLayout->addWidget(TreeIngredients, 1);
    ButtonClear = commandButton(left, QStringLiteral("ButtonClear"),
                                QStringLiteral("Снять отметки"), [this] { ButtonClearClick(); });
    leftLayout->addWidget(ButtonClear, 0, Qt::AlignLeft);

    auto *right = new QWidget(split);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Рецепты"), right), 1);
    SpinMissing = new QSpinBox(right);
    SpinMissing->setObjectName(QStringLiteral("SpinMissing"));
    SpinMissing->setRange(0, 30);
    SpinMissing->setValue(2);
    SpinMissing->setPrefix(QStringLiteral("не хватает не больше "));
    SpinMissing->setToolTip(QStringLiteral("Сколько ингредиентов может не хватать"));
    top->addWidget(SpinMissing);
    rightLayout->addLayout(top);
    TreeResults = new QTreeWidget(right);
    TreeResults->setObjectName(QStringLiteral("TreeResults"));
    TreeResults->setColumnCount(2);
    TreeResults->setHeaderLabels({QStringLiteral("Рецепт"), QStringLiteral("Чего не хватает")});
    TreeResults->setRootIsDecorated(false);
    TreeResults->setAlternatingRowColors(true);
    TreeResults->header()->resizeSection(0, 230);
    TreeResults->installEventFilter(this);
    rightLayout->addWidget(TreeResults, 1);
    LabelNone = new QLabel(right);
    LabelNone->setObjectName(QStringLiteral("LabelNone"));
    LabelNone->setWordWrap(true);
    LabelNone->hide();
    rightLayout->addWidget(LabelNone);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOpen = commandButton(this, QStringLiteral("ButtonOpen"),
                               QStringLiteral("Показать рецепт"), [this] { ButtonOpenClick(); });
    ButtonClose = commandButton(this, QStringLiteral("ButtonClose"), QStringLiteral("Закрыть"),
                                [this] { close(); });
    buttons->addWidget(ButtonOpen);
    buttons->addWidget(ButtonClose);
    layout->addLayout(buttons);

    // These signals are connected last, when the spin box has its starting value and the widgets
    // exist: showMatches() uses LabelNone and ButtonOpen, which are made late in this constructor.
    connect(EditFind, &QLineEdit::textChanged, this, [this] { showFound(); });
    connect(TreeIngredients, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *, int column) {
                // Filling the tree by code also emits itemChanged. Without this check a reload
                // would save the marks and rank the recipes again for row after row, from a tree
                // still half built.
                if (m_filling)
                    return;
                // A change in column 0 only ranks again; one in column 1 is first written to the
                // settings file, since reload() takes those marks from there.
                runCommand(this, [this, column] {
                    if (column == 1)
                        saveAlwaysAtHand();
                    showMatches();
                });
            });
    connectCommand(SpinMissing, &QSpinBox::valueChanged, this, [this] { showMatches(); });
    connect(TreeResults, &QTreeWidget::itemActivated, this,
            [this] { runCommand(this, [this] { ButtonOpenClick(); }); });
}

void CookWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    runCommand(this, [this] { reload(); });
}

void CookWindow::reload()
{
    // With no module or a closed database, the previous rows and results stay.
    if (!m_module || !m_module->kitchen->isOpen())
        return;
    Connection &db = *m_module->kitchen;
    // Collected before the tree is cleared, since the ticks of column 0 are kept nowhere else.
    // Names are compared, so a tick survives even if the ingredient's key has changed.
    QSet<QString> ticked;
    for (int i = 0; i < TreeIngredients->topLevelItemCount(); ++i)
        if (TreeIngredients->topLevelItem(i)->checkState(0) == Qt::Checked)
            ticked.insert(TreeIngredients->topLevelItem(i)->text(0));
    const QStringList always = Cookable::alwaysAtHand(m_iniFile);
    const QSet<QString> alwaysSet(always.cbegin(), always.cend());
    const QList<Cookable::Ingredient> catalogue = Cookable::catalogue(db);
    m_recipes = Cookable::recipes(db);
    // Built from the same catalogue as the rows, so the keys it finds can be matched with those
    // stored in the items.
    m_finder = std::make_unique<Cookable::Finder>(catalogue);
    {
        m_filling = true;
        TreeIngredients->clear();
        for (const Cookable::Ingredient &i : catalogue) {
            auto *item = new QTreeWidgetItem(TreeIngredients);
            item->setText(0, i.name);
            item->setData(0, keyRole, i.key);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, ticked.contains(i.name) ? Qt::Checked : Qt::Unchecked);
            item->setCheckState(1, alwaysSet.contains(i.name) ? Qt::Checked : Qt::Unchecked);
        }
        m_filling = false;
    }
    // The new rows start visible and their signals were ignored, so the filter for the text still
    // typed and the ranking are both applied here.
    showFound();
    showMatches();
}

void CookWindow::showFound()
{
    const QString typed = EditFind->text();
    const bool all = typed.trimmed().isEmpty() || !m_finder;
    QSet<qint64> found;
    if (!all)
        for (const Cookable::Ingredient &i : m_finder->find(typed))
            found.insert(i.key);
    for (int i = 0; i < TreeIngredients->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = TreeIngredients->topLevelItem(i);
        // Rows are hidden, not removed: atHand() and saveAlwaysAtHand() walk the whole tree, so a
        // ticked row that the filter hides still counts.
        item->setHidden(!all && !found.contains(item->data(0, keyRole).toLongLong()));
    }
}

QSet<qint64> CookWindow::atHand() const
{
    QSet<qint64> out;
    for (int i = 0; i < TreeIngredients->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = TreeIngredients->topLevelItem(i);
        // Either tick is enough, and the set holds a key once: with key 3 ticked in column 0, key
        // 5 in column 1 and key 7 in both, the result is {3, 5, 7}.
        if (item->checkState(0) == Qt::Checked || item->checkState(1) == Qt::Checked)
            out.insert(item->data(0, keyRole).toLongLong());
    }
    return out;
}

void CookWindow::showMatches()
{
    // The key is noted before clear() deletes the items, so the same recipe can be selected again
    // if it is still in the new list; -1 stands for no selection.
    const qint64 current =
        TreeResults->currentItem() ? TreeResults->currentItem()->data(0, keyRole).toLongLong() : -1;
    m_matches = Cookable::rank(m_recipes, atHand(), SpinMissing->value());
    TreeResults->clear();
    for (const Cookable::Match &m : std::as_const(m_matches)) {
        auto *item = new QTreeWidgetItem(TreeResults);
        item->setText(0, m.name);
        item->setData(0, keyRole, m.recipe);
        item->setText(1, Cookable::missingText(m));
        item->setToolTip(1, item->text(1));
        if (m.recipe == current)
            TreeResults->setCurrentItem(item);
    }
    // If the former recipe dropped out, the first row takes its place, so ButtonOpen has a current
    // row to act on when it is enabled.
    if (!TreeResults->currentItem() && TreeResults->topLevelItemCount() > 0)
        TreeResults->setCurrentItem(TreeResults->topLevelItem(0));
    ButtonOpen->setEnabled(TreeResults->topLevelItemCount() > 0);
    // An empty list says what would fill it.
    if (m_matches.isEmpty())
        LabelNone->setText(atHand().isEmpty()
                               ? QStringLiteral("Отметьте, что есть дома, и здесь появятся "
                                                "рецепты, которые из этого можно приготовить.")
                               : QStringLiteral("Ни одному рецепту не хватает так мало: "
                                                "отметьте ещё что-нибудь или разрешите больше "
                                                "недостающих."));
    LabelNone->setVisible(m_matches.isEmpty());
}

void CookWindow::saveAlwaysAtHand()
{
    if (m_iniFile.isEmpty())
        return;
    // Names of ingredients not in this catalogue stay: another folder's
    // catalogue may have them.
    const QStringList before = Cookable::alwaysAtHand(m_iniFile);
    // The new list is the marked rows in tree order, then the saved names the tree lacks. For
    // example, with соль, вода and шафран saved, a tree showing only соль and вода, and вода just
    // unmarked, the result is соль, шафран.
    QStringList names;
    QSet<QString> shown;
    for (int i = 0; i < TreeIngredients->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = TreeIngredients->topLevelItem(i);
        shown.insert(item->text(0));
        if (item->checkState(1) == Qt::Checked)
            names << item->text(0);
    }
    for (const QString &n : before)
        if (!shown.contains(n))
            names << n;
    Cookable::keepAlwaysAtHand(m_iniFile, names);
}

void CookWindow::EditFindReturn()
{
    for (int i = 0; i < TreeIngredients->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = TreeIngredients->topLevelItem(i);
        if (item->isHidden())
            continue;
        // With blank text the filter shows the whole list, so the first row would be ticked by
        // accident; Enter then does nothing.
        if (EditFind->text().trimmed().isEmpty())
            return;
        TreeIngredients->setCurrentItem(item);
        EditFind->clear(); // the whole list again, with the tick among the rest
        // This emits itemChanged, whose handler ranks the recipes again. The scroll comes after
        // the text is cleared, because the rows shown again can move this one.
        item->setCheckState(0, Qt::Checked);
        TreeIngredients->scrollToItem(item);
        return;
    }
}

void CookWindow::ButtonOpenClick()
{
    if (const QTreeWidgetItem *item = TreeResults->currentItem())
        emit recipeChosen(item->data(0, keyRole).toLongLong());
}

void CookWindow::ButtonClearClick()
{
    // The flag holds back a ranking per row; a single one follows the loop. Column 1 is left
    // alone, so ingredients marked there still count as at hand.
    m_filling = true;
    for (int i = 0; i < TreeIngredients->topLevelItemCount(); ++i)
        TreeIngredients->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    m_filling = false;
    showMatches();
}

bool CookWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == EditFind) {
            runCommand(this, [this] { EditFindReturn(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Kovri
