#include "app/helptopics.h"

#include "data/objectnames.h"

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
    {"ProductionCalendar", "guide-holidays.html"},
    {"Formss", "guide-holideditor.html"},
    {"DLLForm", "guide-calculator.html"},
    {"PlannerWindow", "planner.html"},
    {"JournalWindow", "guide-journal.html"},
    {"ShoppingList", "calories.html"},
    {"MyPlantsWindow", "guide-myplants.html"},
    {"MyPlantDialog", "guide-myplants.html"},
    {"RecipePreview", "guide-print.html"},
    {"TankUpkeepWindow", "guide-reminders.html"},
    {"RemindersWindow", "guide-reminders.html"},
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

} // namespace

QString startPage()
{
    return QStringLiteral("guide.html");
}

QString pageFor(const QWidget *window)
{
    if (!window)
        return startPage();
    const QString name = window->objectName();
    const char *page = nullptr;
    if (name == QLatin1String(ObjectNames::MainWindow))
        page = find(mainPages, currentTab(window));
    else if (name == QLatin1String(ObjectNames::SettingsWindow))
        page = find(settingsTabs, currentTab(window));
    if (!page && name == QLatin1String(ObjectNames::SettingsWindow))
        page = settingsPage;
    if (!page)
        page = find(windows, name);
    return page ? QString::fromLatin1(page) : startPage();
}

QStringList allPages()
{
    QStringList pages{startPage(), QString::fromLatin1(settingsPage)};
    for (const Topic &t : mainPages)
        pages << QString::fromLatin1(t.page);
    for (const Topic &t : settingsTabs)
        pages << QString::fromLatin1(t.page);
    for (const Topic &t : windows)
        pages << QString::fromLatin1(t.page);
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
    m_open(HelpTopics::pageFor(static_cast<QWidget *>(watched)->window()));
    return true;
}

} // namespace Kovri
