// The settings window's tabs "выгрузка" and "загрузка" in the running
// program, driven by control name: the export with the check boxes, the
// import with its counters, status lines and the group-box caption, the
// pages turned to and read again, download mode, errors, and a second run
// refused while one runs.

#include "tests/maintenance/settingstabs.h"

#include "catalogues/recipespage.h"
#include "controls/datasetgrid.h"
#include "controls/keyedcombobox.h"
#include "maintenance/exchangepages.h"

#include "maintenance/exchange.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <QPushButton>
#include <QTabWidget>

using namespace AppFixture;
using namespace SettingsTabs;

namespace {

// Two recipes of another installation, one of a cuisine this one lacks.
QString recipesExchange(const QString &path, const QString &password = Fixture::kitchenPassword)
{
    // The numbers are the exchange file's own. Recipe 11 uses 300 of ingredient 10 and recipe 12
    // uses 200 of ingredient 9, both in unit 3. The counts expected by the import tests follow
    // from these rows, so a row added here changes them.
    return Fixture::make(
        Schema::Database::Kitchen, path, password,
        {"insert into str values (5, 'Узбекская'), (6, 'Русская')",
         "insert into tipbluda values (7, 'Супы')", "insert into izm values (3, 'г')",
         "insert into ingr (ingr, naz, cena) values (9, 'Капуста', 27), (10, 'Рис', 330)",
         "insert into recept (recept, naz, strana, tipbluda, data) values (11, 'Плов', 5, 7, "
         "'2020-01-01'), (12, 'Щи кислые', 6, 7, '2020-01-01')",
         "insert into sostav (recept, ingr, kolvo, izm) values (11, 10, 300, 3), (12, 9, 200, "
         "3)"});
}

} // namespace

// A test prepares its files, calls start(), sets the answers for the file dialogs, presses buttons
// by control name and reads labels, message lists and database files. init() and cleanup() give
// each test a folder of its own, so rows imported by one test never count in the next.
class TestExchangePages : public QObject
{
    Q_OBJECT

    ProgramFolder *m_folder = nullptr;
    // Null until start() runs. cleanup() deletes it either way, since deleting a null pointer does
    // nothing.
    Program *m_program = nullptr;
    // One entry is added per dialog shown, so the size tells how often a dialog came up and an
    // empty list proves that none did.
    QStringList m_opened, m_saved; // filters the dialogs were shown with
    // What the replaced dialogs return. An empty string stands for a cancelled dialog.
    QString m_openAnswer, m_saveAnswer;

    // The values go into the settings file before the program is created, so anything a test wants
    // in the settings has to be passed here. Files those values point to are prepared before the
    // call.
    void start(const QMap<QString, QString> &values = {})
    {
        m_folder->writeSettings(values);
        m_program = new Program;
        QVERIFY(m_program->start(m_folder->path()));
        // Starting from the recipes page makes the later checks of the current page meaningful: an
        // import that ends on another page must have turned to it.
        Kovri::app().Form1->openPage(MainWindow::AllRecipes);
        ExchangePages *pages = settings()->exchangePages();
        // The lambda reads m_openAnswer when the dialog would be shown, not now, so a test may set
        // or change the answer after start().
        pages->setOpenChooser([this](QWidget *, const QString &filter) {
            m_opened << filter;
            return m_openAnswer;
        });
        pages->setSaveChooser([this](QWidget *, const QString &filter) {
            m_saved << filter;
            return m_saveAnswer;
        });
        settings()->setStartTab(12);
        settings()->show();
        QVERIFY(QTest::qWaitForWindowExposed(settings()));
        // Messages from starting up are dropped, so the tests can compare the whole lists with
        // what their own actions caused.
        m_program->messages.clear();
    }

    // Two recipes of the program folder changed today, of two cuisines.
    void changeTwoRecipesToday()
    {
        // A second connection writes to the program's database file by its path, beside the
        // running program, because the tests call this after start().
        Connection c("edit");
        c.setFileName(m_folder->file(QLatin1String(RecipesModule::fileName)));
        c.setPassword(Fixture::kitchenPassword);
        c.open();
        // Today's date is what the export tests build on: packedExportLoadsAgain() gets exactly
        // these two recipes back, and exportWritesTheChosenCuisine() only the one of the chosen
        // cuisine.
        c.exec("update recept set data = :d where recept in (1, 2)", {{"d", QDate::currentDate()}});
    }

private slots:
    // Default-constructed QLocale objects now follow Russian rules, whatever the machine running
    // the tests is set to.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void init()
    {
        m_folder = new ProgramFolder;
        m_folder->makeDatabases(Kitchen | Aqua | Flora | Dates);
        // Only the recorded filters are reset. One object runs all the tests, so the two dialog
        // answers keep their last values and a test that depends on one sets it itself.
        m_opened.clear();
        m_saved.clear();
    }
    void cleanup()
    {
        // The program goes before the folder whose files it works on. The pointers are nulled so
        // that a test ending before start() does not make the next cleanup() delete the same
        // program twice.
        delete m_program;
        m_program = nullptr;
        delete m_folder;
        m_folder = nullptr;
    }

    // The same file is loaded three times: the first run adds 2 recipes, the second none, and the
    // third, with renaming ticked, 2 more, which gives before + 4.
    void importTwiceShowsNoUpdates()
    {
        start();
        m_openAnswer = recipesExchange(m_folder->file("week.ktb"));
        const int before = recipeRows();
        choose(QStringLiteral("Рецепты"));
        press("Button10");
        QCOMPARE(m_opened, QStringList{"База данных |*.ktb *.zip"});
        QVERIFY2(m_program->messages.errors().isEmpty(),
                 qPrintable(m_program->messages.errors().join('\n')));
        QCOMPARE(labelText("Label23"), QStringLiteral("Загрузка завершена"));
        // Both labels keep the last thing handled. Recipe 12 comes last and its one ingredient is
        // number 9, "Капуста"; had the second label followed the ingredient numbers, it would show
        // number 10, "Рис".
        QCOMPARE(labelText("Label24"), QStringLiteral("Щи кислые"));
        QCOMPARE(labelText("Label25"), QStringLiteral("Капуста"));
        QCOMPARE(labelText("Label29"), QStringLiteral("Рецептов - 2"));
        // The file brings two cuisines, but just the one this catalogue lacks is counted.
        QCOMPARE(labelText("Label30"), QStringLiteral("Типов кухни - 1"));
        // "Супы" and "г" exist already.
        QCOMPARE(labelText("Label31"), QString());
        QCOMPARE(labelText("Label32"), QString());
        // "Капуста" is known already, so one of the two ingredients counts as new.
        QCOMPARE(labelText("Label33"), QStringLiteral("Ингредиентов - 1")); // Рис
        QCOMPARE(control<QGroupBox>("GroupBox1")->title(), QStringLiteral("Обновлено..."));
        // The bar ends at the number of recipes in the file, which is also the maximum that
        // secondRunIsRefusedWhileOneRuns() reads during a run.
        QCOMPARE(control<QProgressBar>("ProgressBar2")->value(), 2);
        // The recipe list shows the new recipes at once.
        QCOMPARE(recipeRows(), before + 2);

        press("Button10");
        QCOMPARE(control<QGroupBox>("GroupBox1")->title(), QStringLiteral("Обновлений НЕТ."));
        // A counter of zero is shown as an empty label, not as "Рецептов - 0", so the text of the
        // previous run has to be cleared.
        QCOMPARE(labelText("Label29"), QString());
        QCOMPARE(recipeRows(), before + 2);

        // Renaming: every record again, with the suffix.
        QTest::keyClick(control<QCheckBox>("CheckBox3"), Qt::Key_Space);
        press("Button10");
        QCOMPARE(labelText("Label29"), QStringLiteral("Рецептов - 2"));
        QCOMPARE(recipeRows(), before + 4);
    }

    // A record too large to take is left out; the window names it and the
    // rest of the file goes in.
    void importNamesTheRecordsLeftOut()
    {
        start();
        // zeroblob(n) is n zero bytes, hex() turns them into 2n digits, and replace() makes one
        // letter of each pair: n = 3 gives "000000" and then "яяя". With n = memoLimit + 1 the
        // text is a single character over the limit. "Плов" is the harmless neighbour that must
        // still go in.
        m_openAnswer = Fixture::make(
            Schema::Database::Kitchen, m_folder->file("huge.ktb"), Fixture::kitchenPassword,
            {QStringLiteral("insert into recept (naz, opis) values ('Плов', 'Варить'), "
                            "('Огромный', replace(hex(zeroblob(%1)), '00', 'я'))")
                 .arg(Exchange::memoLimit + 1)});
        const int before = recipeRows();
        choose(QStringLiteral("Рецепты"));
        press("Button10");
        // A record left out is reported as a message and not as an error, since the import itself
        // succeeds.
        QCOMPARE(m_program->messages.errors(), QStringList());
        const QLocale russian(QLocale::Russian);
        // The expected numbers are formatted by the Russian locale, so their digit grouping has to
        // match the window's. The second number is the real length, one more than the limit.
        QCOMPARE(m_program->messages.messages(),
                 QStringList{QStringLiteral("Не загружено записей: 1.\nЗапись «Огромный» не "
                                            "загружена: текст поля opis длиннее %1 знаков (в "
                                            "нём %2).")
                                 .arg(russian.toString(Exchange::memoLimit),
                                      russian.toString(Exchange::memoLimit + 1))});
        QCOMPARE(labelText("Label29"), QStringLiteral("Рецептов - 1"));
        QCOMPARE(recipeRows(), before + 1);
    }

    void importWithoutDatabaseOnlyFocusesSelector()
    {
        start();
        // The file is a good one, so if nothing is imported the reason can only be that no
        // database was chosen.
        m_openAnswer = recipesExchange(m_folder->file("week.ktb"));
        const int before = recipeRows();
        press("Button10");
        // The dialog still shows; nothing is imported.
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(recipeRows(), before);
        // The focus may move only after further events, hence the waiting check. An editable combo
        // box can hand the focus to its line edit, so either widget counts.
        QTRY_VERIFY(QApplication::focusWidget() == control<QComboBox>("ComboBox1") ||
                    QApplication::focusWidget() == control<QComboBox>("ComboBox1")->lineEdit());
    }

    void importOfAnotherPasswordIsRefused()
    {
        start();
        // The rows are the same as in the successful import and only the password differs, so the
        // refusal comes from the password alone.
        m_openAnswer = recipesExchange(m_folder->file("foreign.ktb"), QStringLiteral("чужой"));
        const int before = recipeRows();
        choose(QStringLiteral("Рецепты"));
        press("Button10");
        QCOMPARE(m_program->messages.errors().size(), 1);
        QVERIFY2(m_program->messages.errors().first().contains(QStringLiteral("пароль")),
                 qPrintable(m_program->messages.errors().first()));
        QCOMPARE(recipeRows(), before);
        // Neither "Обновлено..." nor "Обновлений НЕТ." appears: a refused file leaves the caption
        // untouched.
        QCOMPARE(control<QGroupBox>("GroupBox1")->title(), QStringLiteral("WinRar"));
        // The window works on afterwards.
        QVERIFY(control<QPushButton>("Button10")->isEnabled());
    }

    void aquariumImportTurnsToItsPage()
    {
        start();
        m_openAnswer = Fixture::make(
            Schema::Database::Aquarium, m_folder->file("fish.aqb"), Fixture::aquaPassword,
            {"insert into sem (sem, semm, tip) values ('Ароидные', 3, 1)",
             "insert into a (Naz, Rus, sem, Data) values ('Betta splendens', 'Петушок', 3, "
             "'2020-01-01')"});
        choose(QStringLiteral("Аква"));
        press("Button10");
        QCOMPARE(m_opened, QStringList{"База данных |*.aqb *.zip"});
        QCOMPARE(Kovri::app().Form1->PageControl1->currentIndex(), int(MainWindow::AquaPlants));
        // The counter labels change meaning with the database: Label32 counts fish here, while the
        // recipe import left it empty for a kind of record that brought nothing new.
        QCOMPARE(labelText("Label32"), QStringLiteral("Рыбок - 1"));
        // The family exists as one of plants: linked, not made again.
        QCOMPARE(labelText("Label31"), QString());
        QCOMPARE(control<QGroupBox>("GroupBox1")->title(), QStringLiteral("Обновлено..."));
    }

    void downloadModeTakesTheDownloadedFile()
    {
        start();
        QDir(m_folder->path()).mkpath("db/down");
        // The name is made of the base name given below, "upd7", and the exchange extension of the
        // chosen database, ".flb". All three must agree for the import to find the file.
        Fixture::make(Schema::Database::Flora, m_folder->file("db/down/upd7.flb"),
                      Fixture::aquaPassword,
                      {"insert into flora (rus, lat, data) values ('Фикус', 'Ficus', "
                       "'2020-01-01')"});
        // This is plain text and no real archive, so the imported plant can only come from the
        // .flb file. It is here to show that both downloads are removed afterwards.
        m_folder->writeFile("db/down/upd7.rar", "packed");
        ExchangePages *pages = settings()->exchangePages();
        pages->setDownloadMode(true);
        pages->setDownloadBaseName("upd7");
        choose(QStringLiteral("Флора"));
        press("Button10");
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(labelText("Label29"), QStringLiteral("Растений - 1"));
        QCOMPARE(Kovri::app().Form1->PageControl1->currentIndex(), int(MainWindow::Houseplants));
        QVERIFY(!QFileInfo::exists(m_folder->file("db/down/upd7.flb")));
        QVERIFY(!QFileInfo::exists(m_folder->file("db/down/upd7.rar")));
        // The houseplants leave the caption as it was.
        QCOMPARE(control<QGroupBox>("GroupBox1")->title(), QStringLiteral("WinRar"));
        pages->setDownloadMode(false);
    }

    void secondRunIsRefusedWhileOneRuns()
    {
        start();
        m_openAnswer = recipesExchange(m_folder->file("week.ktb"));
        choose(QStringLiteral("Рецепты"));
        // The lambda below writes to these locals by reference, so it has to run before the test
        // returns. ranMeanwhile proves that it did so during the import; without it the later
        // checks would say nothing about a second run.
        bool ranMeanwhile = false, buttonsOff = false;
        int maximum = -1;
        // Runs in the import's first pass over pending events.
        QTimer::singleShot(0, settings(), [&] {
            ranMeanwhile = true;
            buttonsOff = !control<QPushButton>("Button10")->isEnabled() &&
                         !control<QPushButton>("Button9")->isEnabled() &&
                         !control<QComboBox>("ComboBox1")->isEnabled();
            maximum = control<QProgressBar>("ProgressBar2")->maximum();
            // The handlers are called directly because a disabled button ignores clicks. This way
            // the refusal inside the handlers is tested, not just the disabled state.
            settings()->Button10Click();
            settings()->Button9Click();
        });
        press("Button10");
        QVERIFY(ranMeanwhile);
        QVERIFY(buttonsOff);
        QCOMPARE(maximum, 2);
        // One open dialog, the first run's, and no save dialog: the second calls were turned away
        // before asking for a file.
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_saved.isEmpty());
        QCOMPARE(labelText("Label29"), QStringLiteral("Рецептов - 2"));
        QVERIFY(control<QPushButton>("Button10")->isEnabled());
    }

    void exportWritesTheChosenCuisine()
    {
        start();
        changeTwoRecipesToday();
        m_saveAnswer = m_folder->file("today.ktb");
        choose(QStringLiteral("Аква"));
        QVERIFY(!control<QCheckBox>("CheckBox1")->isEnabled());
        choose(QStringLiteral("Рецепты"));
        auto *cuisine = control<QCheckBox>("CheckBox1");
        QVERIFY(cuisine->isEnabled());
        // Ticking the box is what enables the cuisine list checked next.
        QTest::keyClick(cuisine, Qt::Key_Space);
        auto *lookup = control<LookupComboBox>("DBLookupComboboxEh1");
        QVERIFY(lookup->isEnabled());
        // "Грузинская", chosen from the keyboard.
        lookup->setFocus();
        const int wanted = lookup->findText(QStringLiteral("Грузинская"));
        // findText() gives -1 for a missing entry, and then the loop below would never end.
        // Demanding more than 0 also rules out the first row.
        QVERIFY(wanted > 0);
        while (lookup->currentIndex() != wanted)
            QTest::keyClick(lookup, Qt::Key_Down);
        press("Button9");
        QCOMPARE(m_saved, QStringList{"База данных |*.ktb"});
        QVERIFY2(m_program->messages.errors().isEmpty(),
                 qPrintable(m_program->messages.errors().join('\n')));
        QCOMPARE(labelText("Label10"), QStringLiteral("Выгрузка завершена"));
        // No archiver in the folder the settings name: the file stays unpacked.
        const QString written = m_folder->file("today.ktb.ktb");
        // The extension is added to whatever the dialog returned, even if it is there already, so
        // the answer "today.ktb" becomes "today.ktb.ktb".
        QVERIFY(QFileInfo::exists(written));
        QVERIFY(!QFileInfo::exists(m_folder->file("today.ktb.ktchb")));
        Connection c("look");
        c.setFileName(written);
        c.setPassword(Fixture::kitchenPassword);
        c.open();
        // group_concat() joins all names with commas, so equality with one name proves that the
        // other recipe changed today was left out.
        QCOMPARE(c.scalar("select group_concat(naz) from recept").toString(),
                 QStringLiteral("Харчо"));

        // Leaving the recipes unticks and disables the boxes.
        choose(QStringLiteral("Флора"));
        QVERIFY(!cuisine->isChecked());
        QVERIFY(!cuisine->isEnabled());
        QVERIFY(!lookup->isEnabled());

        // A cancelled dialog writes nothing and keeps "Выгрузка...".
        m_saveAnswer.clear();
        // Choosing the recipes again is needed because the step before moved to another database.
        // The label then loses "Выгрузка завершена" of the first export, although the dialog is
        // cancelled.
        choose(QStringLiteral("Рецепты"));
        press("Button9");
        QCOMPARE(labelText("Label10"), QStringLiteral("Выгрузка..."));
    }

    // With the archiver there, the save dialog offers the archive it will
    // write; the open dialog lists exchange files and archives, and the
    // archive loads as the exchange file it holds.
    void packedExportLoadsAgain()
    {
        // The setting holds the archiver's folder and not the program itself, so the file name is
        // cut off the path.
        start({{"first/rar", QFileInfo(QStringLiteral(KOVRI_RAR)).absolutePath()}});
        changeTwoRecipesToday();
        m_saveAnswer = m_folder->file("today");
        choose(QStringLiteral("Рецепты"));
        press("Button9");
        QCOMPARE(m_saved, QStringList{"База данных в архиве .zip |*.zip"});
        QCOMPARE(m_program->messages.errors(), QStringList{});
        QVERIFY(QFileInfo::exists(m_folder->file("today.zip")));
        // Once packed, the plain exchange file is removed and just the archive stays.
        QVERIFY(!QFileInfo::exists(m_folder->file("today.ktb")));

        m_openAnswer = m_folder->file("today.zip");
        // The archive holds recipes of this very catalogue. Without renaming they would be
        // recognised as present and, as in the second run of importTwiceShowsNoUpdates(), nothing
        // would be added.
        QTest::keyClick(control<QCheckBox>("CheckBox3"), Qt::Key_Space); // renaming
        const int before = recipeRows();
        press("Button10");
        QCOMPARE(m_opened, QStringList{"База данных |*.ktb *.zip"});
        QCOMPARE(m_program->messages.errors(), QStringList{});
        QCOMPARE(labelText("Label29"), QStringLiteral("Рецептов - 2"));
        QCOMPARE(recipeRows(), before + 2);
        // Names that begin with a dot are hidden on Unix and are skipped by entryList() unless
        // QDir::Hidden is given. An empty list shows that unpacking left no temporary files or
        // folders behind.
        QCOMPARE(QDir(m_folder->file("db"))
                     .entryList(QStringList{".*.tmp"}, QDir::AllEntries | QDir::Hidden),
                 QStringList{});
    }

    // A packing that fails is said in the window, naming the archive; the
    // exchange file stays unpacked and the older archive as it was.
    void exportThatCannotPackSaysSo()
    {
        QDir().mkpath(m_folder->file(QStringLiteral("archiver")));
        m_folder->writeFile(QStringLiteral("archiver/rar"), "#!/bin/sh\nexit 0\n");
        // Without the execute permission the script could not be started, and the test would meet
        // a different failure.
        QFile::setPermissions(m_folder->file(QStringLiteral("archiver/rar")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_folder->writeFile(QStringLiteral("F.zip"), "an older archive");
        start({{"first/rar", m_folder->file(QStringLiteral("archiver"))}});
        m_saveAnswer = m_folder->file(QStringLiteral("F"));
        choose(QStringLiteral("Рецепты"));
        press("Button9");
        QCOMPARE(m_program->messages.messages(), QStringList{});
        QCOMPARE(m_program->messages.errors().size(), 1);
        const QString error = m_program->messages.errors().first();
        QVERIFY2(error.contains(QStringLiteral("не упакован")) && error.contains("F.zip"),
                 qPrintable(error));
        QFile zip(m_folder->file(QStringLiteral("F.zip")));
        QVERIFY(zip.open(QIODevice::ReadOnly));
        // The old archive is compared byte by byte, since its mere existence would not show that
        // it was left unchanged.
        QCOMPARE(zip.readAll(), QByteArray("an older archive"));
        QVERIFY(QFileInfo::exists(m_folder->file(QStringLiteral("F.ktb"))));
        // The failed run must also give the buttons back, as a finished one does.
        QVERIFY(control<QPushButton>("Button9")->isEnabled());
    }
};

// QTEST_MAIN creates the QApplication that the widgets need. The .moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestExchangePages)
#include "tst_exchangepages.moc"
