// The program's own plug-ins in the main window, as on the demo folder: the
// holiday editor's command under "Примочки", the calculator's item at the
// top of "Аквариумистика" and its page 8; the editor run from the menu and
// the holidays page after it has closed.

#include "categoryitems.h"
#include "programfolder.h"
#include "tests/support/keys.h"

#include "app/categorybuttons.h"
#include "app/pluginsite.h"
#include "plugins/host/pluginhost.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Kovri;
using AppFixture::clickItem;
using AppFixture::ProgramFolder;
using AppFixture::Run;
using TestKeys::typeInto;

namespace {

// The trailing slash lets the helpers append relative names such as "plugin/tembral.so" directly.
const QString demoPath = QStringLiteral(KOVRI_PROGRAM_DIR) + QLatin1Char('/');

MainWindow *form1()
{
    return Run::form1();
}

// The demo folder's settings and databases, with the plug-ins named.
void copyDemo(ProgramFolder &folder, const QStringList &plugins,
              const QStringList &databases = {QLatin1String(RecipesModule::fileName),
                                              QLatin1String(AquariumModule::fileName),
                                              QLatin1String(HouseplantsModule::fileName),
                                              QLatin1String(CalendarModule::fileName)})
{
    // QVERIFY leaves the enclosing function with a bare return when it fails, so this helper has
    // to return void.
    QVERIFY(QFile::copy(demoPath + QStringLiteral("ktch.ini"), folder.file("ktch.ini")));
    // A database left out of the list is simply absent from the folder, which is how a test sets
    // up a missing one.
    for (const QString &file : databases)
        QVERIFY(QFile::copy(demoPath + file, folder.file(file)));
    for (const QString &plugin : plugins) {
        const QString target = folder.file(QStringLiteral("plugin/") + plugin);
        // QFile::copy refuses to overwrite, so a file already under that name has to go first. The
        // result of remove is ignored because there may be nothing to delete.
        QFile::remove(target);
        QVERIFY(QFile::copy(demoPath + QStringLiteral("plugin/") + plugin, target));
    }
}

// Captions come back in panel order, so comparing the list checks the order and number of the
// items as well as their texts.
QStringList itemsOf(int category)
{
    QStringList items;
    const CategoryButtons *c = form1()->CategoryButtons1;
    for (int i = 0; i < c->itemCount(category); ++i)
        items << c->itemCaption(category, i);
    return items;
}

} // namespace

// Each test builds its own folder and then its own Run. Locals are destroyed in reverse order, so
// the Run ends before the folder it was started on goes away.
class TestPluginSite : public QObject
{
    Q_OBJECT

private slots:
    void demoPlugins();
    void editorRunFromTheMenu();
    void missingAquariumDatabaseKeepsTheCalculator();
};

void TestPluginSite::demoPlugins()
{
    ProgramFolder folder;
    // One plug-in for each outcome checked below: tembral.so adds a menu command, aquarium.so adds
    // a page, and web.so is recorded with kind None and adds neither.
    copyDemo(folder, {QStringLiteral("tembral.so"), QStringLiteral("aquarium.so"),
                      QStringLiteral("web.so")});
    Run run;
    QVERIFY(run.start(folder.path()));

    const QList<QAction *> commands = form1()->pluginMenu->actions();
    QCOMPARE(commands.size(), 1);
    // What the user reads; the "&" marks the accelerator letter.
    QCOMPARE(commands[0]->text().remove(QLatin1Char('&')),
             QStringLiteral("Дни рождения и праздники"));
    // text() returns a copy, so the remove() above left the action's own caption intact and the
    // marker can still be counted here.
    QCOMPARE(commands[0]->text().count(QLatin1Char('&')), 1);
    QVERIFY(commands[0]->icon().isNull());
    QCOMPARE(form1()->pluginMenu->title().remove(QLatin1Char('&')), QStringLiteral("Примочки"));
    QCOMPARE(form1()->pluginMenu->title().count(QLatin1Char('&')), 1);

    CategoryButtons *panel = form1()->CategoryButtons1;
    QCOMPARE(panel->categoryCaption(MainWindow::Aquarium), QStringLiteral("Аквариумистика"));
    // The plug-in's item takes index 0 and moves the designed ones down by one, so "Рыбки" is item
    // 1 in the click further on.
    QCOMPARE(itemsOf(MainWindow::Aquarium),
             (QStringList{"[+] Расчет аквариума", "Рыбки", "Растения", "Болезни рыб"}));
    QCOMPARE(panel->itemHint(MainWindow::Aquarium, 0), QStringLiteral("1"));
    QCOMPARE(panel->categoryCount(), 4);

    QCOMPARE(form1()->PageControl1->count(), 9);
    // Every tab has its caption, the plug-in's page that of its item.
    QStringList tabs;
    for (int i = 0; i < form1()->PageControl1->count(); ++i)
        tabs << form1()->PageControl1->tabText(i);
    // The tab drops the "[+] " that the item's caption carries. The plug-in's page comes last, at
    // index 8 after the eight designed ones.
    QCOMPARE(tabs,
             (QStringList{"Все рецепты", "Справочники", "Комнатные растения", "Советы по уходу",
                          "Рыбки", "Растения", "Болезни", "Праздники", "Расчет аквариума"}));
    QWidget *page8 = form1()->PageControl1->widget(8);
    auto *calculator = page8->findChild<QWidget *>(QStringLiteral("DLLForm"));
    QVERIFY(calculator);
    QCOMPARE(calculator->parentWidget(), page8);

    // The item opens page 8; the calculator works there, and the designed
    // items still open their own pages.
    clickItem(MainWindow::Aquarium, 0);
    QCOMPARE(form1()->PageControl1->currentIndex(), 8);
    QVERIFY(calculator->isVisible());
    // Nothing is typed before the click, so the expected volume follows from the values the form
    // opens with.
    QTest::mouseClick(calculator->findChild<QPushButton *>(QStringLiteral("Button3")),
                      Qt::LeftButton);
    QCOMPARE(calculator->findChild<QLabel *>(QStringLiteral("Label19"))->text(),
             QStringLiteral("Объём - 193,8 л")); // the Russian decimal comma
    QVERIFY(form1()->titleStripText().endsWith(
        QStringLiteral("Аквариумистика - [+] Расчет аквариума")));
    clickItem(MainWindow::Aquarium, 1);
    QCOMPARE(form1()->PageControl1->currentIndex(), int(MainWindow::Fish));

    // The plug-in folder as the host saw it.
    const Kovri::PluginHost *host = form1()->pluginHost();
    QCOMPARE(host->commandPlugins(), QStringList{QStringLiteral("tembral.so")});
    QCOMPARE(host->pagePluginCount(), 1);
    // A plug-in of kind None still has a record in the host, so the pointer can be followed here.
    QCOMPARE(host->record(QStringLiteral("web.so"))->kind, Kovri::PluginKind::None);
    QCOMPARE(Kovri::state().kind1Plugins, QStringList{QStringLiteral("tembral.so")});
    QCOMPARE(Kovri::state().kind2Count, 1);
    QCOMPARE(run.messages.all(), QStringList());
}

void TestPluginSite::editorRunFromTheMenu()
{
    ProgramFolder folder;
    copyDemo(folder, {QStringLiteral("tembral.so")});
    Run run;
    QVERIFY(run.start(folder.path(), {}, 4));
    QVERIFY(run.waitForFadeIn());
    // The date is read once, so the expected line and the date typed into the editor agree even if
    // midnight passes during the test.
    const QDate today = QDate::currentDate();
    // The anniversary is the plain difference of years: with 1990 typed, a run in 2030 expects "40
    // годовщина".
    const QString line =
        QStringLiteral("Сегодня - Свадьба Ивановых(%1 годовщина)").arg(today.year() - 1990);
    auto *todayList = form1()->findChild<QPlainTextEdit *>(QStringLiteral("Memo2"));
    // The line must be absent beforehand, otherwise finding it at the end would not show that the
    // editor added it.
    QVERIFY(!todayList->toPlainText().contains(line));

    QString seen;
    QString stored;
    // The timer is set before the command is triggered because the editor is modal and holds
    // trigger() until it closes. The lambda runs inside the dialog's own event loop, while the
    // locals it captures by reference are still alive.
    QTimer::singleShot(0, form1(), [&] {
        auto *editor = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Without a dialog both strings stay empty, and the comparisons after trigger() report the
        // failure. A QVERIFY here would leave only the lambda.
        if (!editor)
            return;
        seen = editor->objectName();
        // The suffix makes the later name comparison fail with the reason visible in its output.
        if (editor->parentWidget() != form1())
            seen += QStringLiteral(" (not owned by the main window)");
        QTest::mouseClick(editor->findChild<QRadioButton *>(QStringLiteral("RadioButton1")),
                          Qt::LeftButton);
        // Only digits are typed, day and month in two places each: 5 March gives "05031990".
        typeInto(editor->findChild<QLineEdit *>(QStringLiteral("MaskEdit2")),
                 today.toString(QStringLiteral("ddMM")) + QStringLiteral("1990"));
        typeInto(editor->findChild<QPlainTextEdit *>(QStringLiteral("Memo1")),
                 QStringLiteral("Свадьба Ивановых"));
        QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("Button1")),
                          Qt::LeftButton);
        // This shows only that the steps above were reached; the check of the holidays page proves
        // that the record arrived.
        stored = QStringLiteral("added");
        // Closing the editor ends its modal loop and lets trigger() return.
        editor->close();
    });
    form1()->pluginMenu->actions().first()->trigger();

    QCOMPARE(seen, QStringLiteral("Formss"));
    QCOMPARE(stored, QStringLiteral("added"));
    QVERIFY(!QApplication::activeModalWidget());
    // The holidays page shows the new record at once.
    QVERIFY2(todayList->toPlainText().contains(line), qPrintable(todayList->toPlainText()));
    QCOMPARE(run.messages.all(), QStringList());
}

void TestPluginSite::missingAquariumDatabaseKeepsTheCalculator()
{
    ProgramFolder folder;
    // The aquarium database is the one left out of the default four, while the plug-in is still
    // copied.
    copyDemo(folder, {QStringLiteral("aquarium.so")},
             {QLatin1String(RecipesModule::fileName), QLatin1String(HouseplantsModule::fileName),
              QLatin1String(CalendarModule::fileName)});
    Run run;
    QVERIFY(run.start(folder.path()));
    // The designed items go with the database; the calculator needs none.
    QCOMPARE(form1()->CategoryButtons1->categoryCaption(MainWindow::Aquarium),
             QStringLiteral("Аква... НЕТ БАЗЫ"));
    QCOMPARE(itemsOf(MainWindow::Aquarium), QStringList{QStringLiteral("[+] Расчет аквариума")});
    clickItem(MainWindow::Aquarium, 0);
    // The calculator keeps page 8 although the designed items are gone, so a missing database does
    // not shift the page numbers.
    QCOMPARE(form1()->PageControl1->currentIndex(), 8);
}

// The class is declared in this .cpp file, so its moc output has to be included at the end, after
// the declaration.
QTEST_MAIN(TestPluginSite)
#include "tst_pluginsite.moc"
