/*
 * Runs two pages of the kitchen: the recipes with their composition, description, calories and
 * picture strip, and the reference lists of ingredients, units and types. Both pages build their
 * widgets in the constructor and bind them to the module's datasets in attach(), which does
 * nothing until the module is open. A move in the recipe list leads to openRecipe(), which brings
 * the servings box, description, calories, strip and counts in line with the new row. Amounts for
 * another number of servings live in m_choice and change the display, not the stored rows.
 * Recipes, composition rows and ingredients are deleted through DeletionUndo, so they can be
 * brought back.
 */
#include "catalogues/recipespage.h"
#include "catalogues/recipeimportwindow.h"

#include "catalogues/calories/kitchenrows.h"
#include "catalogues/calories/plurals.h"
#include "catalogues/compositiondialog.h"
#include "catalogues/cookwindow.h"
#include "catalogues/deletionundo.h"
#include "catalogues/ingredientdialog.h"
#include "catalogues/recipedialog.h"
#include "catalogues/rescaledialog.h"
#include "catalogues/rules/recordedits.h"
#include "catalogues/shoppinglistwindow.h"
#include "catalogues/webrecipe/recipeexport.h"
#include "controls/datasetgrid.h"
#include "controls/dbgridcolours.h"
#include "controls/dialogfolders.h"
#include "controls/keyedcombobox.h"
#include "controls/messages.h"
#include "controls/photobox.h"
#include "data/datamodules.h"
#include "data/safefile.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace Kovri {

namespace {

// A record dialog of the recipes module, adding a record or changing the current one.
template <typename Dialog>
void runRecordDialog(const ModalRuns &modal, Dialog *dialog, RecipesModule *module,
                     RecordDialog::Mode mode)
{
    // Both are set before every run, because the same host dialog is asked for when adding and
    // when changing, and may still hold the mode of its last run.
    dialog->setModule(module);
    dialog->setMode(mode);
    modal.run(dialog);
}

// The statement CheckBox1Click() puts back when the filter is switched off.
const QString allRecipes = allRecipesSql();

// The nutrient columns of the ingredient grid: edited as numbers, written
// through `write` rather than into the ingredient's record.
class NutrientDelegate : public DbGridDelegate
{
public:
    using Write = std::function<void(int row, const QString &field, const QString &text)>;
    NutrientDelegate(Write write, QObject *parent)
        : DbGridDelegate(parent), m_write(std::move(write))
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        // Lets through up to three digits and up to two decimals after a point or a comma: "12,5"
        // can be typed, "1234" cannot. Empty text passes and clears the value. "999" passes too;
        // the range is checked in ReferencesPage::setNutrient().
        line->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,3}([.,][0-9]{0,2})?")), line));
        return line;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // Loads the displayed text, the same role setModelData() compares with to see whether the
        // user changed something.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setText(index.data(Qt::DisplayRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        const auto *m = qobject_cast<DatasetModel *>(model);
        // Leaving a cell unchanged writes nothing, so merely opening an editor does not add or
        // touch a nutrient row.
        if (!line || !m || line->text() == index.data(Qt::DisplayRole).toString())
            return;
        // Field, text and row are taken before m_write runs, so a refresh of the grid caused by
        // the write cannot alter them.
        const QString field = m->fieldAt(index.column());
        const QString text = line->text();
        const int row = index.row();
        // A refused number and a database error both arrive as DbError. They are handed to the
        // grid's model to report, so the exception does not travel on through Qt's editor
        // handling.
        try {
            m_write(row, field, text);
        } catch (const DbError &e) {
            m->reportError(e.message());
        }
    }

private:
    Write m_write;
};

} // namespace

// This is real text in Edit1, not Qt's placeholder property. eventFilter() clears it on a click,
// and currentFilter() passes it to recipeFilter() along with the text of the box.
const QString RecipesPage::namePlaceholder = QStringLiteral("Название");

// The module is only noted in m_given. m_module stays null until attach() succeeds, which is why
// the commands test it first.
RecipesPage::RecipesPage(RecipesModule *module, PageHost host, QWidget *parent)
    : QWidget(parent), m_host(std::move(host)), m_given(module)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("Splitter1"));
    layout->addWidget(split);

    auto *upper = new QWidget(split);
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    DBGridEh1 = new DatasetGrid(upper);
    DBGridEh1->setColumnFitting(true);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setToolTip(QStringLiteral("Список рецептов"));
    DBGridEh1->setReadOnly(true);
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Ctrl+V of a page's address and a page dropped on the list import it.
    DBGridEh1->installEventFilter(this);
    // Key presses arrive at the grid itself but drags at its viewport, so both are watched.
    DBGridEh1->viewport()->installEventFilter(this);
    DBGridEh1->viewport()->setAcceptDrops(true);
    upperLayout->addWidget(DBGridEh1, 3);

    auto *middle = new QHBoxLayout;
    DBGridEh2 = new DatasetGrid(upper);
    DBGridEh2->setColumnFitting(true);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->setToolTip(QStringLiteral("Список ингредиентов"));
    DBGridEh2->setReadOnly(true);
    DBGridEh2->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGridEh2->installEventFilter(this);
    middle->addWidget(DBGridEh2, 1);

    Panel34 = new QWidget(upper);
    Panel34->setObjectName(QStringLiteral("Panel34"));
    Panel34->setFixedWidth(190);
    auto *filter = new QVBoxLayout(Panel34);
    filter->setContentsMargins(4, 0, 0, 0);
    auto *filterTop = new QHBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("Включить фильтр"), Panel34);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Button1 = new QPushButton(QStringLiteral(">"), Panel34);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("скрыть"));
    Button1->setFixedWidth(24);
    filterTop->addWidget(CheckBox1, 1);
    filterTop->addWidget(Button1);
    filter->addLayout(filterTop);
    Edit1 = new QLineEdit(namePlaceholder, Panel34);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(this);
    filter->addWidget(Edit1);
    DBLookupComboboxEh1 = new LookupComboBox(Panel34);
    DBLookupComboboxEh1->setObjectName(QStringLiteral("DBLookupComboboxEh1"));
    DBLookupComboboxEh1->setToolTip(QStringLiteral("Блюдо"));
    filter->addWidget(DBLookupComboboxEh1);
    DBLookupComboboxEh2 = new LookupComboBox(Panel34);
    DBLookupComboboxEh2->setObjectName(QStringLiteral("DBLookupComboboxEh2"));
    DBLookupComboboxEh2->setToolTip(QStringLiteral("Тип кухни"));
    filter->addWidget(DBLookupComboboxEh2);
    filter->addStretch(1);
    // Hidden until the menu's "Показать"; Button1 hides it again. Neither touches the filter
    // itself, which follows CheckBox1.
    Panel34->hide();
    middle->addWidget(Panel34);
    upperLayout->addLayout(middle, 2);

    LabelCalories = new QLabel(upper);
    LabelCalories->setObjectName(QStringLiteral("LabelCalories"));
    LabelCalories->setToolTip(QStringLiteral("Калорийность рецепта"));
    LabelCalories->setWordWrap(true);
    LabelCalories->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SpinServings = new QSpinBox(upper);
    SpinServings->setObjectName(QStringLiteral("SpinServings"));
    SpinServings->setToolTip(
        QStringLiteral("Состав на другое число порций; сам рецепт не меняется"));
    SpinServings->setPrefix(QStringLiteral("на "));
    SpinServings->setMinimumWidth(130);
    auto *caloriesRow = new QHBoxLayout;
    caloriesRow->addWidget(SpinServings, 0, Qt::AlignTop);
    caloriesRow->addWidget(LabelCalories, 1);
    upperLayout->addLayout(caloriesRow);

    DBMemo1 = new QPlainTextEdit(upper);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setToolTip(QStringLiteral("Описание рецепта"));
    DBMemo1->setReadOnly(true);
    upperLayout->addWidget(DBMemo1, 2);

    // The picture strip scrolls when its rows are more than its room.
    auto *stripArea = new QScrollArea(split);
    stripArea->setObjectName(QStringLiteral("Panel35Area"));
    stripArea->setFrameShape(QFrame::NoFrame);
    stripArea->setWidgetResizable(true);
    stripArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripArea->setMinimumHeight(120);
    // Made without a parent because setWidget() below hands it to the scroll area, which owns it
    // from then on.
    Panel35 = new QWidget;
    Panel35->setObjectName(QStringLiteral("Panel35"));
    stripArea->setWidget(Panel35);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    // The recipe list's menu, shared by its text columns.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    action(PopupMenu1, "N24", QStringLiteral("Добавить рецепт..."), [this] { addRecipe(); });
    action(PopupMenu1, "NImportRecipe", QStringLiteral("Импорт рецепта..."),
           [this] { importRecipe(); });
    action(PopupMenu1, "NExportRecipe", QStringLiteral("Экспорт рецепта в формате schema.org..."),
           [this] { exportRecipe(); });
    action(PopupMenu1, "N25", QStringLiteral("Редактировать..."), [this] { editRecipe(); });
    action(PopupMenu1, "N26", QStringLiteral("Удалить"), [this] { deleteRecipe(); });
    // Made before the menus are finished, as its command goes both into this menu and into the
    // ingredient list's menu below.
    m_undo = new DeletionUndo(this, m_host);
    m_undo->addMenuCommand(PopupMenu1, this);
    QMenu *filterMenu = PopupMenu1->addMenu(QStringLiteral("Фильтр"));
    filterMenu->setObjectName(QStringLiteral("N27"));
    action(filterMenu, "N28", QStringLiteral("Показать"), [this] { Panel34->show(); });
    // The filter's command hangs on the box's clicked signal, which setChecked() would not send;
    // click() both clears the box and puts the whole list back.
    action(filterMenu, "N29", QStringLiteral("Выключить"), [this] {
        if (CheckBox1->isChecked())
            CheckBox1->click();
    });
    QMenu *ingredient = PopupMenu1->addMenu(QStringLiteral("Ингредиент"));
    ingredient->setObjectName(QStringLiteral("N30"));
    action(ingredient, "N31", QStringLiteral("Добавить ингредиент..."),
           [this] { addComposition(); });
    action(ingredient, "N32", QStringLiteral("Удалить"), [this] { deleteComposition(); });
    action(PopupMenu1, "N48", QStringLiteral("В список покупок"), [this] { addToShoppingList(); });
    action(PopupMenu1, "N53", QStringLiteral("Что приготовить?..."), [this] { openCookWindow(); });
    // The host may come without openSettings; the command then does nothing.
    action(PopupMenu1, "N33", QStringLiteral("Настроить внешний вид"), [this] {
        if (m_host.openSettings)
            m_host.openSettings(6);
    });

    // The rating column's menu, in the order of the grades' captions.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // The grade in the last column is what gets stored. It also goes into the action's data and
    // matches the numbering of the rating pictures loaded in attach(), with 0 for a recipe not
    // tried yet.
    static const struct
    {
        const char *name;
        const char *caption;
        int grade;
    } grades[] = {{"N34", "пробовали - не понравилось :(", 1},
                  {"N35", "пробовали - не поняли", 2},
                  {"N36", "неплохо", 3},
                  {"N37", "понравилось", 4},
                  {"N38", "ещё не раз попробуем", 5},
                  {"N39", "не пробовали", 0}};
    for (const auto &g : grades) {
        const int grade = g.grade;
        action(PopupMenu2, g.name, QString::fromUtf8(g.caption), [this, grade] {
            setRating(grade);
        })->setData(grade);
    }

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    action(PopupMenu3, "N40", QStringLiteral("Добавить ингредиент..."),
           [this] { addComposition(); });
    action(PopupMenu3, "N41", QStringLiteral("Изменить..."), [this] { editComposition(); });
    action(PopupMenu3, "N42", QStringLiteral("Удалить"), [this] { deleteComposition(); });
    action(PopupMenu3, "N52", QStringLiteral("Пересчитать по этому ингредиенту..."),
           [this] { rescaleByIngredient(); });
    m_undo->addMenuCommand(PopupMenu3, this);
    action(PopupMenu3, "N43", QStringLiteral("Настроить внешний вид"), [this] {
        if (m_host.openSettings)
            m_host.openSettings(7);
    });

    connect(DBGridEh1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // Past the last column columnAt() gives -1. The test for 0 or more keeps that from
        // matching a rating column that is not there, so the recipe menu opens.
        const int column = DBGridEh1->columnAt(pos.x());
        const bool rating = column >= 0 && column == DBGridEh1->columnOf(QStringLiteral("ocenka"));
        (rating ? PopupMenu2 : PopupMenu1)->popup(DBGridEh1->viewport()->mapToGlobal(pos));
    });
    connect(DBGridEh2, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu3->popup(DBGridEh2->viewport()->mapToGlobal(pos));
    });

    connect(SpinServings, &QSpinBox::valueChanged, this,
            [this](int n) { Kovri::runCommand(this, [this, n] { SpinServingsChange(n); }); });
    // Puts the box into its "no servings" state until a recipe is opened.
    showServingsBox();
    Kovri::connectCommand(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Kovri::connectCommand(DBLookupComboboxEh1, &KeyedComboBox::keyValueChanged, this,
                          [this] { runFilter(); });
    Kovri::connectCommand(DBLookupComboboxEh2, &KeyedComboBox::keyValueChanged, this,
                          [this] { runFilter(); });
}

// The command runs through connectCommand() with the page as its receiver, so it ends with the
// page. The action is returned so that the caller can add to it, as the rating menu does with its
// grades.
QAction *RecipesPage::action(QMenu *menu, const char *name, const QString &caption,
                             std::function<void()> command)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    Kovri::connectCommand(a, &QAction::triggered, this, std::move(command));
    return a;
}

// File names are appended directly, so the folder must end with a separator. It has to be set
// before attach(), which loads the rating pictures once.
void RecipesPage::setProgramFolder(const QString &folder)
{
    m_programFolder = folder;
}

// May be called repeatedly: while the module is closed it does nothing, and once attached to a
// module it returns at once. Without that guard the connections would double and the afterPost
// handler would wrap itself again.
void RecipesPage::attach()
{
    RecipesModule *module = m_given;
    if (!module || module == m_module || !module->isOpen())
        return;
    m_module = module;
    QList<QImage> ratings;
    // The position in the list is the grade, from rating0.bmp to rating5.bmp. A file that cannot
    // be loaded leaves an empty image in its place, so the others keep their numbers.
    for (int i = 0; i <= 5; ++i)
        ratings << QImage(m_programFolder + QStringLiteral("pics/rating%1.bmp").arg(i));
    DBGridEh1->setDataset(module->recept);
    DBGridEh1->setColumns(
        {DbGridColumn(QStringLiteral("naz"), QStringLiteral("Название рецепта"), 260),
         DbGridColumn(QStringLiteral("str"), QStringLiteral("Кухня"), 110).unsortable(),
         DbGridColumn(QStringLiteral("tipbl"), QStringLiteral("Блюдо"), 110).unsortable(),
         DbGridColumn(QStringLiteral("ocenka"), QStringLiteral("Рейтинг"), 101)
             .imageList(ratings)});
    DBGridEh2->setDataset(module->sost);
    // The amounts as chosen for the servings shown; the stored ones otherwise.
    DbGridColumn amount =
        DbGridColumn(QStringLiteral("kolvo"), QStringLiteral("Дозировка|кол."), 70).number();
    // Changes only the text drawn; the dataset keeps the stored amount, and shownQuantity() is
    // asked again at each repaint.
    amount.shownText = [this](const DatasetModel &model, int row) {
        return shownQuantity(model, row);
    };
    DBGridEh2->setColumns(
        {DbGridColumn(QStringLiteral("ing"), QStringLiteral("Название ингредиента"), 260), amount,
         DbGridColumn(QStringLiteral("ism"), QStringLiteral("Дозировка|ед. измерения"), 110)});
    DBLookupComboboxEh1->setListSource(module->tipblud, QStringLiteral("naz"),
                                       QStringLiteral("tipbluda"));
    DBLookupComboboxEh2->setListSource(module->tipkuh, QStringLiteral("tipkuhni"),
                                       QStringLiteral("str"));
    DBLookupComboboxEh1->clearKey();
    DBLookupComboboxEh2->clearKey();

    // The drawn pictures hold while the ingredient list holds what it read.
    m_stripPictures.clear();
    for (auto signal : {&Dataset::opened, &Dataset::written})
        connect(module->pics, signal, this, [this] { m_stripPictures.clear(); });
    // The move itself stands; a bad picture only ends the strip with the error box.
    module->recept->afterScroll = [this](Dataset &) {
        Kovri::runCommand(this, [this] { openRecipe(); });
    };
    // After the module's own rule has stamped the recipe, its strip and
    // calories follow the saved row.
    module->sost->afterPost = [this, rule = module->sost->afterPost](Dataset &sost) {
        // The capture took the module's handler before the assignment replaced it. Without this
        // call the module's own rule would be lost once the page is attached.
        if (rule)
            rule(sost);
        if (!m_module->recept->isEmpty())
            openRecipe();
    };
    module->ingr->afterInsert = [this](Dataset &) { showStatus(); };
    // Deletions are watched in both lists; the ingredients of the reference page have a
    // DeletionUndo of their own.
    m_undo->watch(module->recept, DBGridEh1);
    m_undo->watch(module->sost, DBGridEh2);
    // A row back in the composition counts in the strip and the calories.
    connect(m_undo, &DeletionUndo::restored, this, [this] { openRecipe(); });
    connect(module->recept, &Dataset::rowUpdated, this, [this] { showDescription(); });
    connect(module->recept, &Dataset::layoutReset, this, [this] { showDescription(); });
    // Kilocalories and weights edited on the reference page count at once.
    for (Dataset *d : {module->ingr, module->vesizm, module->bzhu}) {
        // A return to browsing follows a posted or a cancelled edit. The calories are worked out
        // from the database, so recalculating during the edit would still give the old figures.
        connect(d, &Dataset::stateChanged, this, [this, d] {
            if (d->state() == Dataset::State::Browse)
                Kovri::runCommand(this, [this] { showCalories(); });
        });
        Kovri::connectCommand(d, &Dataset::layoutReset, this, [this] { showCalories(); });
    }
    // The list already stands on a record, so no move will come to show it.
    openRecipe();
}

// Reads only the head of the text and learns the full length besides. Without a recipe the length
// stays 0, so the box is emptied and no note is added.
void RecipesPage::showDescription()
{
    qint64 length = 0;
    QString text =
        m_module && !m_module->recept->isEmpty()
            ? m_module->recept->textHead(QStringLiteral("opis"), shownDescriptionLength, &length)
            : QString();
    // A text box lays out all it holds: a description of many megabytes
    // would take the memory of the program, so it shows its head.
    if (length > shownDescriptionLength) {
        const QLocale russian(QLocale::Russian);
        text += QStringLiteral("\n\n[Описание показано не целиком: первые %1 знаков из %2.]")
                    .arg(russian.toString(shownDescriptionLength), russian.toString(length));
    }
    // Setting the same text again would throw away the reader's scroll position and selection, and
    // this runs at every update of the row.
    if (DBMemo1->toPlainText() != text)
        DBMemo1->setPlainText(text);
}

// Brings everything beside the lists in line with the current recipe. It runs after a move in the
// list and also directly after changes that move nothing, such as a restored row or an edited
// recipe. The pictures' query is read before the strip is rebuilt, and the choice is settled
// before the calories, which are worked out with it.
void RecipesPage::openRecipe()
{
    if (!m_module)
        return;
    Dataset *recept = m_module->recept;
    // Read at every move: through its statement of the first reading.
    m_module->Qpic->readAgain(
        {{QStringLiteral("recept"),
          recept->isEmpty() ? qint64(0) : recept->value(QStringLiteral("recept")).toLongLong()}});
    // Pictures may have changed through the ingredient reference since;
    // the ingredient list is read again only then.
    Dataset *pics = m_module->pics;
    // Opened at the first recipe, then left as it is until its tables have changed, so moving
    // through the list does not read the pictures again.
    if (!pics->isOpen())
        pics->open();
    else if (pics->changedSinceRead())
        pics->requery();
    // Another recipe shows as it is stored; the same one, after a change of
    // its composition, keeps the amounts chosen. Servings changed in the
    // recipe's dialog start the choice again from the new number.
    const QVariant key = recept->isEmpty() ? QVariant() : recept->value(QStringLiteral("recept"));
    // Servings are looked up only for an actual recipe in an open database; otherwise they count
    // as not given.
    const bool readable = !key.isNull() && m_module->kitchen->isOpen();
    const std::optional<int> servings =
        readable ? Calories::servings(*m_module->kitchen, key.toLongLong()) : std::nullopt;
    // A recipe for 4 shown for 6 has the factor 1.5. Changing its composition leaves key and
    // servings alike, so 1.5 stays; changing its servings to 5 in the dialog resets the choice,
    // and so does moving to another recipe.
    if (key != m_choiceRecipe || !m_module->kitchen->isOpen() ||
        servings != m_choice.recipeServings) {
        m_choiceRecipe = key;
        m_choice = {};
        m_choice.recipeServings = servings;
        showServingsBox();
        // The amounts column is computed from m_choice. The dataset has not changed, so the grid
        // would not repaint by itself.
        DBGridEh2->viewport()->update();
    }
    showDescription();
    showCalories();
    rebuildStrip();
    showStatus();
}

// Writes m_choice into the box. The signals are blocked because the box holds whole numbers: 4
// servings at factor 1.3 are 5.2 and show as 5, and without the block that 5 would come back
// through SpinServingsChange() and turn the factor into 1.25.
void RecipesPage::showServingsBox()
{
    const QSignalBlocker quiet(SpinServings);
    const std::optional<double> n = m_choice.servings();
    // With the range 0 to 0 the value sits at its minimum, which is where a spin box shows its
    // special text instead of a number.
    if (!n) {
        SpinServings->setRange(0, 0);
        SpinServings->setSpecialValueText(QStringLiteral("порций не указано"));
        SpinServings->setEnabled(false);
        return;
    }
    SpinServings->setSpecialValueText(QString());
    SpinServings->setRange(1, 999);
    SpinServings->setEnabled(true);
    // A rescale by one ingredient may give a fraction: the box shows the
    // nearest whole number, the print the fraction.
    const int shown = qBound(1, int(std::lround(*n)), 999);
    SpinServings->setValue(shown);
    // "на 1 порцию", "на 2 порции", "на 5 порций".
    SpinServings->setSuffix(
        QLatin1Char(' ') +
        Plural::pick({QStringLiteral("порцию"), QStringLiteral("порции"), QStringLiteral("порций")},
                     shown));
}

// Counts from the recipe's own servings, not from those shown before, so repeated steps do not add
// up errors: 6 for a recipe of 4 gives 1.5, then 8 gives 2. Without stored servings there is
// nothing to count from.
void RecipesPage::SpinServingsChange(int servings)
{
    if (!m_choice.recipeServings || servings <= 0)
        return;
    showScaled(double(servings) / *m_choice.recipeServings);
}

// The single way a new factor gets into the display. Written as a negation, the test refuses NaN
// as well as zero and negative numbers; an infinite factor is refused beside it. Nothing is
// stored, and the strip is left alone because it shows no amounts.
void RecipesPage::showScaled(double factor)
{
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    m_choice.factor = factor;
    showServingsBox();
    DBGridEh2->viewport()->update();
    showCalories();
}

// Called before the composition dialogs, so that the list behind them shows the stored amounts
// those dialogs change.
void RecipesPage::showStoredAmounts()
{
    if (m_choice.isScaled())
        showScaled(1.0);
}

// An empty, zero or negative amount is shown as stored, since it gives nothing to scale. For the
// rest the unit goes along with the number and the factor, as the scaling takes it into account.
QString RecipesPage::shownQuantity(const DatasetModel &model, int row) const
{
    const QVariant stored = model.valueAt(row, QStringLiteral("kolvo"));
    if (!m_choice.isScaled() || stored.isNull() || !(stored.toDouble() > 0))
        return DatasetModel::valueText(stored);
    return DatasetModel::valueText(Servings::scaled(
        stored.toDouble(), model.valueAt(row, QStringLiteral("ism")).toString(), m_choice.factor));
}

// Lets the user give the amount of one ingredient and scales the whole recipe to it. The stored
// composition is not touched.
void RecipesPage::rescaleByIngredient()
{
    if (!m_module || m_module->sost->isEmpty())
        return;
    Dataset *sost = m_module->sost;
    Calories::Row row;
    // A missing amount is kept apart from 0, which could be an entered value.
    row.quantity = sost->isNull(QStringLiteral("kolvo"))
                       ? std::nullopt
                       : std::optional<double>(sost->value(QStringLiteral("kolvo")).toDouble());
    row.unitName = sost->text(QStringLiteral("ism"));
    // Without a usable amount no factor can be found. Leaving here also means the quantity read
    // below is there.
    if (!Calories::quantityOf(row)) {
        showMessage(this, QStringLiteral("У ингредиента «%1» нет количества: по нему не "
                                         "пересчитать.")
                              .arg(sost->text(QStringLiteral("ing"))));
        return;
    }
    RescaleDialog dialog(this);
    // The dialog starts from the amount shown now, but the factor is later counted from the stored
    // row. With 200 stored and 300 shown at factor 1.5, asking for 400 is a factor of 2; counting
    // from 300 would give 1.33 and shrink the recipe.
    dialog.setRow(sost->text(QStringLiteral("ing")), row.unitName,
                  Servings::scaled(*row.quantity, row.unitName, m_choice.factor));
    m_host.modal.run(&dialog);
    if (dialog.result() != QDialog::Accepted)
        return;
    // Gives no value when a factor cannot be found from the answer; the display then stays as it
    // was.
    if (const std::optional<double> f = Servings::factorFor(row, dialog.amount()))
        showScaled(*f);
}

// The choice goes along, so the figures fit the servings shown in the box. Without a recipe or an
// open database the label is cleared.
void RecipesPage::showCalories()
{
    const QString text =
        m_module && !m_module->recept->isEmpty() && m_module->kitchen->isOpen()
            ? Calories::summary(*m_module->kitchen,
                                m_module->recept->value(QStringLiteral("recept")).toLongLong(),
                                QLocale(), m_choice)
            : QString();
    LabelCalories->setText(text);
}

// Null until shoppingList() has made the window. Asking here does not make one, so it suits
// callers that only want to look.
const ShoppingListWindow *RecipesPage::madeShoppingList() const
{
    return m_shoppingList.data();
}

// Made at first use and kept as the page's child, so its contents last as long as the page does.
ShoppingListWindow *RecipesPage::shoppingList()
{
    if (!m_shoppingList) {
        m_shoppingList = new ShoppingListWindow(m_host.modal, this);
        m_shoppingList->setModule(m_module);
        connect(m_shoppingList, &ShoppingListWindow::helpRequested, this, [this] {
            if (m_host.showHelp)
                m_host.showHelp(QStringLiteral("calories.html"));
        });
    }
    return m_shoppingList;
}

// The window is made once, but the module and the settings file are given at each call, so a
// module attached or a folder set later still reaches it. Without a program folder it gets no
// settings file.
CookWindow *RecipesPage::cookWindow()
{
    if (!m_cookWindow) {
        m_cookWindow = new CookWindow(this);
        connect(m_cookWindow, &CookWindow::recipeChosen, this, [this](qint64 recipe) {
            Kovri::runCommand(this, [this, recipe] { showRecipe(recipe); });
        });
    }
    m_cookWindow->setModule(m_module);
    m_cookWindow->setSettingsFile(
        m_programFolder.isEmpty() ? QString() : m_programFolder + QStringLiteral("ktch.ini"));
    return m_cookWindow;
}

void RecipesPage::openCookWindow()
{
    if (!m_module)
        return;
    // Noted before cookWindow() makes the window, since afterwards the pointer is set in either
    // case.
    const bool first = !m_cookWindow;
    CookWindow *w = cookWindow();
    // Showing a window that is already visible does nothing, so its contents are brought up to
    // date here.
    if (w->isVisible())
        w->reload();
    // Over the main window, not where the window manager puts a new one.
    if (first)
        w->move(window()->geometry().center() - w->rect().center());
    w->show();
    w->raise();
    w->activateWindow();
}

// Makes the recipe current and brings the page forward, for a recipe chosen in the cooking window.
void RecipesPage::showRecipe(qint64 recipe)
{
    if (!m_module || !m_module->recept->isOpen())
        return;
    Dataset *recept = m_module->recept;
    // A recipe missing from the list may just be filtered out. The click switches the filter off
    // and has the whole list read before the second search.
    if (!recept->locate(QStringLiteral("recept"), recipe) && CheckBox1->isChecked()) {
        CheckBox1->click(); // the whole list again
        recept->locate(QStringLiteral("recept"), recipe);
    }
    // The page is one of the main window's tabs.
    for (QWidget *w = this; w && w->parentWidget(); w = w->parentWidget())
        if (qobject_cast<QStackedWidget *>(w->parentWidget()))
            if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget())) {
                // A tab widget keeps its pages in a stacked widget of its own, so the ancestor
                // lying directly in that stack is the tab to select. The climb stops at the first
                // such pair.
                tabs->setCurrentWidget(w);
                break;
            }
    window()->raise();
    window()->activateWindow();
}

// The choice goes along with the recipe, so the shopping list gets the amounts as the page shows
// them. The module is given again in case the window was made before attach().
void RecipesPage::addToShoppingList()
{
    if (!m_module || m_module->recept->isEmpty())
        return;
    ShoppingListWindow *w = shoppingList();
    w->setModule(m_module);
    w->addRecipe(m_module->recept->value(QStringLiteral("recept")).toLongLong(),
                 m_module->recept->text(QStringLiteral("naz")), m_choice);
    w->show();
    w->raise();
    w->activateWindow();
}

// An empty source, as from the menu, opens the window blank; an address or page pasted or dropped
// is read at once.
void RecipesPage::importRecipe(const QString &source)
{
    if (!m_module || !m_module->kitchen->isOpen())
        return;
    RecipeImportWindow window(m_module->kitchen, this);
    if (!source.isEmpty()) {
        window.EditSource->setText(source);
        window.read(source);
    }
    m_host.modal.run(&window);
    // A negative key means that nothing was saved, even if the window was accepted.
    if (window.result() != QDialog::Accepted || window.savedRecipe() < 0)
        return;
    m_module->ingr->requery(); // the new ingredients, for the composition's names
    m_module->recept->requery();
    m_module->recept->locate(QStringLiteral("recept"), window.savedRecipe());
    // Called directly because locate() need not move the list when the new recipe is already the
    // current row.
    openRecipe();
}

// Exports the recipe as stored: it is read from the database, and the servings chosen on the page
// are not passed on.
void RecipesPage::exportRecipe()
{
    if (!m_module || m_module->recept->isEmpty())
        return;
    const WebRecipe::StoredRecipe recipe = WebRecipe::readStored(
        *m_module->kitchen, m_module->recept->value(QStringLiteral("recept")).toLongLong());
    const QString folder = QStringLiteral("schemaorg");
    const QString proposed =
        DialogFolders::proposed(folder, WebRecipe::exportFileName(recipe.name));
    const QString filter = QStringLiteral("Страницы HTML (*.html *.htm)");
    QString file = m_host.modal.chooseSave(
        this, QStringLiteral("Экспорт рецепта в формате schema.org"), proposed, filter, nullptr);
    if (file.isEmpty())
        return;
    // A name typed without an extension gets one: "borsch" becomes "borsch.html", while
    // "borsch.htm" stays as it is.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".html");
    DialogFolders::remember(folder, file);
    // A failed write is not caught here; it goes up to the wrapper the menu command runs in.
    writeFileSafely(file, WebRecipe::exportPage({recipe}));
}

// The recipe count is that of the list as it is read now, so with the filter on it counts the
// recipes found. A host without a status function is passed over.
void RecipesPage::showStatus()
{
    if (!m_module || !m_host.status)
        return;
    m_host.status(2, QStringLiteral("Рецептов - %1").arg(m_module->recept->recordCount()));
    m_host.status(3, QStringLiteral("Ингредиентов - %1").arg(m_module->ingr->recordCount()));
}

// Deletes the labels and gives up the height they needed, so that the scroll area no longer
// scrolls over an empty strip.
void RecipesPage::removeStrip()
{
    keepStripLabels(0);
    Panel35->setMinimumHeight(0);
}

// Takes labels from the end, so those that stay keep their position and the number in their object
// name. A label already destroyed elsewhere leaves a null pointer, which delete accepts.
void RecipesPage::keepStripLabels(int count)
{
    while (m_stripLabels.size() > count) {
        QPointer<QLabel> label = m_stripLabels.takeLast();
        delete label.data();
    }
}

// Works in two passes: the first walks Qpic and gives a label its picture, the second places the
// labels, whose sizes are then known. The first pass moves only qpic and reads pics as standing on
// the matching ingredient, so the two datasets must stay linked.
void RecipesPage::rebuildStrip()
{
    // Without the database file in the program folder the strip is left as it is.
    if (!m_module || !QFileInfo::exists(m_programFolder + QLatin1String(RecipesModule::fileName)))
        return;
    Dataset *qpic = m_module->Qpic;
    Dataset *pics = m_module->pics;
    if (!qpic->isOpen())
        return;
    qpic->first();
    m_stripX = 15;
    int y = 0;
    int f = 0;
    const int count = qpic->recordCount();
    // The labels of the last recipe serve again; what is beyond goes.
    m_stripLabels.removeAll(nullptr);
    keepStripLabels(count);
    // Within its band of the strip, however large the picture is.
    const QSize cell(qMax(Panel35->width() - 20, 95), 95);
    // The kept pictures were decoded to fit the old cell, so a strip of another width needs them
    // drawn again.
    if (cell != m_stripCell) {
        m_stripPictures.clear();
        m_stripCell = cell;
    }
    QList<QLabel *> strip;
    for (int i = 1; i <= count; ++i) {
        QLabel *image = i <= m_stripLabels.size() ? m_stripLabels.at(i - 1).data() : nullptr;
        if (!image) {
            image = new QLabel(Panel35);
            image->setObjectName(QStringLiteral("timage%1").arg(i));
            image->setAttribute(Qt::WA_TranslucentBackground);
            // Kept at once, so that a later bad picture leaves these removable.
            m_stripLabels << image;
        }
        const QString name = pics->isEmpty() ? QString() : pics->text(QStringLiteral("naz"));
        image->setToolTip(name);
        StripPicture picture;
        if (!pics->isEmpty()) {
            // Keyed by the ingredient's name, so an ingredient used in several recipes is decoded
            // once.
            const auto cached = m_stripPictures.constFind(name);
            if (cached != m_stripPictures.cend()) {
                picture = *cached;
            } else {
                const DecodedPicture decoded =
                    decodePicture(pics->blob(QStringLiteral("pic")), PictureKind::Any, cell);
                if (!decoded.image.isNull())
                    picture.pixmap = QPixmap::fromImage(decoded.image);
                picture.problem = decoded.ok() ? QString() : decoded.problem;
                picture.decoded = decoded.ok();
                // A few recipes' worth: the kitchen's usual ingredients.
                if (m_stripPictures.size() >= 256)
                    m_stripPictures.clear();
                // A failed picture is kept as well, so it is not decoded again at every move.
                m_stripPictures.insert(name, picture);
            }
        }
        // A picture that does not decode is drawn as none; the user hears
        // of it once in the run, not at every move of the list.
        if (!picture.decoded && !m_reportedPictures.contains(name)) {
            // Noted before the message is shown, so a rebuild that happens while the message is
            // open does not report the same picture again.
            m_reportedPictures.insert(name);
            showError(this, QStringLiteral("Рисунок ингредиента \"%1\" не читается. %2")
                                .arg(name, picture.problem));
        }
        // Setting the same pixmap again is skipped by comparing cache keys, which spares the label
        // a redraw when neighbouring recipes share an ingredient.
        if (picture.pixmap.isNull())
            image->clear();
        else if (image->pixmap().cacheKey() != picture.pixmap.cacheKey())
            image->setPixmap(picture.pixmap);
        // Without a picture the label becomes 0 x 0; the second pass knows it by that height.
        image->resize(picture.pixmap.size());
        image->show();
        strip << image;
        // Steps only between rows, so the query ends on its last row and not beyond it.
        if (i < count)
            qpic->next();
    }
    // Places the pictures in bands 95 high, alternately at the top and at the bottom of the band.
    // With two pictures of 80 x 60 in a wide strip, the first goes to 5, 0 and moves m_stripX to
    // 95; the second goes to 85, 35, as 95 - 60 = 35.
    for (int i = 1; i <= strip.size(); ++i) {
        QLabel *image = strip.at(i - 1);
        const int w = image->width();
        const int h = image->height();
        int left = m_stripX - 10;
        // Starts a new band when the picture would pass the right edge. In a strip 150 wide the
        // second picture of the example, 85 + 80 = 165, goes to 5, 130. The first picture is
        // exempt, or a very narrow strip would begin with an empty band.
        if (i != 1 && left + w > Panel35->width()) {
            y += 95;
            m_stripX = 15;
            left = 5;
        }
        const bool even = i % 2 == 0;
        int top;
        if (f == 0)
            top = even ? y + 95 - h : y;
        else
            top = even ? y : y + 96 - h;
        image->move(left, top);
        // An empty label takes its turn but shows nothing, so top and bottom swap after it. With
        // the second of three empty, the third goes to the bottom; without the swap it would sit
        // at the top like the first, and the visible pictures would stop alternating.
        if (h == 0)
            f = 1 - f;
        m_stripX += w;
    }
    if (!strip.isEmpty())
        strip.first()->move(strip.first()->x(), 0);
    // QRect's bottom() is the last row inside the rectangle, hence the 1 added: a picture 60 high
    // at 130 needs a height of 190. The scroll area starts to scroll when this exceeds its room.
    int bottom = 0;
    for (const QLabel *image : strip)
        bottom = std::max(bottom, image->geometry().bottom() + 1);
    Panel35->setMinimumHeight(bottom);
}

// A key of 0 stands for no dish or no cuisine chosen.
RecipeFilter RecipesPage::currentFilter() const
{
    return recipeFilter(Edit1->text(), DBLookupComboboxEh1->keyInt(0),
                        DBLookupComboboxEh2->keyInt(0), namePlaceholder);
}

// Does nothing while the box is off, so names and choices can be set beforehand and apply when it
// is switched on.
void RecipesPage::runFilter()
{
    const RecipeFilter filter = currentFilter();
    if (!CheckBox1->isChecked() || !m_module || !m_module->recept->hasDatabase())
        return;
    // The list shows its first recipe, also when empty: the strip and the
    // counts follow it.
    m_module->recept->narrow(filter.sql(), filter.params);
    // Noted after the list has been read: if reading throws, the next key release tries again
    // instead of taking the list as up to date.
    m_filteredName = Edit1->text();
}

// Serves both directions of the box. Switched on, runFilter() does the work and the test below
// returns; switched off, runFilter() returns at once and the whole list is put back.
void RecipesPage::CheckBox1Click()
{
    runFilter();
    if (CheckBox1->isChecked() || !m_module || !m_module->recept->hasDatabase())
        return;
    m_module->recept->narrow(allRecipes, {}); // shows the first recipe
    m_filteredName.reset();
}

// Hides the panel and leaves the filter in force; CheckBox1 or the menu switches it off.
void RecipesPage::Button1Click()
{
    Panel34->hide();
}

// Returns true for the events it uses up and passes the rest on to the base class, so the widgets
// keep their usual behaviour.
bool RecipesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGridEh1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
        const QString source =
            RecipeImportWindow::sourceOf(QGuiApplication::clipboard()->mimeData());
        // A clipboard without a recipe source is left to the grid's own handling of the key.
        if (!source.isEmpty()) {
            Kovri::runCommand(this, [this, source] { importRecipe(source); });
            return true;
        }
    } else if (watched == DBGridEh1->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        // Moves have to be accepted like the entry, or the drop may be refused on the way. The
        // cast fits both, as the enter event derives from the move event.
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (RecipeImportWindow::sourceOf(drag->mimeData()).isEmpty())
                break;
            // Asks for a copy, so that a source offering a move does not remove its original.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            // Read now and copied into the delayed call, since the event's data does not outlast
            // the drop.
            const QString source = RecipeImportWindow::sourceOf(drop->mimeData());
            if (source.isEmpty())
                break;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // After the drop has ended: the import window is modal.
            QTimer::singleShot(0, this, [this, source] {
                Kovri::runCommand(this, [this, source] { importRecipe(source); });
            });
            return true;
        }
        default:
            break;
        }
    }
    if (watched == Edit1) {
        // Clears the sample text at the first click; a name typed by the user is left alone.
        // Filtering waits for the key's release, when the box already holds the new text.
        if (event->type() == QEvent::MouseButtonPress && Edit1->text() == namePlaceholder)
            Edit1->clear();
        // A key that leaves the text as the list was filtered by (Shift,
        // an arrow) reads nothing again.
        if (event->type() == QEvent::KeyRelease &&
            !(CheckBox1->isChecked() && m_filteredName == Edit1->text()))
            Kovri::runCommand(this, [this] { runFilter(); });
    } else if (watched == DBGridEh2 && event->type() == QEvent::KeyPress) {
        // Return and Enter on the ingredient list open the dialog for a new ingredient, and the
        // grid does not see the key.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Kovri::runCommand(this, [this] { addComposition(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RecipesPage::addRecipe()
{
    RecipeDialog *dialog = offered(m_host.recipeDialog);
    // Only an open list is needed, not a current record, so the first recipe can be added to an
    // empty list.
    if (!dialog || !m_module || !m_module->recept->isOpen())
        return;
    dialog->setModule(m_module);
    dialog->setMode(RecordDialog::Add);
    m_host.modal.run(dialog);
    // The new recipe is current: show it and the new count.
    if (dialog->result() == QDialog::Accepted)
        openRecipe();
}

void RecipesPage::editRecipe()
{
    RecipeDialog *dialog = offered(m_host.recipeDialog);
    if (!dialog || !m_module || m_module->recept->isEmpty())
        return;
    runRecordDialog(m_host.modal, dialog, m_module, RecordDialog::Edit);
    // The dialog may have changed the servings the box counts from.
    openRecipe();
}

// The list is refreshed here because the current row is now another recipe or none at all, and the
// strip and calories must follow.
void RecipesPage::deleteRecipe()
{
    if (!m_module || m_module->recept->isEmpty())
        return;
    m_undo->removeCurrent(*m_module->recept, {QStringLiteral("naz")});
    openRecipe();
}

// Needs a recipe but no composition row, so the first ingredient can be added. The page refreshes
// through the afterPost handler set in attach(), once the row is posted.
void RecipesPage::addComposition()
{
    CompositionDialog *dialog = offered(m_host.compositionDialog);
    if (!dialog || !m_module || m_module->recept->isEmpty())
        return;
    showStoredAmounts();
    runRecordDialog(m_host.modal, dialog, m_module, RecordDialog::Add);
}

// Needs a current composition row, unlike adding. The refresh comes from the same afterPost
// handler.
void RecipesPage::editComposition()
{
    CompositionDialog *dialog = offered(m_host.compositionDialog);
    if (!dialog || !m_module || m_module->sost->isEmpty())
        return;
    showStoredAmounts();
    runRecordDialog(m_host.modal, dialog, m_module, RecordDialog::Edit);
}

void RecipesPage::deleteComposition()
{
    if (!m_module || m_module->sost->isEmpty())
        return;
    m_undo->removeCurrent(*m_module->sost, {QStringLiteral("ing")});
    // A deletion does not go through the afterPost handler, so the strip and calories are
    // refreshed directly.
    openRecipe();
}

// What comes back is shown through the restored signal, which attach() connects to openRecipe().
void RecipesPage::undoDelete()
{
    m_undo->undo();
}

// The rating menu gives 0 to 5, the numbers for which attach() has loaded pictures; a grade beyond
// them would have none.
void RecipesPage::setRating(int grade)
{
    if (m_module)
        RecordEdits::setRating(*m_module->recept, grade);
}

// --- the reference page ---------------------------------------------------------------------

ReferencesPage::ReferencesPage(RecipesModule *module, PageHost host, QWidget *parent)
    : QWidget(parent), m_host(std::move(host)), m_given(module)
{
    // As on the recipe page, the constructor builds widgets without data: m_module stays null
    // until attach().
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *top = new QHBoxLayout;
    DBGridEh5 = new DatasetGrid(this);
    DBGridEh5->setColumnFitting(true);
    DBGridEh5->setObjectName(QStringLiteral("DBGridEh5"));
    DBGridEh5->setToolTip(QStringLiteral("Справочник ингредиентов"));
    DBGridEh5->setContextMenuPolicy(Qt::CustomContextMenu);
    // Tracking makes mouse moves arrive without a pressed button; eventFilter() needs them to note
    // that the mouse is over this list.
    DBGridEh5->viewport()->setMouseTracking(true);
    DBGridEh5->viewport()->installEventFilter(this);
    top->addWidget(DBGridEh5, 1);
    DBImage1 = new QLabel(this);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setToolTip(QStringLiteral("Фото ингредиента"));
    DBImage1->setFixedSize(180, 180);
    DBImage1->setAlignment(Qt::AlignCenter);
    DBImage1->setFrameShape(QFrame::StyledPanel);
    top->addWidget(DBImage1, 0, Qt::AlignTop);
    layout->addLayout(top, 3);

    auto *lists = new QHBoxLayout;
    // The small lists are edited in place, with rows added and deleted in the grid, and need no
    // dialogs.
    auto grid = [this, lists](const char *name) {
        auto *g = new DatasetGrid(this);
        g->setColumnFitting(true);
        g->setObjectName(QLatin1String(name));
        g->setRowInsertAllowed(true);
        g->setRowDeleteAllowed(true);
        g->setFooterVisible(true);
        lists->addWidget(g);
        return g;
    };
    DBGridEh6 = grid("DBGridEh6");
    DBGridEh7 = grid("DBGridEh7");
    DBGridEh8 = grid("DBGridEh8");
    DBGridEh9 = grid("DBGridEh9");
    // Grams in one unit: the ingredient empty for a weight of every ingredient.
    DBGridEh10 = grid("DBGridEh10");
    DBGridEh10->setToolTip(
        QStringLiteral("Вес единиц измерения: без ингредиента — для всех ингредиентов"));
    DBGridEh10->setContextMenuPolicy(Qt::CustomContextMenu);
    lists->setStretchFactor(DBGridEh10, 2);
    for (DatasetGrid *g : {DBGridEh6, DBGridEh7, DBGridEh8, DBGridEh9})
        lists->setStretchFactor(g, 1);
    layout->addLayout(lists, 2);

    PopupMenuVesizm = new QMenu(this);
    PopupMenuVesizm->setObjectName(QStringLiteral("PopupMenuVesizm"));
    auto weightCommand = [this](const char *name, const QString &caption,
                                std::function<void()> command) {
        QAction *a = PopupMenuVesizm->addAction(caption);
        a->setObjectName(QLatin1String(name));
        Kovri::connectCommand(a, &QAction::triggered, this, std::move(command));
    };
    weightCommand("N49", QStringLiteral("Добавить вес"), [this] { addUnitWeight(); });
    weightCommand("N50", QStringLiteral("Для всех ингредиентов"),
                  [this] { weightForAllIngredients(); });
    weightCommand("N51", QStringLiteral("Удалить"), [this] { deleteUnitWeight(); });
    connect(DBGridEh10, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenuVesizm->popup(DBGridEh10->viewport()->mapToGlobal(pos));
    });

    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    auto add = [this](const char *name, const QString &caption, std::function<void()> command) {
        QAction *a = PopupMenu4->addAction(caption);
        a->setObjectName(QLatin1String(name));
        Kovri::connectCommand(a, &QAction::triggered, this, std::move(command));
    };
    add("N44", QStringLiteral("Добавить новый ингредиент"), [this] { addIngredient(); });
    add("N45", QStringLiteral("Изменить..."), [this] { editIngredient(); });
    add("N46", QStringLiteral("Удалить"), [this] { deleteIngredient(); });
    m_undo = new DeletionUndo(this, m_host);
    m_undo->addMenuCommand(PopupMenu4, this);
    add("N47", QStringLiteral("Добавить фото"), [this] { addPhoto(); });
    connect(DBGridEh5, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu4->popup(DBGridEh5->viewport()->mapToGlobal(pos));
    });
}

// Binds once per module, as on the recipe page: it waits for an open module and ignores a second
// call, so the connections are made once.
void ReferencesPage::attach()
{
    RecipesModule *module = m_given;
    if (!module || module == m_module || !module->isOpen())
        return;
    m_module = module;
    DBGridEh5->setDataset(module->ingr);
    // Name and type cannot be typed over here; the ingredient dialog changes them. The numbers
    // can.
    DBGridEh5->setColumns(
        {DbGridColumn(QStringLiteral("naz"), QStringLiteral("Название ингредиента"), 240)
             .readOnlyColumn(),
         DbGridColumn(QStringLiteral("cena"), QStringLiteral("Ккал на 100гр"), 100).number(),
         DbGridColumn(QStringLiteral("belki"), QStringLiteral("На 100 г, г|Белки"), 60).number(),
         DbGridColumn(QStringLiteral("zhiry"), QStringLiteral("На 100 г, г|Жиры"), 60).number(),
         DbGridColumn(QStringLiteral("ugl"), QStringLiteral("На 100 г, г|Углев."), 60).number(),
         DbGridColumn(QStringLiteral("tiping"), QStringLiteral("Тип"), 140).readOnlyColumn()});
    // The nutrients live in a table of their own: typed in the grid, they
    // are written there.
    auto *nutrients =
        new NutrientDelegate([this](int row, const QString &field,
                                    const QString &text) { setNutrient(row, field, text); },
                             DBGridEh5);
    // Set after the columns, since the delegate goes by column position. The grid is the
    // delegate's parent and so destroys it; setting it for a column does not pass ownership.
    for (const char *field : {"belki", "zhiry", "ugl"})
        DBGridEh5->setItemDelegateForColumn(DBGridEh5->columnOf(QLatin1String(field)), nutrients);
    Dataset *ingr = module->ingr;
    // Colours a row by whether a picture is stored, without decoding it. A row outside the dataset
    // keeps the grid's colour, as reading it would go past the end.
    DBGridEh5->setCellColourRule([ingr](int row, const QString &, QColor &background, QColor &) {
        if (row < 0 || row >= ingr->recordCount())
            return;
        background = colourFromWindowsValue(
            ingr->isNullAt(row, QStringLiteral("pic")) ? withoutPictureColour : withPictureColour);
    });
    struct List
    {
        DatasetGrid *grid;
        Dataset *dataset;
        const char *field;
        const char *title;
    };
    for (const List &l : {List{DBGridEh6, module->tipkuh, "tipkuhni", "Тип кухни"},
                          List{DBGridEh7, module->izm, "naz", "Единицы измерения"},
                          List{DBGridEh8, module->tipingr, "Naz", "Вид продукта"},
                          List{DBGridEh9, module->tipblud, "naz", "Блюдо"}}) {
        const QString field = QLatin1String(l.field);
        l.grid->setDataset(l.dataset);
        l.grid->setColumns({DbGridColumn(field, QString::fromUtf8(l.title), 150)});
        l.grid->setFooterCurrentValue(field);
    }
    DBGridEh10->setDataset(module->vesizm);
    DBGridEh10->setColumns(
        {DbGridColumn(QStringLiteral("ism"), QStringLiteral("Единица"), 90),
         DbGridColumn(QStringLiteral("ing"), QStringLiteral("Ингредиент"), 170),
         DbGridColumn(QStringLiteral("gramm"), QStringLiteral("Грамм"), 60).number()});
    // A weight with no ingredient, stored as null or as 0, applies to every ingredient. The
    // ingredient cell would be blank there, so the footer says it in words.
    DBGridEh10->setFooterText(QStringLiteral("ing"), [this] {
        Dataset *w = m_module ? m_module->vesizm : nullptr;
        if (!w || w->isEmpty())
            return QString();
        return w->value(QStringLiteral("ingr")).isNull() ||
                       w->value(QStringLiteral("ingr")).toLongLong() == 0
                   ? QStringLiteral("для всех")
                   : w->text(QStringLiteral("ing"));
    });
    m_undo->watch(ingr, DBGridEh5);
    Kovri::connectCommand(ingr, &Dataset::currentChanged, this,
                          [this] { showIngredientPicture(); });
    Kovri::connectCommand(ingr, &Dataset::rowUpdated, this, [this] { showIngredientPicture(); });
    // Shows the picture of the row the list already stands on, for which no change signal will
    // come.
    showIngredientPicture();
}

// Writes one nutrient into the bzhu table, where an ingredient has its values, and not into the
// ingredient's own record. The number is checked before that table is touched, so a refused one
// leaves nothing half edited.
void ReferencesPage::setNutrient(int row, const QString &field, const QString &text)
{
    Dataset *ingr = m_module ? m_module->ingr : nullptr;
    if (!ingr || row < 0 || row >= ingr->recordCount() || !m_module->bzhu->isOpen())
        return;
    // Taken from the row that was edited, which need not be the current record.
    const QVariant ingredient = ingr->valueAt(row, QStringLiteral("ingr"));
    // Stays null for empty text, which means that the value is to be cleared.
    QVariant value;
    const QString t = text.trimmed();
    if (!t.isEmpty()) {
        // The user's locale is tried first, then the C locale with a comma turned into a point.
        // Where the locale wants a comma, "12.5" is refused at first and read by the second
        // attempt.
        bool ok = false;
        double v = QLocale().toDouble(t, &ok);
        if (!ok)
            v = QLocale::c().toDouble(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        // A part of 100 g cannot weigh less than 0 or more than 100, so the "999" that the editor
        // lets through ends here. NutrientDelegate catches the error and has the grid report it.
        if (!ok || v < 0 || v > 100)
            throw DbError(
                QStringLiteral("«%1» — не число граммов в 100 г (от 0 до 100).").arg(text));
        value = v;
    }
    Dataset *bzhu = m_module->bzhu;
    if (bzhu->locate(QStringLiteral("ingr"), ingredient)) {
        bzhu->edit();
    } else {
        // Clearing a value that was never stored adds no row. A number for an ingredient without a
        // row starts one with its key; the two other nutrients are not set.
        if (value.isNull())
            return;
        bzhu->append();
        bzhu->setValue(QStringLiteral("ingr"), ingredient);
    }
    const PendingEdit unposted(*bzhu);
    bzhu->setValue(field, value);
    // Posting takes the table back to browsing, and on that change of state the recipe page
    // recalculates its calories.
    bzhu->post();
}

// The focus goes to the grid first, so that typing continues in the new row.
void ReferencesPage::addUnitWeight()
{
    if (!m_module || !m_module->vesizm->isOpen())
        return;
    DBGridEh10->setFocus();
    DBGridEh10->appendRow();
}

void ReferencesPage::weightForAllIngredients()
{
    if (m_module)
        RecordEdits::weightForAllIngredients(*m_module->vesizm);
}

// Deletes directly: this page's undo watches the ingredient list, not the weights.
void ReferencesPage::deleteUnitWeight()
{
    if (!m_module || m_module->vesizm->isEmpty())
        return;
    m_module->vesizm->remove();
}

// The old picture goes first, so an ingredient with none, or with one that cannot be read, leaves
// the frame empty.
void ReferencesPage::showIngredientPicture()
{
    DBImage1->clear();
    if (!m_module || m_module->ingr->isEmpty())
        return;
    // The label is 180 x 180, so 176 x 176 remain, with 2 pixels on a side for the frame.
    const QSize room = DBImage1->size() - QSize(4, 4);
    const QImage image =
        decodePicture(m_module->ingr->blob(QStringLiteral("pic")), PictureKind::Any, room).image;
    if (image.isNull())
        return;
    // A small bitmap grows at most to twice its size, smoothly: larger, it
    // would only show its pixels blurred.
    const QSize shown = image.size().scaled(room.boundedTo(image.size() * 2), Qt::KeepAspectRatio);
    // A picture of 50 x 30 shows at 100 x 60, twice its size. One of 120 x 80 would double to 240
    // x 160 and is held by the width to 176 x 117. One that already has the shown size is used
    // without scaling.
    DBImage1->setPixmap(QPixmap::fromImage(
        shown == image.size()
            ? image
            : image.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// The old filter is cleared first, so the types replace the earlier ones and do not add to them.
// An empty list of types shows the ingredients of all types.
void ReferencesPage::setIngredientTypeFilter(const QVariantList &types)
{
    DBGridEh5->clearFilter();
    if (!types.isEmpty())
        DBGridEh5->setColumnFilter(QStringLiteral("tiping"), types);
    DBGridEh5->applyFilter();
}

// Clearing alone does not change the rows shown; applyFilter() has to follow.
void ReferencesPage::clearIngredientFilter()
{
    if (!m_module)
        return;
    DBGridEh5->clearFilter();
    DBGridEh5->applyFilter();
}

// Notes the ingredient list as the place the mouse was last over, which is where addPhoto() puts
// its picture. The event is not used up.
bool ReferencesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGridEh5->viewport() &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter))
        m_photoTarget = 1;
    return QWidget::eventFilter(watched, event);
}

// Nothing is refreshed here: attach() has connected the picture to the dataset's signals, which
// follow the row that becomes current or changes.
void ReferencesPage::addIngredient()
{
    IngredientDialog *dialog = offered(m_host.ingredientDialog);
    if (!dialog || !m_module || !m_module->ingr->isOpen())
        return;
    runRecordDialog(m_host.modal, dialog, m_module, RecordDialog::Add);
}

void ReferencesPage::editIngredient()
{
    IngredientDialog *dialog = offered(m_host.ingredientDialog);
    if (!dialog || !m_module || m_module->ingr->isEmpty())
        return;
    runRecordDialog(m_host.modal, dialog, m_module, RecordDialog::Edit);
}

// The picture follows through currentChanged, so nothing is refreshed directly as it is after a
// deletion on the recipe page.
void ReferencesPage::deleteIngredient()
{
    if (!m_module || m_module->ingr->isEmpty())
        return;
    m_undo->removeCurrent(*m_module->ingr, {QStringLiteral("naz")});
}

void ReferencesPage::undoDelete()
{
    m_undo->undo();
}

void ReferencesPage::addPhoto()
{
    const QString file =
        m_host.modal.choose(this, pictureFileFilter(), QStringLiteral("recipephoto"));
    // Copied before the reset, as the branches below still need it. The reset comes ahead of the
    // test for a cancelled choice, so a cancelled command does not leave its target to the next
    // one.
    const int target = m_photoTarget;
    // Whatever happens below, the next command starts without a target.
    m_photoTarget = 0;
    if (file.isEmpty())
        return;
    // The file goes into the current ingredient's picture field; with an empty list the chosen
    // file is not used.
    if (target == 1 && m_module && !m_module->ingr->isEmpty()) {
        storePictureFile(*m_module->ingr, QStringLiteral("pic"), file, PictureKind::Bitmap);
    } else if (target == 2) {
        // The page does not store this picture itself; it passes the file name to whoever is
        // connected.
        emit varietyPhotoChosen(file);
    }
}

} // namespace Kovri
