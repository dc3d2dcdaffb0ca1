// The settings window's tabs "копирование", "восстановление" and the command
// "упаковать базу" in the running program, driven by control name: copies,
// the list and its total, restores that every page shows, deletion, and the
// copies at start and exit.

#include "tests/maintenance/recipefiles.h"
#include "tests/maintenance/settingstabs.h"

#include "catalogues/recipespage.h"
#include "controls/datasetgrid.h"
#include "controls/inicheckbox.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTreeWidget>

using namespace AppFixture;
using namespace RecipeFiles;
using namespace SettingsTabs;

namespace {

// Clicks a node of the settings tree by its text.
void clickNode(const QString &text)
{
    // QVERIFY returns from the function it stands in, without a value, so this helper must return
    // void, and a missing node ends the helper but not the calling test.
    QTreeWidget *tree = control<QTreeWidget>("TreeView2");
    // The recursive flag is needed because findItems looks at top-level nodes alone without it,
    // and a page's node may lie under another one.
    const QList<QTreeWidgetItem *> found =
        tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    // Scroll first: visualItemRect gives the node's place in the viewport as it is now scrolled,
    // and a click on a node out of view would miss it.
    tree->scrollToItem(found.first());
    // The viewport, not the tree itself, receives the mouse events of an item view, and the
    // rectangle is in its coordinates.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(found.first()).center());
}

// Selects a copy in the list with a click on it.
void clickCopy(const QString &name)
{
    // Works as clickNode does, on a flat list. The failure text is the copy's name, so a row that
    // expects several copies tells which one was absent.
    QListWidget *list = control<QListWidget>("ListBox1");
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
}

// The texts come in the order shown, so a comparison with this list checks the sorting of the
// copies as well as their presence.
QStringList listed()
{
    QStringList names;
    QListWidget *list = control<QListWidget>("ListBox1");
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Whether the database selector (or its edit line) has the focus.
bool selectorHasFocus()
{
    // An editable combo box hands the keyboard focus to its inner line edit, so either widget
    // counts as the selector having the focus.
    QComboBox *selector = control<QComboBox>("ComboBox1");
    QWidget *focus = QApplication::focusWidget();
    return focus == selector || focus == selector->lineEdit();
}

// What a restore says, having kept the live file as today's copy of `base`.
QString restoredKeeping(const QString &base, const QString &extension)
{
    // The arguments are the first part of the copy's name and its extension. On 15 June 2026,
    // "kitchen" and "ktch" give kitchen_before-restore_2026-06-15.ktch inside the message.
    return QStringLiteral("База успешно восстановлена\nПрежняя база сохранена в копии "
                          "%1_before-restore_%2.%3: её можно восстановить так же.")
        .arg(base, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), extension);
}

// The bare file name that restoredKeeping puts into its message. The two patterns must change
// together, or the tests would look for another file than the one announced.
QString keptName(const QString &base, const QString &extension)
{
    return QStringLiteral("%1_before-restore_%2.%3")
        .arg(base, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), extension);
}

// The setting first/rar takes the folder of the archiver, while KOVRI_RAR is the path of the
// program itself, so the file name is cut off.
QString rarFolder()
{
    return QFileInfo(QStringLiteral(KOVRI_RAR)).absolutePath();
}

} // namespace

// Each row of each test gets its own folder and databases from init. A test puts copies and
// settings there first and only then starts the program, mostly through startWith, so that the
// program finds them at start. Checks look both at the controls and at the files on disk.
class TestBackupPages : public QObject
{
    Q_OBJECT

    ProgramFolder *m_folder = nullptr;
    // Null until a test starts the program, and again after cleanup.
    Program *m_program = nullptr;

    // Settings are written before the start so that the program reads them then. The page of all
    // recipes is opened for recipeRows, and the settings window has to be exposed before simulated
    // clicks can land on its controls.
    void startWith(const QMap<QString, QString> &values = {})
    {
        m_folder->writeSettings(values);
        m_program = new Program;
        QVERIFY(m_program->start(m_folder->path()));
        Kovri::app().Form1->openPage(MainWindow::AllRecipes);
        settings()->show();
        QVERIFY(QTest::qWaitForWindowExposed(settings()));
        // Whatever was said during the start is dropped, so a later messages.all() holds just what
        // the test's own actions caused.
        m_program->messages.clear();
    }
    QString live() const { return m_folder->file(QLatin1String(RecipesModule::fileName)); }
    // Gives a path and does not ask whether the file exists, so it serves for making a copy as
    // well as for reading one.
    QString copy(const QString &name) const
    {
        return m_folder->copiesFolder() + QLatin1Char('/') + name;
    }
    // Hidden files are listed too, so a temporary file left in the folder would fail a comparison.
    // Sorting by name makes the order the same on each run.
    QStringList copies() const
    {
        return QDir(m_folder->copiesFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private slots:
    // Expected texts such as "100,0" have the Russian decimal comma, so the default locale is set
    // before the first test instead of being taken from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    // Makes the recipe and aquarium databases but does not start the program, as many tests still
    // have files or settings to add.
    void init()
    {
        m_folder = new ProgramFolder;
        m_folder->makeDatabases(Kitchen | Aqua);
    }
    // Qt Test calls this after each row, failed ones included. The program goes before the folder
    // because it holds databases open there. A row that failed before creating the program deletes
    // a null pointer, which does nothing.
    void cleanup()
    {
        delete m_program;
        m_program = nullptr;
        delete m_folder;
        m_folder = nullptr;
    }

    // A copy takes the database's base name, a number and the database's own extension: the
    // recipes give kitchen_1.ktch and the aquarium all_1.mdb. Where no database is chosen the list
    // of copies is empty and the message asks for a choice.
    void makeCopyFollowsSelector_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QStringList>("messages");
        const QStringList chooseOne{
            "Не выбрана база: выберите «Рецепты», «Аква» или «Флора» в списке «Выбрать БАЗУ»"};
        QTest::newRow("Выбрать БАЗУ says so and focuses the selector")
            << "Выбрать БАЗУ" << QStringList{} << chooseOne;
        QTest::newRow("free text names no database")
            << "Рецепты и рыбки" << QStringList{} << chooseOne;
        QTest::newRow("Рецепты") << "Рецепты" << QStringList{"kitchen_1.ktch"}
                                 << QStringList{"Копия базы создана..."};
        QTest::newRow("Аква") << "Аква" << QStringList{"all_1.mdb"}
                              << QStringList{"Копия базы создана..."};
    }
    void makeCopyFollowsSelector()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, made);
        QFETCH(QStringList, messages);
        startWith();
        clickNode(QStringLiteral("Резервное копирование"));
        choose(item);
        // The focus is moved to the button first, and checked, so that finding it in the selector
        // later can only be the work of the command.
        control<QPushButton>("Button5")->setFocus();
        QVERIFY(!selectorHasFocus());
        click("Button5");
        QCOMPARE(copies(), made);
        QCOMPARE(m_program->messages.all(), messages);
        // The label has its resting text again once the command is over, whether or not a copy was
        // made.
        QCOMPARE(labelText("Label49"), QStringLiteral("..."));
        // The focus is checked for the unchosen selector alone; for the row with free text this
        // test leaves it open.
        if (made.isEmpty() && item == QLatin1String("Выбрать БАЗУ"))
            QVERIFY(selectorHasFocus());
    }

    // With packing on, the copies folder holds the archive and nothing else, so the plain copy
    // that was packed must be gone. The check box is looked at first to show that the setting
    // copy/pack reached the page.
    void makeCopyPacked()
    {
        startWith({{"copy/pack", "1"}, {"first/rar", rarFolder()}});
        clickNode(QStringLiteral("Резервное копирование"));
        QVERIFY(control<IniCheckBox>("IniCheckBox3")->isChecked());
        choose(QStringLiteral("Рецепты"));
        click("Button5");
        QCOMPARE(copies(), QStringList{"kitchen_1.rar"});
        QCOMPARE(m_program->messages.all(), QStringList{"Копия базы создана..."});
        // The window has to take input again after the packing.
        QVERIFY(settings()->isEnabled());
    }

    void copiesAtStartAndExit_data()
    {
        QTest::addColumn<QString>("chosen"); // during the run; empty: none
        QTest::addColumn<QStringList>("made");
        QTest::newRow("nothing chosen: no copy at start or exit") << QString() << QStringList{};
        QTest::newRow("Аква chosen during the run: a copy at exit")
            << QStringLiteral("Аква") << QStringList{"all_1.mdb"};
    }
    // Starts the program by itself instead of through startWith, which would open the settings
    // window and clear the messages this test wants to see from the start.
    void copiesAtStartAndExit()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, made);
        m_folder->writeSettings({{"run/copydo", "1"}, {"close/copyposle", "1"}});
        m_program = new Program;
        QVERIFY(m_program->start(m_folder->path()));
        // Both settings are on, yet no database is chosen at start, so there is neither a copy nor
        // a message.
        QCOMPARE(copies(), QStringList{});
        QCOMPARE(m_program->messages.all(), QStringList{});
        if (!chosen.isEmpty()) {
            settings()->show();
            QVERIFY(QTest::qWaitForWindowExposed(settings()));
            choose(chosen);
            settings()->close();
        }
        // Closing the main window sets off the copy at exit. It is finished when close() returns,
        // as the folder is compared on the next line.
        Kovri::app().Form1->close();
        QCOMPARE(copies(), made);
        QCOMPARE(m_program->messages.all(),
                 made.isEmpty() ? QStringList{} : QStringList{"Копия базы создана..."});
    }

    // The byte counts are cut to whole numbers: 99.96 MB is 104815656 bytes and 100.06 MB is
    // 104920514. The limit set in the test is 100 MB, so the two rows lie on either side of it and
    // each rounds to one decimal.
    void restoreTabTotal_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("over");
        QTest::newRow("99.96 MB shows as 100,0, not over 100")
            << qint64(99.96 * 1024 * 1024) << "100,0" << false;
        QTest::newRow("100.06 MB shows as 100,1, over 100")
            << qint64(100.06 * 1024 * 1024) << "100,1" << true;
    }
    void restoreTabTotal()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, shown);
        QFETCH(bool, over);
        // The three copies add up to exactly the row's size: bytes - 3072, then 1024 and 2048. The
        // text file of 1 MB is no copy; if it were counted, the first row would show 101,0 instead
        // of 100,0.
        m_folder->makeSizedFile(QStringLiteral("copies/kitchen_1.ktch"), bytes - 3 * 1024);
        m_folder->makeSizedFile(QStringLiteral("copies/all_1.rar"), 1024);
        m_folder->makeSizedFile(QStringLiteral("copies/flora_1.mdb"), 2048);
        m_folder->makeSizedFile(QStringLiteral("copies/notes.txt"), 1024 * 1024);
        startWith({{"repack/maxmb", "100"}});
        clickNode(QStringLiteral("Восстановление"));
        QCOMPARE(settings()->pages()->currentIndex(), 11);
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE(listed(), (QStringList{"all_1.rar", "flora_1.mdb", "kitchen_1.ktch"}));
        QCOMPARE(labelText("Label17"), shown);
        // Going over the limit shows in two places, the red colour of the total and the second
        // panel of the status bar; below it the text is black and the panel empty.
        QCOMPARE(control<QLabel>("Label17")->palette().color(QPalette::WindowText),
                 over ? QColor(255, 0, 0) : QColor(0, 0, 0));
        QCOMPARE(Kovri::app().Form1->StatusBar1->panelText(1),
                 over ? QStringLiteral("Превышен размер копий") : QString());
    }

    // A time of exactly midnight is left out of the text, so the second row expects the date
    // alone.
    void selectingShowsDate_data()
    {
        QTest::addColumn<QDateTime>("written");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date and time")
            << QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)) << "05.03.2026 14:07:09";
        QTest::newRow("midnight: date only")
            << QDateTime(QDate(2026, 11, 20), QTime(0, 0)) << "20.11.2026";
    }
    void selectingShowsDate()
    {
        QFETCH(QDateTime, written);
        QFETCH(QString, shown);
        m_folder->writeFile(QStringLiteral("copies/kitchen_1.ktch"), "copy");
        QFile f(copy(QStringLiteral("kitchen_1.ktch")));
        // The time stamp can be set only on an open file, and the file is closed again before the
        // program starts and reads it.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(written, QFileDevice::FileModificationTime));
        f.close();
        startWith();
        clickNode(QStringLiteral("Восстановление"));
        clickCopy(QStringLiteral("kitchen_1.ktch"));
        QCOMPARE(labelText("Label18"), shown);
    }

    // First the command with nothing selected: it puts a note in the label, deletes nothing and
    // opens no message. Then a real deletion, which has to clear that note, shorten the list and
    // stay on the same page.
    void deleting()
    {
        m_folder->writeFile(QStringLiteral("copies/kitchen_1.ktch"), "one");
        m_folder->writeFile(QStringLiteral("copies/kitchen_2.rar"), "two");
        startWith();
        clickNode(QStringLiteral("Восстановление"));
        click("Button8");
        QCOMPARE(labelText("Label12"), QStringLiteral("файл не выбран"));
        QCOMPARE(listed(), (QStringList{"kitchen_1.ktch", "kitchen_2.rar"}));
        QCOMPARE(copies(), (QStringList{"kitchen_1.ktch", "kitchen_2.rar"}));
        QCOMPARE(m_program->messages.all(), QStringList{});

        clickCopy(QStringLiteral("kitchen_2.rar"));
        click("Button8");
        QCOMPARE(m_program->messages.all(), QStringList{"Удаление успешно"});
        QCOMPARE(copies(), QStringList{"kitchen_1.ktch"});
        QCOMPARE(listed(), QStringList{"kitchen_1.ktch"});
        QCOMPARE(labelText("Label12"), QString());
        QCOMPARE(settings()->pages()->currentIndex(), 11);
    }

    // The copy gets one recipe more than the live file, so the row count tells which of them is
    // open: 5 before the restore, 6 after it, and 5 again once the kept file is restored.
    void restorePlainShowsOnTheRecipePages()
    {
        QVERIFY(QFile::copy(live(), copy(QStringLiteral("kitchen_1.ktch"))));
        addRecipe(copy(QStringLiteral("kitchen_1.ktch")), QStringLiteral("Борщ из копии"));
        startWith();
        QCOMPARE(recipeRows(), 5);
        clickNode(QStringLiteral("Восстановление"));
        clickCopy(QStringLiteral("kitchen_1.ktch"));
        click("Button7");
        QCOMPARE(m_program->messages.all(), QStringList{restoredKeeping("kitchen", "ktch")});
        // Nothing was chosen in the selector by the test; the restore sets it to the database that
        // the copy belongs to.
        QCOMPARE(control<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Рецепты"));
        QCOMPARE(bytesOf(live()), bytesOf(copy(QStringLiteral("kitchen_1.ktch"))));
        RecipesModule *kitchen = Kovri::app().DataModule1;
        // The restore replaces the file under the connection, so each of these datasets has to be
        // open again afterwards, or the pages that show it would stay blank.
        for (Dataset *d :
             {kitchen->tipblud, kitchen->tipingr, kitchen->tipkuh, kitchen->ingr, kitchen->izm,
              kitchen->sost, kitchen->recept, kitchen->Qpic, kitchen->pics})
            QVERIFY2(d->isOpen(), qPrintable(d->objectName()));
        QCOMPARE(recipeRows(), 6);
        QVERIFY(kitchen->recept->locate(QStringLiteral("naz"), QStringLiteral("Борщ из копии")));

        // The wrong choice undone: the former file is listed at once and restores.
        QCOMPARE(listed(), (QStringList{"kitchen_1.ktch", keptName("kitchen", "ktch")}));
        // The first restore's message is dropped so that the check below sees errors of the second
        // one only.
        m_program->messages.clear();
        clickCopy(keptName("kitchen", "ktch"));
        click("Button7");
        QCOMPARE(m_program->messages.errors(), QStringList{});
        QCOMPARE(recipeRows(), 5);
        QVERIFY(!kitchen->recept->locate(QStringLiteral("naz"), QStringLiteral("Борщ из копии")));
    }

    // The name allergy.mdb begins with the base name "all" and has the aquarium's extension, which
    // is enough for it to restore as the aquarium. The former file is still kept under the base
    // name, as all_before-restore_ with the date.
    void restoreAllergyAsAquarium()
    {
        Fixture::make(Schema::Database::Aquarium, copy(QStringLiteral("allergy.mdb")),
                      Fixture::aquaPassword,
                      {"insert into a (Naz, Rus) values ('Betta splendens', 'Петушок')"});
        startWith();
        // The count drops from fishCount to the single fish of the copy, which shows that the open
        // dataset reads the new file.
        QCOMPARE(Kovri::app().DataM->a->recordCount(), fishCount);
        clickNode(QStringLiteral("Восстановление"));
        clickCopy(QStringLiteral("allergy.mdb"));
        click("Button7");
        QCOMPARE(m_program->messages.all(), QStringList{restoredKeeping("all", "mdb")});
        QCOMPARE(control<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Аква"));
        QCOMPARE(Kovri::app().DataM->a->recordCount(), 1);
        QCOMPARE(Kovri::app().DataM->a->text(QStringLiteral("Rus")), QStringLiteral("Петушок"));
    }

    // In the first name the capital K keeps it from matching any database. The second begins as a
    // recipe copy does but has the aquarium's extension: the connection is closed and opened, and
    // the file stays the same.
    void restoreNothingOrReconnectOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("reconnects");
        QTest::newRow("Kitchen_1.ktch restores nothing") << "Kitchen_1.ktch" << false;
        QTest::newRow("kitchen_1.mdb disconnects and reconnects only") << "kitchen_1.mdb" << true;
    }
    void restoreNothingOrReconnectOnly()
    {
        QFETCH(QString, name);
        QFETCH(bool, reconnects);
        // The copy is a valid recipe database in both rows, so the outcome depends on its name and
        // not on its contents.
        Fixture::make(Schema::Database::Kitchen, copy(name), Fixture::kitchenPassword);
        const QByteArray before = bytesOf(live());
        startWith();
        RecipesModule *kitchen = Kovri::app().DataModule1;
        // The spies are made after the start, so the opening at start is not counted: one close
        // and one opening belong to the reconnecting row.
        QSignalSpy closing(kitchen->kitchen, &Connection::aboutToClose);
        QSignalSpy reopened(kitchen->recept, &Dataset::opened);
        clickNode(QStringLiteral("Восстановление"));
        clickCopy(name);
        click("Button7");
        QCOMPARE(m_program->messages.all(), QStringList{});
        QCOMPARE(bytesOf(live()), before);
        QCOMPARE(closing.count(), reconnects ? 1 : 0);
        QCOMPARE(reopened.count(), reconnects ? 1 : 0);
        QVERIFY(kitchen->kitchen->isOpen() && kitchen->recept->isOpen());
        QCOMPARE(control<QComboBox>("ComboBox1")->currentText(),
                 reconnects ? QStringLiteral("Рецепты") : QStringLiteral("Выбрать БАЗУ"));
        QCOMPARE(recipeRows(), 5);
    }

    void restorePacked()
    {
        startWith({{"copy/pack", "1"}, {"first/rar", rarFolder()}});
        choose(QStringLiteral("Рецепты"));
        click("Button5");
        QCOMPARE(copies(), QStringList{"kitchen_1.rar"});
        // This recipe is in the live file but not in the archive, so a count of 5 afterwards shows
        // that the archived state came back.
        addRecipe(live(), QStringLiteral("После копии"));
        m_program->messages.clear();
        clickNode(QStringLiteral("Восстановление"));
        clickCopy(QStringLiteral("kitchen_1.rar"));
        click("Button7");
        QCOMPARE(m_program->messages.all(), QStringList{restoredKeeping("kitchen", "rar")});
        QCOMPARE(labelText("Label50"), QStringLiteral("..."));
        QCOMPARE(Kovri::app().DataModule1->recept->recordCount(), 5);
        // With packing on, the former live file is kept as an archive too, hence the extension rar
        // in its name.
        QCOMPARE(copies(), (QStringList{"kitchen_1.rar", keptName("kitchen", "rar")}));
        QVERIFY(settings()->isEnabled());
    }

    void restoreDamagedCopy_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated file") << "truncated";
        QTest::newRow("random bytes") << "random";
        QTest::newRow("another password") << "password";
    }
    // Each kind of damage must end the same way: one error naming the copy, no other message, the
    // live file unchanged to the byte and open again with its 5 recipes.
    void restoreDamagedCopy()
    {
        QFETCH(QString, damage);
        const QString name = QStringLiteral("kitchen_1.ktch");
        if (damage == QLatin1String("truncated")) {
            m_folder->writeFile(QStringLiteral("copies/") + name, bytesOf(live()).left(9000));
        } else if (damage == QLatin1String("random")) {
            QByteArray noise(40000, Qt::Uninitialized);
            // A fixed seed gives the same noise on each run, so a failure can be repeated.
            QRandomGenerator random(3);
            for (char &c : noise)
                c = char(random.bounded(256));
            m_folder->writeFile(QStringLiteral("copies/") + name, noise);
        } else {
            // A sound database of the right layout; the password is all that differs.
            Fixture::make(Schema::Database::Kitchen, copy(name), QStringLiteral("чужой"));
        }
        const QByteArray before = bytesOf(live());
        startWith();
        clickNode(QStringLiteral("Восстановление"));
        clickCopy(name);
        click("Button7");
        QCOMPARE(m_program->messages.messages(), QStringList{});
        QCOMPARE(m_program->messages.errors().size(), 1);
        QVERIFY2(m_program->messages.errors().first().contains(name),
                 qPrintable(m_program->messages.errors().first()));
        QCOMPARE(bytesOf(live()), before);
        QVERIFY(Kovri::app().DataModule1->recept->isOpen());
        QCOMPARE(recipeRows(), 5);
    }

    // The messages column serves for the number of messages and for whether there is one at all;
    // the full text with its sizes is put together in the test.
    void compaction_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("Выбрать БАЗУ only focuses the selector") << "Выбрать БАЗУ" << QStringList{};
        QTest::newRow("Рецепты") << "Рецепты" << QStringList{"готово"};
        QTest::newRow("Аква") << "Аква" << QStringList{"готово"};
    }
    void compaction()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, messages);
        const QString packName = item == QStringLiteral("Аква")
                                     ? QStringLiteral("db/all_pack.mdb")
                                     : QStringLiteral("db/kitchen_pack.ktch");
        const QString pack = m_folder->file(packName);
        // A file is already lying under the name the packing uses. It must not stop the command,
        // and it has to be gone after a successful one.
        m_folder->writeFile(packName, "left over");
        startWith();
        clickNode(QStringLiteral("Работа с базой"));
        choose(item);
        control<QPushButton>("Button6")->setFocus();
        QVERIFY(!selectorHasFocus());
        const QString liveFile =
            item == QStringLiteral("Аква") ? m_folder->file(QStringLiteral("db/all.mdb")) : live();
        // Taken before the command, since the message names the size before and after and the live
        // file is replaced in between.
        const qint64 before = QFileInfo(liveFile).size();
        click("Button6");
        QCOMPARE(m_program->messages.all().size(), messages.size());
        if (!messages.isEmpty()) {
            // The database and the sizes before and after, in the program's
            // number format.
            const QLocale ru(QLocale::Russian, QLocale::Russia);
            // One decimal with a comma, in units of 1024 bytes: 49152 bytes give "48,0 КБ".
            auto kb = [&ru](qint64 bytes) {
                return ru.toString(double(bytes) / 1024, 'f', 1) + QStringLiteral(" КБ");
            };
            QCOMPARE(m_program->messages.all().first(),
                     QStringLiteral("готово\nБаза «%1» (%2) сжата: было %3, стало %4.")
                         .arg(item,
                              item == QStringLiteral("Аква") ? QStringLiteral("db/all.mdb")
                                                             : QStringLiteral("db/kitchen.ktch"),
                              kb(before), kb(QFileInfo(liveFile).size())));
        }
        RecipesModule *kitchen = Kovri::app().DataModule1;
        QVERIFY(kitchen->kitchen->isOpen() && kitchen->recept->isOpen() && kitchen->pics->isOpen());
        QCOMPARE(recipeRows(), 5);
        if (messages.isEmpty()) {
            QVERIFY(selectorHasFocus());
        } else {
            QVERIFY(!QFileInfo::exists(pack));
        }
    }
};

// QTEST_MAIN makes a QApplication, which widgets need. The moc file is included below because a
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestBackupPages)
#include "tst_backuppages.moc"
