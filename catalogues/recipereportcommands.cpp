/*
 * Prints, previews and saves as PDF the current recipe, either as the plain report or as a card
 * laid out by RecipeCard. A command first has prepare() fill m_last and stops when no recipe is
 * there; with the card chosen, prepareCard() then fills m_cardRecipes, m_cardShopping and m_card.
 * Painting and PDF writing work from these members and do not go back to the datasets. Which
 * layout applies comes from choice(), read anew where needed, so a change made in the preview's
 * bar through setChoice() counts at the next repaint, print or save.
 */
#include "catalogues/recipereportcommands.h"

#include "catalogues/shoppinglistwindow.h"
#include "controls/dialogfolders.h"
#include "controls/messages.h"
#include "data/datamodules.h"
#include "data/dataset.h"
#include "data/inifile.h"
#include "data/objectnames.h"
#include "data/safefile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

namespace Kovri {

namespace {

// With the full page set, painting coordinates count from the paper's corner and not from the
// printable area. A4 is the starting size; printRecipe() replaces it afterwards for a card.
void setUpPrinter(QPrinter &printer, const RecipeReport &report)
{
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("Рецепт № %1").arg(report.data().number));
}

// Shared by choice() and setChoice(). The section and its keys must stay the same in both, or
// choices already stored are no longer found.
const QString choiceSection = QStringLiteral("pechat");

// The text written to the settings file; choice() compares it with "A5" when reading back.
QString paperName(RecipeCard::Paper paper)
{
    return paper == RecipeCard::Paper::A5 ? QStringLiteral("A5") : QStringLiteral("A4");
}

// What a card prints from must be in the file: an edit the user has not
// posted yet is posted first, as a move to another record would.
void postEdits(Dataset *d)
{
    // A null or closed dataset is passed over, and so is one that is merely browsing, since it has
    // nothing to post. An exception from post() is not caught here and ends the command before a
    // card is read.
    if (d && d->isOpen() && d->state() != Dataset::State::Browse &&
        d->state() != Dataset::State::Inactive)
        d->post();
}

} // namespace

RecipeReportCommands::RecipeReportCommands(QObject *parent) : QObject(parent)
{
    setObjectName(ObjectNames::RecipeReportCommands);
}

// Takes effect at the next prepare(), which copies both into m_last. Cards get the creator alone,
// as their program name in cardOptions().
void RecipeReportCommands::setReportFooting(const QString &creator, const QString &site)
{
    m_creator = creator;
    m_site = site;
}

// Replaces m_last even when there is no current recipe, so lastReport() is then empty. The footing
// has to be set after the assignment, which overwrites the whole record. False tells the commands
// to do nothing.
bool RecipeReportCommands::prepare(RecipesModule *kitchen, const Servings::Choice &shown)
{
    m_last = RecipeReportData::current(kitchen, shown);
    m_last.creator = m_creator;
    m_last.site = m_site;
    return !m_last.isEmpty();
}

// Nothing is read here: choice() opens the file at its next call. An empty name goes back to the
// choice held in m_choice.
void RecipeReportCommands::setSettingsFile(const QString &fileName)
{
    m_settingsFile = fileName;
}

// With a file set, m_choice is not consulted and the file is read again at every call, so calls
// within one command see what setChoice() last wrote.
RecipeReportCommands::Choice RecipeReportCommands::choice() const
{
    if (m_settingsFile.isEmpty())
        return m_choice;
    const IniFile ini(m_settingsFile);
    Choice c;
    c.card = ini.readBool(choiceSection, QStringLiteral("maket"));
    // Case does not matter, so "a5" gives A5; other text gives A4.
    c.paper = ini.readString(choiceSection, QStringLiteral("bumaga"))
                          .compare(QLatin1String("A5"), Qt::CaseInsensitive) == 0
                  ? RecipeCard::Paper::A5
                  : RecipeCard::Paper::A4;
    c.ticked = ini.readBool(choiceSection, QStringLiteral("otmech"));
    c.twoPerPage = ini.readBool(choiceSection, QStringLiteral("dva"));
    c.shopping = ini.readBool(choiceSection, QStringLiteral("pokupki"));
    return c;
}

void RecipeReportCommands::setChoice(const Choice &c)
{
    // Set before the file is touched, so that the choice is already held if writing fails.
    m_choice = c;
    if (m_settingsFile.isEmpty())
        return;
    // After a failed write the file name is dropped. Otherwise choice() would go on reading the
    // old values from the file and the user's change would seem to be ignored.
    try {
        IniFile ini(m_settingsFile);
        ini.writeBool(choiceSection, QStringLiteral("maket"), c.card);
        ini.writeString(choiceSection, QStringLiteral("bumaga"), paperName(c.paper));
        ini.writeBool(choiceSection, QStringLiteral("otmech"), c.ticked);
        ini.writeBool(choiceSection, QStringLiteral("dva"), c.twoPerPage);
        ini.writeBool(choiceSection, QStringLiteral("pokupki"), c.shopping);
    } catch (const IniWriteError &) {
        // Not worth a message: the choice holds for the run all the same.
        m_settingsFile.clear();
    }
}

// The design size is 1000 x 664, as 768 - 40 - 64 = 664. With 1920 x 1080 available that size
// holds; with 800 x 600 available the result is 784 x 536.
QSize RecipeReportCommands::previewSize(const QSize &available)
{
    // Room for the window manager's frame and title; a 1024 x 768 screen
    // keeps room for its panel besides.
    constexpr int frameWidth = 16, frameHeight = 64, panel = 40;
    return QSize(1000, 768 - panel - frameHeight)
        .boundedTo(available - QSize(frameWidth, frameHeight));
}

// Two to a page counts only together with the ticked recipes, so a choice saved with that box on
// does not affect the current recipe printed alone. Layout and painting must get options from the
// same choice, or the pages would not match what is painted.
RecipeCard::Options RecipeReportCommands::cardOptions(const Choice &c) const
{
    RecipeCard::Options o;
    o.paper = c.paper;
    o.twoPerPage = c.ticked && c.twoPerPage;
    o.programName = m_creator;
    o.date = QDate::currentDate();
    return o;
}

// Clears the old card first, so a call that returns false early leaves no pages of an earlier
// recipe behind. It also returns false when none of the wanted recipes could be read.
bool RecipeReportCommands::prepareCard(RecipesModule *kitchen, const Choice &c,
                                       const Servings::Choice &shown)
{
    m_cardRecipes.clear();
    m_cardShopping.reset();
    m_card.clear();
    if (!kitchen || !kitchen->kitchen || !kitchen->kitchen->isOpen() || !kitchen->recept ||
        kitchen->recept->isEmpty())
        return false;
    postEdits(kitchen->recept);
    postEdits(kitchen->sost);
    // The ticked recipes with the amounts the shopping list has them with;
    // else the current one as the recipe page shows it.
    const ShoppingListWindow *list = c.ticked && m_list ? m_list() : nullptr;
    // Stays empty when ticked recipes are not asked for, when the shopping list is not there, or
    // when nothing is ticked on it. These cases all fall back to the current recipe.
    QList<ShoppingListWindow::Ticked> keys;
    if (list)
        keys = list->ticked();
    // True for a single ticked recipe as well: it tells where the keys came from, not how many
    // there are. That recipe then prints with its factor from the list and may have the shopping
    // list after it.
    const bool several = !keys.isEmpty();
    if (!several)
        keys << ShoppingListWindow::Ticked{
            kitchen->recept->value(QStringLiteral("recept")).toLongLong(), shown.factor};
    Connection &db = *kitchen->kitchen;
    for (const ShoppingListWindow::Ticked &t : keys) {
        RecipeCard::Recipe r = RecipeCard::read(db, t.recipe, t.factor);
        // A result with neither name nor rows is left out, so the card gets no blank recipe.
        if (!r.name.isEmpty() || !r.rows.isEmpty())
            m_cardRecipes << r;
    }
    // The list cannot be null here, because several is true only when the keys came from it.
    if (several && c.shopping)
        m_cardShopping = RecipeCard::ShoppingPart{list->tickedNames(), list->groups()};
    // paint() and pdf() are handed m_card together with m_cardRecipes, so both must come from the
    // same call.
    m_card = RecipeCard::layOut(m_cardRecipes, m_cardShopping, cardOptions(c));
    return !m_cardRecipes.isEmpty();
}

// The widgets belong to the dialog, and the handlers below hold their pointers and a copy of the
// amounts shown. The dialog is also the context of the connections, so they end with it.
void RecipeReportCommands::addChoiceBar(QWidget *dialog, RecipesModule *kitchen,
                                        const Servings::Choice &shown)
{
    auto *bar = new QToolBar(QStringLiteral("Макет"), dialog);
    bar->setObjectName(QStringLiteral("ToolBarLayout"));
    bar->setMovable(false);
    auto *layout = new QComboBox(bar);
    layout->setObjectName(QStringLiteral("ComboLayout"));
    layout->addItems({QStringLiteral("Бланк рецепта"), QStringLiteral("Карточка рецепта")});
    layout->setToolTip(QStringLiteral("Макет печати рецепта"));
    auto *paper = new QComboBox(bar);
    paper->setObjectName(QStringLiteral("ComboPaper"));
    paper->addItems({QStringLiteral("A4"), QStringLiteral("A5")});
    paper->setToolTip(QStringLiteral("Формат бумаги карточки"));
    auto *ticked = new QCheckBox(QStringLiteral("Отмеченные рецепты"), bar);
    ticked->setObjectName(QStringLiteral("CheckTicked"));
    ticked->setToolTip(QStringLiteral("Все рецепты, отмеченные в списке покупок, друг за другом"));
    auto *two = new QCheckBox(QStringLiteral("Два коротких на странице"), bar);
    two->setObjectName(QStringLiteral("CheckTwoPerPage"));
    auto *shopping = new QCheckBox(QStringLiteral("Со списком покупок"), bar);
    shopping->setObjectName(QStringLiteral("CheckShopping"));
    bar->addWidget(new QLabel(QStringLiteral(" Макет: "), bar));
    bar->addWidget(layout);
    bar->addWidget(new QLabel(QStringLiteral(" Бумага: "), bar));
    bar->addWidget(paper);
    bar->addSeparator();
    bar->addWidget(ticked);
    bar->addWidget(two);
    bar->addWidget(shopping);

    const ShoppingListWindow *list = m_list ? m_list() : nullptr;
    const bool anyTicked = list && !list->tickedRecipes().isEmpty();
    const Choice c = choice();
    layout->setCurrentIndex(c.card ? 1 : 0);
    paper->setCurrentIndex(c.paper == RecipeCard::Paper::A5 ? 1 : 0);
    ticked->setChecked(c.ticked);
    two->setChecked(c.twoPerPage);
    shopping->setChecked(c.shopping);
    // A disabled box keeps its tick, and the tick is still saved. With nothing ticked on the
    // shopping list, prepareCard() then falls back to the current recipe.
    auto enable = [=] {
        const bool card = layout->currentIndex() == 1;
        paper->setEnabled(card);
        ticked->setEnabled(card && anyTicked);
        two->setEnabled(card && anyTicked && ticked->isChecked());
        shopping->setEnabled(card && anyTicked && ticked->isChecked());
    };
    enable();
    // The order matters: updatePreview() makes the dialog ask for painting, and that handler reads
    // choice() and m_card, so the choice must be stored and the card laid out before it.
    auto changed = [=] {
        enable();
        Choice n;
        n.card = layout->currentIndex() == 1;
        n.paper = paper->currentIndex() == 1 ? RecipeCard::Paper::A5 : RecipeCard::Paper::A4;
        n.ticked = ticked->isChecked();
        n.twoPerPage = two->isChecked();
        n.shopping = shopping->isChecked();
        setChoice(n);
        if (n.card)
            prepareCard(kitchen, n, shown);
        if (auto *view = dialog->findChild<QPrintPreviewWidget *>())
            view->updatePreview();
    };
    // Connected after the stored choice has been put into the widgets, so filling the bar neither
    // writes the settings nor lays out a card.
    connect(layout, qOverload<int>(&QComboBox::currentIndexChanged), dialog, changed);
    connect(paper, qOverload<int>(&QComboBox::currentIndexChanged), dialog, changed);
    for (QCheckBox *box : {ticked, two, shopping})
        connect(box, &QCheckBox::toggled, dialog, changed);

    // A second row under the preview's own tools.
    if (auto *main = dialog->findChild<QMainWindow *>()) {
        main->addToolBarBreak();
        main->addToolBar(bar);
    } else if (auto *box = qobject_cast<QBoxLayout *>(dialog->layout())) {
        // Without a main window inside the preview, the bar takes the top place in the dialog's
        // own layout.
        box->insertWidget(0, bar);
    }
}

void RecipeReportCommands::previewRecipe(QWidget *parent, RecipesModule *kitchen,
                                         const Servings::Choice &shown)
{
    if (!prepare(kitchen, shown))
        return;
    // The result is ignored, unlike in printRecipe(): the window opens even without a card, and
    // the user can still switch to the other layout there.
    if (choice().card)
        prepareCard(kitchen, choice(), shown);
    const RecipeReport report(m_last);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, report);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("RecipePreview"));
    dialog.setWindowTitle(
        QStringLiteral("Предварительный просмотр - Рецепт № %1").arg(m_last.number));
    // The choice is asked for at every repaint, so switching the layout in the bar shows without
    // reopening the window. The report is held by reference, which is sound because exec() returns
    // before it goes out of scope.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this, &report](QPrinter *p) {
        const Choice c = choice();
        if (c.card)
            RecipeCard::paint(m_card, m_cardRecipes, cardOptions(c), p);
        else
            report.paint(p);
    });
    // Has to run before addChoiceBar(), which puts a second tool bar under the dialog; the search
    // here could then find that one.
    if (auto *bar = dialog.findChild<QToolBar *>()) {
        bar->addSeparator();
        QAction *save = bar->addAction(QStringLiteral("Сохранить в PDF..."));
        save->setObjectName(QStringLiteral("SavePdfAction"));
        save->setToolTip(QStringLiteral("Сохранить рецепт в файл PDF"));
        connect(save, &QAction::triggered, &dialog, [this, &dialog, &report] {
            const Choice c = choice();
            if (c.card)
                saveCardPdf(&dialog, c);
            else
                savePdf(&dialog, report);
        });
    }
    addChoiceBar(&dialog, kitchen, shown);
    // The zoom comes after the view mode, because switching to all pages fits them to the window
    // and would replace the factor.
    if (auto *view = dialog.findChild<QPrintPreviewWidget *>()) {
        view->setViewMode(QPrintPreviewWidget::AllPagesView);
        view->setZoomFactor(1.0);
    }
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect free = screen->availableGeometry();
        const QSize size = previewSize(free.size());
        dialog.resize(size);
        // move() places the frame's corner, so the centring is done on the frame, taken to be at
        // least as large as the size just set. For 1000 x 664 on a free area of 1920 x 1040 at the
        // origin the corner is at about 460, 188.
        QRect frame(QPoint(), dialog.frameGeometry().size().expandedTo(size));
        frame.moveCenter(free.center());
        dialog.move(frame.topLeft());
    } else {
        dialog.resize(previewSize(QSize(1024, 768)));
    }
    dialog.exec();
}

void RecipeReportCommands::printRecipe(QWidget *parent, RecipesModule *kitchen,
                                       const Servings::Choice &shown)
{
    if (!prepare(kitchen, shown))
        return;
    // Taken once, so that layout, paper size and painting use the same options.
    const Choice c = choice();
    if (c.card && !prepareCard(kitchen, c, shown))
        return;
    const RecipeReport report(m_last);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, report);
    // Set before the print dialog opens, so that it starts from the card's paper.
    if (c.card)
        printer.setPageSize(QPageSize(RecipeCard::paperSize(c.paper), QPageSize::Millimeter));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("RecipePrint"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (c.card)
        RecipeCard::paint(m_card, m_cardRecipes, cardOptions(c), &printer);
    else
        report.paint(&printer);
}

void RecipeReportCommands::saveRecipePdf(QWidget *parent, RecipesModule *kitchen,
                                         const Servings::Choice &shown)
{
    if (!prepare(kitchen, shown))
        return;
    const Choice c = choice();
    if (c.card) {
        if (prepareCard(kitchen, c, shown))
            saveCardPdf(parent, c);
        return;
    }
    savePdf(parent, RecipeReport(m_last));
}

// Saves what prepareCard() last laid out and lays out nothing itself, so the choice passed must be
// the one that card was made with.
void RecipeReportCommands::saveCardPdf(QWidget *parent, const Choice &c)
{
    // Reached from the preview even when prepareCard() gave nothing; first() below needs at least
    // one recipe.
    if (m_cardRecipes.isEmpty())
        return;
    const bool one = m_cardRecipes.size() == 1;
    // Serves only to get a proposed file name of the same form as the report's. For three recipes
    // starting with key 12 it carries the number 12 and the common name "Рецепты".
    RecipeReportData named;
    named.number = QString::number(m_cardRecipes.first().key);
    named.name = one ? m_cardRecipes.first().name : QStringLiteral("Рецепты");
    const QString fileName = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Сохранить рецепт в PDF"),
        DialogFolders::proposed(QStringLiteral("pdf"), RecipeReport(named).proposedFileName()),
        QStringLiteral("PDF (*.pdf)"));
    if (fileName.isEmpty())
        return;
    DialogFolders::remember(QStringLiteral("pdf"), fileName);
    try {
        writeFileSafely(fileName, RecipeCard::pdf(m_card, m_cardRecipes, cardOptions(c),
                                                  one ? m_cardRecipes.first().name
                                                      : QStringLiteral("Рецепты")));
    } catch (const FileWriteError &e) {
        showError(parent, e.message());
    }
}

// Shares the remembered "pdf" folder with saveCardPdf(). The folder is kept before writing, so it
// is proposed again even after a failed write.
void RecipeReportCommands::savePdf(QWidget *parent, const RecipeReport &report)
{
    const QString fileName = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Сохранить рецепт в PDF"),
        DialogFolders::proposed(QStringLiteral("pdf"), report.proposedFileName()),
        QStringLiteral("PDF (*.pdf)"));
    if (fileName.isEmpty())
        return;
    DialogFolders::remember(QStringLiteral("pdf"), fileName);
    try {
        report.writePdf(fileName);
    } catch (const FileWriteError &e) {
        showError(parent, e.message());
    }
}

} // namespace Kovri
