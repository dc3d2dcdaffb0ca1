#include "app/helptopics.h"

#include "data/objectnames.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QTabWidget>
#include <QWidget>

namespace Kovri {

namespace HelpTopics {

namespace {

struct Topic
{
    const char *name; // the objectName of a window, a page or a tab
    const char *page;
};

// The main window's pages by their objectNames.
const Topic mainPages[] = {
    {"TabSheet1", "guide-recipes.html"},     {"TabSheet2", "guide-references.html"},
    {"TabSheet3", "guide-houseplants.html"}, {"TabSheet4", "guide-caretips.html"},
    {"TabSheet5", "guide-fish.html"},        {"TabSheet6", "guide-aquaplants.html"},
    {"TabSheet7", "guide-diseases.html"},    {"TabSheet9", "guide-holidays.html"},
};

// The settings window's tabs that have a section of their own; the other
// tabs are the settings proper.
const Topic settingsTabs[] = {
    {"TabSheet10", "guide-backup.html"},    {"TabSheet11", "guide-backup.html"},
    {"TabSheet12", "guide-backup.html"},    {"TabSheet13", "guide-exchange.html"},
    {"TabSheet14", "guide-exchange.html"},  {"TabSheet15", "guide-update.html"},
    {"TabSheet18", "guide-reminders.html"},
};
const char settingsPage[] = "guide-settings.html";

const Topic windows[] = {
    {ObjectNames::PlantDialog, "guide-windows.html"},
    {ObjectNames::AboutBox, "guide-windows.html"},
    {ObjectNames::NotesWindow, "guide-windows.html"},
    {ObjectNames::RecipeDialog, "guide-windows.html"},
    {ObjectNames::CompositionDialog, "guide-windows.html"},
    {ObjectNames::IngredientDialog, "guide-windows.html"},
    {ObjectNames::FishDialog, "guide-windows.html"},
    {ObjectNames::FamiliesWindow, "guide-windows.html"},
    {ObjectNames::DiseaseDialog, "guide-windows.html"},
    {ObjectNames::HouseplantDialog, "guide-windows.html"},
    {ObjectNames::VarietyDialog, "guide-windows.html"},
    {ObjectNames::HouseplantFamiliesWindow, "guide-windows.html"},
    {ObjectNames::SunWindow, "guide-holidays.html"},
    {"CalendarExportDialog", "guide-holidays.html"},
    {"ProductionCalendar", "guide-holidays.html#production"},
    {"Formss", "guide-holideditor.html"},
    {"DLLForm", "guide-calculator.html"},
    {"PlannerWindow", "planner.html"},
    {"JournalWindow", "guide-journal.html"},
    {"searchWindow", "guide-search.html"},
    {"RecipeImportWindow", "guide-recipes.html#import"},
    {"RescaleDialog", "calories.html#servings"},
    {"CookWindow", "calories.html#cook"},
    {"productionPreview", "guide-holidays.html#production"},
    {"WaterChangeDialog", "guide-journal.html#waterchange"},
    {"ShoppingList", "calories.html"},
    {"MyPlantsWindow", "guide-myplants.html"},
    {"MyPlantDialog", "guide-myplants.html"},
    {"RecipePreview", "guide-print.html"},
    {"TankUpkeepWindow", "guide-reminders.html"},
    {"RemindersWindow", "guide-reminders.html"},
};

// Parts of a window with a section of their own: a part holding the focus,
// or a checked button (the kind of event chosen in the holiday editor).
struct Part
{
    const char *window;
    const char *part;
    const char *page;
};

const Part parts[] = {
    {"DLLForm", "GroupBox1", "guide-calculator.html#glass"},
    {"DLLForm", "GroupBox3", "guide-calculator.html#heater"},
    {"DLLForm", "GroupBox2", "guide-calculator.html#lamp"},
    {"Formss", "RadioButton1", "guide-holideditor.html#anniversary"},
    {"Formss", "RadioButton2", "guide-holideditor.html#yearly"},
    {"Formss", "RadioButton3", "guide-holideditor.html#easter"},
    {"Formss", "RadioButton4", "guide-holideditor.html#weekday"},
};

template <std::size_t N> const char *find(const Topic (&topics)[N], const QString &name)
{
    for (const Topic &t : topics) {
        if (name == QLatin1String(t.name))
            return t.page;
    }
    return nullptr;
}

// The page shown by the window's tab control "PageControl1".
QString currentTab(const QWidget *window)
{
    const auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    return tabs && tabs->currentWidget() ? tabs->currentWidget()->objectName() : QString();
}

// The part of `window` (one named in the windows' table) where `focus` is.
const char *partOf(const QWidget *window, const QWidget *focus)
{
    for (const Part &p : parts) {
        if (window->objectName() != QLatin1String(p.window))
            continue;
        const auto *part = window->findChild<QWidget *>(QLatin1String(p.part));
        if (!part)
            continue;
        const auto *button = qobject_cast<const QAbstractButton *>(part);
        if (part == focus || part->isAncestorOf(focus) ||
            (button && button->isCheckable() && button->isChecked()))
            return p.page;
    }
    return nullptr;
}

// The widget named in the windows' table that holds `widget`, within its
// window: the window itself, or a plug-in's window on a page of the main
// window.
const QWidget *namedWindow(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (find(windows, w->objectName()))
            return w;
    }
    return nullptr;
}

} // namespace

QString startPage()
{
    return QStringLiteral("guide.html");
}

QString pageFor(const QWidget *widget)
{
    if (!widget)
        return startPage();
    const QWidget *window = widget->window();
    const QString name = window->objectName();
    const QWidget *named = namedWindow(widget);
    const char *page = nullptr;
    if (!named && name == QLatin1String(ObjectNames::MainWindow)) {
        page = find(mainPages, currentTab(window));
        // A page a plug-in added: the section of the window on it.
        const auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        if (!page && tabs && tabs->currentWidget()) {
            for (const QWidget *w : tabs->currentWidget()->findChildren<QWidget *>()) {
                if (find(windows, w->objectName())) {
                    named = w;
                    break;
                }
            }
        }
    } else if (!named && name == QLatin1String(ObjectNames::SettingsWindow)) {
        page = find(settingsTabs, currentTab(window));
        if (!page)
            page = settingsPage;
    }
    if (!page && named) {
        page = partOf(named, widget);
        if (!page)
            page = find(windows, named->objectName());
    }
    return page ? QString::fromLatin1(page) : startPage();
}

QStringList allSections()
{
    QStringList pages{startPage(), QString::fromLatin1(settingsPage)};
    for (const Topic &t : mainPages)
        pages << QString::fromLatin1(t.page);
    for (const Topic &t : settingsTabs)
        pages << QString::fromLatin1(t.page);
    for (const Topic &t : windows)
        pages << QString::fromLatin1(t.page);
    for (const Part &p : parts)
        pages << QString::fromLatin1(p.page);
    pages.removeDuplicates();
    return pages;
}

QStringList allPages()
{
    QStringList pages;
    for (const QString &section : allSections())
        pages << section.section(QLatin1Char('#'), 0, 0);
    pages.removeDuplicates();
    return pages;
}

} // namespace HelpTopics

HelpKey::HelpKey(std::function<void(const QString &)> open, QObject *parent)
    : QObject(parent), m_open(std::move(open))
{
}

bool HelpKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    // The key comes to the focused widget; its window is where the user is.
    m_open(HelpTopics::pageFor(static_cast<QWidget *>(watched)));
    return true;
}

} // namespace Kovri
