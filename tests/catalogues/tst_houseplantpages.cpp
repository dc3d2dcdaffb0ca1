// The houseplant pages as the user drives them: the filter on both pages,
// the varieties with their photos and notes, the species, variety and family
// dialogs, the care tips edited in place and the status-bar count.

#include "tests/app/programfolder.h"
#include "tests/app/undooffer.h"
#include "tests/catalogues/pagealone.h"
#include "tests/support/menus.h"

#include "catalogues/houseplantdialog.h"
#include "catalogues/houseplantfamilieswindow.h"
#include "catalogues/houseplantpages.h"
#include "catalogues/recipespage.h"
#include "catalogues/varietydialog.h"
#include "controls/datasetgrid.h"
#include "controls/keyedcombobox.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Kovri;

using namespace AppFixture;

namespace {

// Drives the houseplant pages through clicks, keys and menu commands, and compares what the
// datasets, the widgets and the database file then hold. init() picks one of two set-ups by the
// name of the running test: the two pages alone over a module of their own, or the whole program
// started on a folder of fixture files. The tests reach either one through pages() and module(),
// which look at two file-level pointers on every call, so those must be set together and cleared
// before their objects go. cleanup() takes down whichever set-up was made, so every data row
// starts from a fresh file.
const QString demoPath = QStringLiteral(KOVRI_PROGRAM_DIR) + QLatin1Char('/');
// The stamp writeFixture() gives to its four species. A test that reads it back through stampOf()
// shows that nothing has stamped the species since, so the date here and the one in the fixture's
// SQL must stay equal.
const QString oldStamp = QStringLiteral("2020-01-01");

// Encodes a plain 40 by 30 picture in memory. The format is named because a buffer has no file
// suffix to tell it by. The bytes begin with FF D8, which the undo test looks for in the hex text
// of the stored photo.
QByteArray jpeg(const QColor &colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

MainWindow *form1()
{
    return Run::form1();
}

// The pages built alone, while a test runs on them rather than on the program.
HouseplantPages *alonePages = nullptr;
// Neither pointer owns anything: both point into what the test class holds in m_alone and
// m_alonePages. stopAlone() nulls them before it frees those.
HouseplantsModule *aloneModule = nullptr;

// Asked anew at each use instead of being kept, because two tests replace the Run, and the pages
// with it, in the middle of the test.
HouseplantPages *pages()
{
    return alonePages ? alonePages : form1()->floraPages;
}

// Has to choose the same side as pages(). With one of the two pointers set and the other null, a
// test would click on one set of pages and check the data of another.
HouseplantsModule *module()
{
    return aloneModule ? aloneModule : Kovri::app().dataf;
}

// Reads by row index and does not call anything that moves the current record, so a test can check
// a whole list without changing which species or variety is shown. A null comes out as an empty
// string.
QStringList column(Dataset *d, const char *field)
{
    QStringList values;
    for (int i = 0; i < d->recordCount(); ++i)
        values << d->valueAt(i, QLatin1String(field)).toString();
    return values;
}

// Finds a menu command by its captions. For "Фильтр/Показать" the first turn finds "Фильтр" and
// steps into its submenu, and the second finds "Показать" and returns it. Captions must match to
// the letter, dots included, and every part before the last must have a submenu.
QAction *command(QMenu *menu, const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    for (int i = 0; i < parts.size(); ++i) {
        QAction *found = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == parts[i])
                found = a;
        // A caption that is not there ends the whole test program, not just the current test, and
        // the message names the path asked for.
        if (!found)
            qFatal("no command %s", qPrintable(path));
        if (i + 1 == parts.size())
            return found;
        menu = found->menu();
    }
    // Not reached: split() gives at least one part even for an empty path, so the loop either
    // returns the last part's action or aborts.
    return nullptr;
}

// Runs `inside` once the dialog shows modally, then closes it if it is still open;
// returns whether it was still open.
bool whileModal(QDialog *dialog, const std::function<void()> &inside,
                const std::function<void()> &open)
{
    // Taken before reject(), so it tells what the dialog's own button did: false after a save that
    // closed the dialog, true after a refusal that kept it open.
    bool stillOpen = false;
    // The timer is set before open() because open() blocks in the dialog's own event loop, and
    // that loop is what fires it. The lambda borrows `inside` and `stillOpen` by reference, so
    // open() must not return before it has run. A QCOMPARE that fails inside `inside` leaves just
    // that function, so the dialog is still closed and the test does not hang.
    QTimer::singleShot(0, dialog, [&] {
        inside();
        stillOpen = dialog->isVisible();
        if (stillOpen)
            dialog->reject();
    });
    open();
    return stillOpen;
}

} // namespace

// Holds one set-up at a time: m_folder with m_run for the program, or m_alone with m_alonePages
// for the pages alone. The pair not in use stays null, so a test running on the pages alone has no
// m_run to ask for messages and no main window.
class TestHouseplantPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Declared after m_folder so that it is destroyed first: the program works on the files in
    // that folder. cleanup() keeps the same order by hand.
    std::unique_ptr<Run> m_run;
    // Declared before m_alonePages because the pages are built on a pointer to the module in here,
    // which therefore has to outlive them.
    std::unique_ptr<PageAlone<HouseplantsModule>> m_alone;
    std::unique_ptr<HouseplantPages> m_alonePages;
    QString m_jpegFile;
    // Written in the same ISO form that stampOf() returns, so the two compare as plain strings. Qt
    // Test uses one object for all test functions, so this is read once for the whole run.
    QString m_today = QDate::currentDate().toString(Qt::ISODate);

    // Families, four species and three varieties (a JPEG photo, none, a
    // bitmap), every stamp of 2020; a JPEG file beside them in pics/.
    void writeFixture(const QString &floraFile, const QString &jpegFile)
    {
        // The stored photo is green and the one on disk red, so their bytes differ and a test can
        // tell a newly chosen photo from the old one. Hex is what SQLite's X'...' blob literal
        // takes.
        const QString photo = QString::fromLatin1(jpeg(Qt::green).toHex());
        // The keys are written out because tests ask for species 1 and its varieties 1 and 2 by
        // number. Family 2 has a single species and family 1 has three, which the filter rows
        // count on. Species 3 and 4 have no varieties. The note of variety 1 is an empty string,
        // while the photo of variety 2 is null.
        Fixture::make(Schema::Database::Flora, floraFile, Fixture::aquaPassword,
                      {"insert into sem (sem, naz, memo) values (1, 'Ароидные', 'Травы тропиков'), "
                       "(2, 'Кактусовые', 'Суккуленты')",
                       "insert into flora (flora, rus, lat, sem, Temp, data) values "
                       "(1, 'Спатифиллум', 'Spathiphyllum', 1, '18-25', '2020-01-01'), "
                       "(2, 'Антуриум', 'Anthurium', 1, '20-25', '2020-01-01'), "
                       "(3, 'Маммиллярия', 'Mammillaria', 2, '10-15', '2020-01-01'), "
                       "(4, 'Монстера', 'Monstera deliciosa', 1, '18-25', '2020-01-01')",
                       "insert into pic (kod, flora, naz, memo, pic) values "
                       "(1, 1, 'Сенсейшн', '', X'" +
                           photo +
                           "'), "
                           "(2, 1, 'Домино', 'Пёстрые листья', null), "
                           "(3, 2, 'Битый', '', X'424D0000')"});
        m_jpegFile = jpegFile;
        // QFile::open() creates a file but not its folder, so pics/ is made first.
        QDir().mkpath(QFileInfo(jpegFile).path());
        QFile f(m_jpegFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jpeg(Qt::red));
        // Closed at once so that the bytes are on disk before a test has the program read the
        // file.
        f.close();
    }

    // Starts the program on a new folder. The settings and databases are written first because
    // start() is given that folder's path. Flora is left out of makeDatabases() as writeFixture()
    // makes that file itself, with its own rows. The final first() gives every test the same
    // starting species, Маммиллярия.
    void startOnFixture()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->writeSettings();
        m_folder->makeDatabases(Kitchen | Aqua | Dates);
        writeFixture(m_folder->file(QLatin1String(HouseplantsModule::fileName)),
                     m_folder->file(QStringLiteral("pics/leaf.jpg")));
        m_run = std::make_unique<Run>();
        QVERIFY(m_run->start(m_folder->path(), {}, 2));
        QVERIFY(pages());
        module()->flora->first();
    }

    // The two pages over a module of their own: built first and the file
    // opened after, as the program does.
    void startAlone()
    {
        m_alone = std::make_unique<PageAlone<HouseplantsModule>>();
        writeFixture(m_alone->file(), m_alone->folder() + QStringLiteral("pics/leaf.jpg"));
        m_alonePages = std::make_unique<HouseplantPages>(&m_alone->module, m_alone->host);
        // Both pointers are set before the file is opened, so from here on module() and pages()
        // already mean these objects; the check two lines after the opening relies on it.
        alonePages = m_alonePages.get();
        aloneModule = &m_alone->module;
        m_alone->open(Fixture::aquaPassword);
        QVERIFY(module()->flora->isOpen());
        module()->flora->first();
    }

    // Runs after every test, also those on the program, where the pointers are already null and
    // the resets do nothing. The order matters in the other case: pointers first, then the two
    // sheets, then the pages object, and last the module it was built on.
    void stopAlone()
    {
        alonePages = nullptr;
        aloneModule = nullptr;
        if (m_alonePages) {
            // The page widgets have no parent here; the module outlives them.
            delete m_alonePages->TabSheet3;
            delete m_alonePages->TabSheet4;
        }
        m_alonePages.reset();
        m_alone.reset();
    }

    // The species with that Russian name becomes current.
    void go(const QString &rus) { QVERIFY(module()->flora->locate(QStringLiteral("rus"), rus)); }

    // Asks the file through a dataset of its own, so neither the current species nor an unfinished
    // edit in module()->flora is touched. An edit not yet posted does not show here, which
    // careTipsEditedInPlace() uses to prove that typing alone stores nothing.
    QString stampOf(const QString &rus)
    {
        Dataset check(QStringLiteral("check"), module()->ADO);
        check.setSql(QStringLiteral("select data from flora where rus = :r"));
        check.setParam(QStringLiteral("r"), rus);
        check.open();
        return check.value(QStringLiteral("data")).toDate().toString(Qt::ISODate);
    }

    // What the file holds of a species and of its varieties, row by row,
    // the keys, the stamp and the photos included.
    QString speciesInFile(int key)
    {
        // In SQL a single null makes a whole || chain null, so the temperature and the stamp are
        // replaced by '-' when missing. Species 1 reads
        // "1|Спатифиллум|Spathiphyllum|1|18-25|2020-01-01". A species that is not in the file
        // gives an empty string, which is how the undo test sees that it is gone.
        return module()
            ->ADO
            ->scalar(QStringLiteral("select flora || '|' || rus || '|' || lat || '|' || sem || '|' "
                                    "|| coalesce(Temp, '-') || '|' || coalesce(data, '-') from "
                                    "flora where flora = :k"),
                     {{QStringLiteral("k"), key}})
            .toString();
    }

    // The rows are put in key order by the inner select and joined with blanks by the outer one.
    // hex() of a null is an empty string in SQLite, hence nullif() before coalesce(): a missing
    // and a zero-length photo both read '-'. An empty note stays empty while a null one reads '-',
    // so variety 1 begins "1:Сенсейшн::" and variety 2 is "2:Домино:Пёстрые листья:-". A species
    // without varieties gives an empty string.
    QString varietiesInFile(int species)
    {
        return module()
            ->ADO
            ->scalar(QStringLiteral(
                         "select group_concat(r, ' ') from (select kod || ':' || naz "
                         "|| ':' || coalesce(memo, '-') || ':' || coalesce(nullif(hex(pic), ''), "
                         "'-') as r from pic where flora = :k order by kod)"),
                     {{QStringLiteral("k"), species}})
            .toString();
    }

    // Returns the first row holding the value, or -1. The callers turn the result into a grid row,
    // so the value they ask for must be in the list.
    static int rowOf(Dataset *d, const char *field, const QVariant &value)
    {
        for (int i = 0; i < d->recordCount(); ++i)
            if (d->valueAt(i, QLatin1String(field)) == value)
                return i;
        return -1;
    }

private slots:
    void init()
    {
        // A page's own behaviour (filter, care boxes) is tested on the pages
        // built alone. The rest stay on the program: they use its record
        // dialogs and families window, its status bar, undo offer, colour
        // settings and page switching, or restart it on another folder.
        static const QSet<QByteArray> alone{
            "startsUnfilteredAndHidden", "filter",
            "filterRunsOnEveryKey",      "filterPanelMovesBetweenPages",
            "familyConditionDropped",    "careTipsEditedInPlace",
            "careTipsSurviveTheFilter"};
        // currentTestFunction() is the bare function name without the data row, so all rows of
        // filter() share one entry. A name not in the set gets the whole program. A test that is
        // renamed, or a new one meant for the pages alone, therefore needs its entry here, and a
        // listed test must not use form1() or m_run.
        if (alone.contains(QTest::currentTestFunction()))
            startAlone();
        else
            startOnFixture();
    }
    // Qt Test calls this after each test function and data row, a failed one included. stopAlone()
    // does nothing when the test ran on the program, and the two resets do nothing when it ran on
    // the pages alone.
    void cleanup()
    {
        stopAlone();
        m_run.reset();
        m_folder.reset();
    }

    void startsUnfilteredAndHidden()
    {
        // This is neither key order nor alphabetical by either name; it runs with the fixture's
        // temperatures upward: 10-15, 18-25, 18-25, 20-25. Other tests rely on it, such as the one
        // where Антуриум follows the deleted Спатифиллум.
        QCOMPARE(column(module()->flora, "rus"),
                 QStringList({"Маммиллярия", "Монстера", "Спатифиллум", "Антуриум"}));
        // isVisibleTo() asks whether the panel would show if the sheet did. A plain isVisible()
        // would be false for a sheet that is not on screen, whatever the state of the panel.
        QVERIFY(!pages()->Panel36->isVisibleTo(pages()->TabSheet3));
        QVERIFY(pages()->TabSheet3->isAncestorOf(pages()->Panel36));
        QVERIFY(!pages()->CheckBox6->isChecked());
        QCOMPARE(module()->flora->text(QStringLiteral("seme")), QStringLiteral("Кактусовые"));
    }

    // A family of 0 stands for no family chosen. The expected lists keep the order of the full
    // list, so a row fails also when the filter finds the right species but sorts them
    // differently.
    void filter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"Маммиллярия", "Монстера", "Спатифиллум", "Антуриум"};
        QTest::newRow("no conditions") << "" << 0 << true << all;
        // The name box can hold its own hint as text. The filter has to take that word as no
        // condition, otherwise it would look for a species called "Название" and show none.
        QTest::newRow("the hint text is no name") << "Название" << 0 << true << all;
        QTest::newRow("part of the Latin name") << "delic" << 0 << true << QStringList{"Монстера"};
        // SQLite's own LIKE ignores case for ASCII letters alone, so matching Cyrillic capitals
        // against "Антуриум" needs more than the engine's default.
        QTest::newRow("Russian name in capitals")
            << "АНТУР" << 0 << true << QStringList{"Антуриум"};
        QTest::newRow("family alone") << "" << 2 << true << QStringList{"Маммиллярия"};
        // All four Latin names contain an m, in either case. Family 1 then removes Mammillaria,
        // which shows that the two conditions are joined with "and" and that the search is not
        // tied to the start of the name.
        QTest::newRow("name and family, order kept")
            << "m" << 1 << true << QStringList{"Монстера", "Спатифиллум", "Антуриум"};
        QTest::newRow("name of another family") << "Mammil" << 1 << true << QStringList{};
        // An apostrophe ends a string literal in SQL. The search has to come back empty instead of
        // failing on a broken statement.
        QTest::newRow("quote in the name") << "o'" << 0 << true << QStringList{};
        // Both conditions are filled in but the box stays unticked, so they must have no effect on
        // the list.
        QTest::newRow("box unchecked") << "delic" << 2 << false << all;
    }

    // The conditions are filled in while the box is unticked, so the one click has to pick up both
    // of them. An invalid QVariant is how the family box is told that nothing is chosen.
    void filter()
    {
        QFETCH(QString, name);
        QFETCH(int, family);
        QFETCH(bool, on);
        QFETCH(QStringList, shown);
        pages()->Edit5->setText(name);
        pages()->DBLookupComboboxEh5->setKeyValue(family > 0 ? QVariant(family) : QVariant());
        if (on)
            pages()->CheckBox6->click();
        QCOMPARE(column(module()->flora, "rus"), shown);
        if (on) {
            // Unchecking gives every species back.
            pages()->CheckBox6->click();
            QCOMPARE(module()->flora->recordCount(), 4);
            // Compares the statement as well as the count: unticking must put back the plain
            // query, not leave a filter that happens to let all four species through.
            QCOMPARE(module()->flora->sql(), HouseplantPages::floraSql);
        }
    }

    void filterRunsOnEveryKey()
    {
        pages()->CheckBox6->click();
        pages()->Edit5->setFocus();
        // "llu" occurs in Spathiphyllum alone. With the last letter taken off, "ll" also finds
        // Mammillaria, so the Backspace has to widen the list again, not just narrow it.
        QTest::keyClicks(pages()->Edit5, QStringLiteral("llu"));
        QCOMPARE(column(module()->flora, "rus"), QStringList{"Спатифиллум"});
        QTest::keyClick(pages()->Edit5, Qt::Key_Backspace);
        QCOMPARE(column(module()->flora, "rus"), QStringList({"Маммиллярия", "Спатифиллум"}));
        // A click clears the box; the next key runs the filter on the rest.
        QTest::mouseClick(pages()->Edit5, Qt::LeftButton);
        QCOMPARE(pages()->Edit5->text(), QString());
        // The command that turns the filter off is captioned "Выключить" in this menu and
        // "Отключить" in PopupMenu7. command() aborts on the wrong one.
        command(pages()->PopupMenu5, QStringLiteral("Фильтр/Выключить"))->trigger();
        QVERIFY(!pages()->CheckBox6->isChecked());
        QCOMPARE(module()->flora->recordCount(), 4);
    }

    // There is one filter panel for both pages, and showing it from a page's menu moves it to that
    // page's sheet. Its boxes act on the species list the pages share, so a filter typed on one
    // page holds on the other, and it can be turned off from the menu while the panel is hidden.
    void filterPanelMovesBetweenPages()
    {
        command(pages()->PopupMenu5, QStringLiteral("Фильтр/Показать"))->trigger();
        QVERIFY(pages()->Panel36->isVisibleTo(pages()->TabSheet3));
        command(pages()->PopupMenu7, QStringLiteral("Фильтр/Показать"))->trigger();
        QVERIFY(pages()->TabSheet4->isAncestorOf(pages()->Panel36));
        QVERIFY(!pages()->TabSheet3->isAncestorOf(pages()->Panel36));
        QVERIFY(pages()->Panel36->isVisibleTo(pages()->TabSheet4));
        pages()->CheckBox6->click();
        QTest::keyClicks(pages()->Edit5, QStringLiteral("Anth"));
        QCOMPARE(column(module()->flora, "rus"), QStringList{"Антуриум"});
        // ">" hides the panel and leaves the filter on.
        QTest::mouseClick(pages()->Button8, Qt::LeftButton);
        QVERIFY(!pages()->Panel36->isVisibleTo(pages()->TabSheet4));
        QCOMPARE(module()->flora->recordCount(), 1);
        command(pages()->PopupMenu7, QStringLiteral("Фильтр/Отключить"))->trigger();
        QCOMPARE(module()->flora->recordCount(), 4);
        command(pages()->PopupMenu5, QStringLiteral("Фильтр/Показать"))->trigger();
        QVERIFY(pages()->TabSheet3->isAncestorOf(pages()->Panel36));
    }

    void varietiesShowPhotoAndNote()
    {
        go(QStringLiteral("Спатифиллум"));
        Dataset *pic = module()->pic;
        QCOMPARE(column(pic, "naz"), QStringList({"Сенсейшн", "Домино"}));
        pic->first();
        QVERIFY(!pages()->Image21->pixmap().isNull());
        QVERIFY(!pages()->DBMemo2->isVisibleTo(pages()->TabSheet3));
        // The variety dialog follows the current variety even while it is closed: its picture is
        // filled on Сенсейшн and empties on Домино. varietyDialog() depends on this when it
        // expects an empty picture for a new variety.
        QVERIFY(!Kovri::app().Form17->picture().isEmpty());
        pic->next();
        QVERIFY(pages()->Image21->pixmap().isNull());
        QVERIFY(pages()->DBMemo2->isVisibleTo(pages()->TabSheet3));
        QCOMPARE(pages()->DBMemo2->toPlainText(), QStringLiteral("Пёстрые листья"));
        QVERIFY(Kovri::app().Form17->picture().isEmpty());
        // Rows with a photo are white, the others pale green.
        DatasetModel *model = pages()->DBGridEh6->datasetModel();
        QCOMPARE(model->data(model->index(0, 0), Qt::BackgroundRole).value<QColor>(),
                 QColor(255, 255, 255));
        QCOMPARE(model->data(model->index(1, 0), Qt::BackgroundRole).value<QColor>(),
                 QColor(0xF3, 0xFF, 0xF3));
        QVERIFY(m_run->messages.errors().isEmpty());
    }

    // Антуриум has a single variety, whose four stored bytes do not start as a JPEG does. Making
    // the species current is enough to bring up its photo, so the error comes without a click,
    // once, and the picture stays empty.
    void photoThatIsNotJpegIsReported()
    {
        go(QStringLiteral("Антуриум"));
        QCOMPARE(module()->pic->recordCount(), 1);
        QCOMPARE(m_run->messages.errors().size(), 1);
        QVERIFY(pages()->Image21->pixmap().isNull());
    }

    // A missing Latin name is refused, while a missing family is accepted; the test then expects
    // the family to be stored as -1.
    void speciesDialog_data()
    {
        QTest::addColumn<QString>("lat");
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("saved");
        QTest::newRow("no Latin name") << "" << 2 << false;
        QTest::newRow("no family") << "Ficus elastica" << 0 << true;
        QTest::newRow("with family") << "Ficus benjamina" << 2 << true;
    }

    void speciesDialog()
    {
        QFETCH(QString, lat);
        QFETCH(int, family);
        QFETCH(bool, saved);
        HouseplantDialog *dialog = Kovri::app().Form16;
        const bool open = whileModal(
            dialog,
            [&] {
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Добавить растение"));
                QCOMPARE(dialog->Button1->text(), QStringLiteral("Добавить"));
                QCOMPARE(dialog->Edit1->text(), QString());
                // keyInt() returns its argument when nothing is chosen, so -1 here means the
                // dialog opened without a family. The real keys in the fixture are 1 and 2.
                QCOMPARE(dialog->DBLookupComboboxEh1->keyInt(-1), -1);
                dialog->Edit1->setText(lat);
                dialog->Edit2->setText(QStringLiteral("Фикус"));
                dialog->Memo1->setPlainText(QStringLiteral("Дерево"));
                if (family > 0)
                    dialog->DBLookupComboboxEh1->setKeyValue(family);
                QTest::mouseClick(dialog->Button1, Qt::LeftButton);
            },
            [] {
                command(pages()->PopupMenu5, QStringLiteral("Добавить вид растений"))->trigger();
            });
        // A save closes the dialog by itself. A refused one leaves it open for whileModal() to
        // reject, which must not add a record either.
        QCOMPARE(open, !saved);
        QCOMPARE(dialog->mode(), RecordDialog::Add);
        QCOMPARE(module()->flora->recordCount(), saved ? 5 : 4);
        if (!saved)
            return;
        // Read without a locate(), so this also checks that the list moves to the species just
        // added.
        QCOMPARE(module()->flora->text(QStringLiteral("lat")), lat);
        QCOMPARE(module()->flora->value(QStringLiteral("sem")).toInt(), family > 0 ? family : -1);
        QCOMPARE(module()->flora->text(QStringLiteral("seme")),
                 family > 0 ? QStringLiteral("Кактусовые") : QString());
        QCOMPARE(stampOf(QStringLiteral("Фикус")), m_today);
        QCOMPARE(pages()->DBMemo1->toPlainText(), QStringLiteral("Дерево"));
    }

    void speciesDialogEdits()
    {
        go(QStringLiteral("Монстера"));
        HouseplantDialog *dialog = Kovri::app().Form16;
        whileModal(
            dialog,
            [&] {
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Изменить растение"));
                QCOMPARE(dialog->Button1->text(), QStringLiteral("Изменить"));
                QCOMPARE(dialog->Edit1->text(), QStringLiteral("Monstera deliciosa"));
                QCOMPARE(dialog->DBLookupComboboxEh1->keyInt(-1), 1);
                dialog->Edit2->setText(QStringLiteral("Монстера деликатесная"));
                QTest::mouseClick(dialog->Button1, Qt::LeftButton);
            },
            [] { command(pages()->PopupMenu5, QStringLiteral("Изменить..."))->trigger(); });
        QCOMPARE(dialog->mode(), RecordDialog::Edit);
        QCOMPARE(module()->flora->recordCount(), 4);
        // No locate() here either: the changed species has to stay current after the save,
        // although its name is now another.
        QCOMPARE(module()->flora->text(QStringLiteral("rus")),
                 QStringLiteral("Монстера деликатесная"));
        QCOMPARE(stampOf(QStringLiteral("Монстера деликатесная")), m_today);
    }

    // With the houseplant database missing, ticking the filter and the add
    // commands do nothing: no engine message, no dialog.
    void withoutTheDatabaseCommandsAreInert()
    {
        // The program init() started goes first, since the next line replaces the folder it runs
        // on. cleanup() then takes down the new pair as usual.
        m_run.reset();
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->writeSettings();
        m_folder->makeDatabases(AllDatabases & ~Flora);
        m_run = std::make_unique<Run>();
        QVERIFY(m_run->start(m_folder->path(), {}, 2));
        command(pages()->PopupMenu5, QStringLiteral("Фильтр/Показать"))->trigger();
        QTest::mouseClick(pages()->CheckBox6, Qt::LeftButton);
        QTest::keyClicks(pages()->Edit5, QStringLiteral("a"));
        QTest::mouseClick(pages()->CheckBox6, Qt::LeftButton);
        for (const auto &[menu, caption] :
             {std::pair{pages()->PopupMenu5, QStringLiteral("Добавить вид растений")},
              std::pair{pages()->PopupMenu5, QStringLiteral("Изменить...")},
              std::pair{pages()->PopupMenu6, QStringLiteral("Добавить подвид")},
              std::pair{pages()->PopupMenu6, QStringLiteral("Изменить...")}}) {
            bool shown = false;
            // Set before the command is triggered. If a dialog did open, the trigger would block
            // in its event loop, and the timer would fire there, note the dialog and close it, so
            // the test would fail instead of hanging.
            QTimer::singleShot(0, [&] {
                if (QWidget *w = QApplication::activeModalWidget()) {
                    shown = true;
                    w->close();
                }
            });
            command(menu, caption)->trigger();
            // When nothing opened, the timer is still waiting. It has to run now, while the
            // `shown` it refers to exists, and not during the next command.
            QCoreApplication::processEvents();
            QVERIFY2(!shown, qPrintable(caption));
        }
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // "Изменить..." on an empty list of species or varieties opens nothing.
    void editOnAnEmptyListDoesNothing()
    {
        go(QStringLiteral("Маммиллярия")); // a species without varieties
        QVERIFY(module()->pic->isEmpty());
        // The varieties' menu comes first because it needs a current species. The second turn then
        // empties the species table for the other menu.
        for (QMenu *menu : {pages()->PopupMenu6, pages()->PopupMenu5}) {
            if (menu == pages()->PopupMenu5) {
                module()->ADO->exec(QStringLiteral("delete from flora"));
                // The rows were deleted past the dataset, straight in the file, so the list does
                // not know of it until it is read again.
                module()->flora->requery();
                QVERIFY(module()->flora->isEmpty());
            }
            bool shown = false;
            QTimer::singleShot(0, [&] {
                if (QWidget *w = QApplication::activeModalWidget()) {
                    shown = true;
                    w->close();
                }
            });
            command(menu, QStringLiteral("Изменить..."))->trigger();
            QCoreApplication::processEvents();
            QVERIFY(!shown);
        }
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // A species with a family can go back to none: Delete in the dialog's
    // family box stores -1 and the list shows no family name.
    void speciesGoesBackToNoFamily()
    {
        go(QStringLiteral("Монстера"));
        HouseplantDialog *dialog = Kovri::app().Form16;
        whileModal(
            dialog,
            [&] {
                auto *family =
                    dialog->findChild<LookupComboBox *>(QStringLiteral("DBLookupComboboxEh1"));
                QVERIFY(family);
                QCOMPARE(family->currentText(), QStringLiteral("Ароидные"));
                QCOMPARE(family->itemText(0), QString()); // the empty choice comes first
                family->setFocus();
                QTest::keyClick(family, Qt::Key_Delete);
                QCOMPARE(family->currentText(), QString());
                QTest::mouseClick(dialog->Button1, Qt::LeftButton);
            },
            [] { command(pages()->PopupMenu5, QStringLiteral("Изменить..."))->trigger(); });
        // The Latin name shows that the same species is still current and that saving without a
        // family left its other fields as they were.
        QCOMPARE(module()->flora->text(QStringLiteral("lat")),
                 QStringLiteral("Monstera deliciosa"));
        QCOMPARE(module()->flora->value(QStringLiteral("sem")).toInt(), -1);
        QCOMPARE(module()->flora->text(QStringLiteral("seme")), QString());
    }

    // The family condition is dropped while the filter stays on: Backspace
    // in the family box, or its empty entry.
    void familyConditionDropped_data()
    {
        // The key travels as a plain int and is cast back to Qt::Key in the test. Home is the
        // third way because it jumps to the first entry of the box, which is the empty one.
        QTest::addColumn<int>("key");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
        QTest::newRow("Delete") << int(Qt::Key_Delete);
        QTest::newRow("the empty entry") << int(Qt::Key_Home);
    }
    void familyConditionDropped()
    {
        QFETCH(int, key);
        command(pages()->PopupMenu5, QStringLiteral("Фильтр/Показать"))->trigger();
        QTest::mouseClick(pages()->CheckBox6, Qt::LeftButton);
        LookupComboBox *family = pages()->DBLookupComboboxEh5;
        family->setFocus();
        // The box starts on its empty entry: the first Down gives Ароидные, the second Кактусовые.
        // The filter is already on, so each choice must refresh the list without another click.
        QTest::keyClick(family, Qt::Key_Down);
        QTest::keyClick(family, Qt::Key_Down);
        QCOMPARE(family->currentText(), QStringLiteral("Кактусовые"));
        QCOMPARE(column(module()->flora, "rus"), QStringList{"Маммиллярия"});
        QTest::keyClick(family, Qt::Key(key));
        QCOMPARE(family->currentText(), QString());
        QVERIFY(pages()->CheckBox6->isChecked());
        QCOMPARE(column(module()->flora, "rus"),
                 QStringList({"Маммиллярия", "Монстера", "Спатифиллум", "Антуриум"}));
    }

    void deleteCommands()
    {
        go(QStringLiteral("Спатифиллум"));
        // first() is not needed here: going to a species makes its first variety current, so this
        // deletes Сенсейшн and leaves Домино.
        command(pages()->PopupMenu6, QStringLiteral("Удалить"))->trigger();
        QCOMPARE(module()->pic->recordCount(), 1);
        command(pages()->PopupMenu5, QStringLiteral("Удалить"))->trigger();
        QCOMPARE(column(module()->flora, "rus"),
                 QStringList({"Маммиллярия", "Монстера", "Антуриум"}));
        // The next species becomes current; its broken photo is told once.
        QCOMPARE(module()->flora->text(QStringLiteral("rus")), QStringLiteral("Антуриум"));
        QCOMPARE(m_run->messages.errors(), QStringList{"Фото не в формате JPEG."});
    }

    // "Удалить" on a species or a variety deletes at once; each way of
    // bringing it back gives it as the file held it: the key, the species'
    // change stamp, the varieties with their photos.
    void deletedSpeciesOrVarietyComesBack_data()
    {
        QTest::addColumn<bool>("variety");
        QTest::addColumn<QString>("way");
        for (const char *way : {"Ctrl+Z", "menu", "link"}) {
            QTest::addRow("species, %s", way) << false << way;
            QTest::addRow("variety, %s", way) << true << way;
        }
    }

    void deletedSpeciesOrVarietyComesBack()
    {
        QFETCH(bool, variety);
        QFETCH(QString, way);
        form1()->openPage(MainWindow::Houseplants);
        // Ctrl+Z goes through the window system's idea of the active window, so the main window
        // must really be active before the keys are sent.
        form1()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1()));
        Dataset *flora = module()->flora;
        Dataset *pic = module()->pic;
        // Both texts are taken before the deletion and compared after the undo. Keys, stamp and
        // photo bytes are part of them, so a record added again under a new key or with today's
        // date would not pass.
        const QString species = speciesInFile(1);
        const QString varieties = varietiesInFile(1);
        QCOMPARE(species, QStringLiteral("1|Спатифиллум|Spathiphyllum|1|18-25|2020-01-01"));
        QVERIFY(varieties.startsWith(QStringLiteral("1:Сенсейшн::FFD8")));
        QVERIFY(varieties.endsWith(QStringLiteral(" 2:Домино:Пёстрые листья:-")));

        // The grid where the command is given, and later the one the undo is given to. The species
        // is clicked in its own grid first in both cases, because the varieties shown are those of
        // the current species.
        DatasetGrid *grid = variety ? pages()->DBGridEh6 : pages()->DBGridEh5;
        QTest::mouseClick(pages()->DBGridEh5->viewport(), Qt::LeftButton, {},
                          pages()
                              ->DBGridEh5
                              ->visualRect(pages()->DBGridEh5->model()->index(
                                  rowOf(flora, "rus", QStringLiteral("Спатифиллум")), 0))
                              .center());
        QCOMPARE(flora->text(QStringLiteral("rus")), QStringLiteral("Спатифиллум"));
        // Row 0 of the varieties is Сенсейшн, the one with a photo. The species' row is looked up,
        // as the list is not in key order.
        QMenu *menu = TestMenus::openRowMenu(
            grid, variety ? 0 : rowOf(flora, "rus", QStringLiteral("Спатифиллум")));
        QCOMPARE(menu, variety ? pages()->PopupMenu6 : pages()->PopupMenu5);
        QVERIFY(TestMenus::clickCommand(menu, QStringLiteral("Удалить")));
        if (variety) {
            QVERIFY(varietiesInFile(1).startsWith(QStringLiteral("2:Домино")));
            QCOMPARE(UndoOffer::text(form1()), QStringLiteral("Запись «Сенсейшн» удалена"));
        } else {
            QCOMPARE(speciesInFile(1), QString());
            QCOMPARE(UndoOffer::text(form1()), QStringLiteral("Запись «Спатифиллум» удалена"));
        }

        UndoOffer::bringBack(form1(), way, grid);
        QCOMPARE(speciesInFile(1), species);
        // For a species this proves that its varieties came back with it; for a variety, that it
        // returned to its old place before Домино.
        QCOMPARE(varietiesInFile(1), varieties);
        // Shown again, current, with the photo of its first variety.
        QCOMPARE(flora->text(QStringLiteral("rus")), QStringLiteral("Спатифиллум"));
        QCOMPARE(flora->recordCount(), 4);
        QCOMPARE(column(pic, "naz"), QStringList({"Сенсейшн", "Домино"}));
        QCOMPARE(pic->value(QStringLiteral("kod")).toInt(), 1);
        QVERIFY(!pages()->Image21->pixmap().isNull());
        QCOMPARE(UndoOffer::text(form1()), QString());
        // The species next to a deleted one has a broken photo, told once.
        QCOMPARE(m_run->messages.all(),
                 variety ? QStringList() : QStringList{"Фото не в формате JPEG."});
    }

    // Mode 0 adds and 1 edits. withPicture tells whether the variety must have a photo in the end;
    // in the edit row that is the photo it had before, as no file is chosen there.
    void varietyDialog_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<bool>("saved");
        QTest::newRow("add without a name") << 0 << "" << true << false;
        QTest::newRow("add with a photo") << 0 << "Пикассо" << true << true;
        QTest::newRow("add without a photo") << 0 << "Вариегата" << false << true;
        QTest::newRow("edit, photo kept") << 1 << "Сенсейшн 2" << true << true;
    }

    void varietyDialog()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(bool, withPicture);
        QFETCH(bool, saved);
        go(QStringLiteral("Спатифиллум"));
        module()->pic->first();
        // Takes the place of the file chooser, which would otherwise open a second modal window
        // and wait for a user.
        pages()->host().modal.chooseFile = [this](QWidget *, const QString &) {
            return m_jpegFile;
        };
        VarietyDialog *dialog = Kovri::app().Form17;
        const bool open = whileModal(
            dialog,
            [&] {
                const QString caption =
                    mode == 0 ? QStringLiteral("Добавить") : QStringLiteral("Изменить");
                QCOMPARE(dialog->windowTitle(), caption);
                QCOMPARE(dialog->Button1->text(), caption);
                QCOMPARE(dialog->Edit1->text(), mode == 0 ? QString() : QStringLiteral("Сенсейшн"));
                // The current variety, Сенсейшн, has a photo. Adding must start without it,
                // otherwise the new variety would be saved with its neighbour's picture, while
                // editing must start with it.
                QCOMPARE(dialog->picture().isEmpty(), mode == 0);
                if (mode == 0 && withPicture)
                    QTest::mouseClick(dialog->Image1, Qt::LeftButton);
                dialog->Edit1->setText(name);
                dialog->Memo1->setPlainText(QStringLiteral("Заметка"));
                QTest::mouseClick(dialog->Button1, Qt::LeftButton);
            },
            [mode] {
                command(pages()->PopupMenu6, mode == 0 ? QStringLiteral("Добавить подвид")
                                                       : QStringLiteral("Изменить..."))
                    ->trigger();
            });
        QCOMPARE(open, !saved);
        QCOMPARE(module()->pic->recordCount(), saved && mode == 0 ? 3 : 2);
        // Saving a variety stamps the species it belongs to, and a refused save must leave the
        // stamp of 2020.
        QCOMPARE(stampOf(QStringLiteral("Спатифиллум")), saved ? m_today : oldStamp);
        if (!saved)
            return;
        QCOMPARE(module()->pic->text(QStringLiteral("naz")), name);
        QCOMPARE(module()->pic->text(QStringLiteral("memo")), QStringLiteral("Заметка"));
        QCOMPARE(module()->pic->blob(QStringLiteral("pic")).isEmpty(), !withPicture);
        QCOMPARE(pages()->DBMemo2->isVisibleTo(pages()->TabSheet3), true);
        QCOMPARE(pages()->Image21->pixmap().isNull(), !withPicture);
    }

    void photoCommand_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("file chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    void photoCommand()
    {
        QFETCH(bool, chosen);
        go(QStringLiteral("Спатифиллум"));
        // Домино has no photo, so after a cancelled choice an empty blob means that nothing was
        // written, and a filled one after a choice can only be the new file.
        module()->pic->last();
        QCOMPARE(module()->pic->text(QStringLiteral("naz")), QStringLiteral("Домино"));
        // An empty path is what the chooser gives back when the user cancels.
        pages()->host().modal.chooseFile = [this, chosen](QWidget *, const QString &) {
            return chosen ? m_jpegFile : QString();
        };
        command(pages()->PopupMenu6, QStringLiteral("Добавить фото..."))->trigger();
        QFile f(m_jpegFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared byte for byte with the file: the photo has to be stored as it is, not decoded
        // and encoded again.
        QCOMPARE(module()->pic->blob(QStringLiteral("pic")), chosen ? f.readAll() : QByteArray());
        QCOMPARE(pages()->Image21->pixmap().isNull(), !chosen);
        QCOMPARE(module()->pic->state(), Dataset::State::Browse);
        // The photo alone leaves the species' stamp alone.
        QCOMPARE(stampOf(QStringLiteral("Спатифиллум")), oldStamp);
    }

    void varietyGridAimsThePictureCommand()
    {
        QSignalSpy entered(pages(), &HouseplantPages::varietyGridEntered);
        form1()->PageControl1->setCurrentIndex(MainWindow::Houseplants);
        QTest::mouseMove(pages()->DBGridEh6->viewport(), QPoint(10, 10));
        // Sent straight to the viewport with no button held, so the grid gets a plain move at (12,
        // 12) even where the platform does not turn the simulated pointer into an event.
        QMouseEvent move(QEvent::MouseMove, QPointF(12, 12), QPointF(12, 12), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pages()->DBGridEh6->viewport(), &move);
        QVERIFY(!entered.isEmpty());
        QCOMPARE(form1()->TabSheet2->photoTarget(), int(RecipesPage::VarietyGrid));
    }

    void settingsColourTheGrids_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("houseplantPage");
        QTest::newRow("houseplant page") << int(Kovri::ColourTarget::Houseplants) << true;
        QTest::newRow("care-tips page") << int(Kovri::ColourTarget::Houseplants2) << false;
    }

    void settingsColourTheGrids()
    {
        QFETCH(int, target);
        QFETCH(bool, houseplantPage);
        form1()->applyColourPair(Kovri::ColourTarget(target), {QStringLiteral("lat")}, Qt::red,
                                 Qt::white);
        for (DatasetGrid *grid : {pages()->DBGridEh5, pages()->DBGridEh7}) {
            const QAbstractItemModel *m = grid->model();
            const QModelIndex lat = m->index(0, grid->columnOf(QStringLiteral("lat")));
            const QModelIndex rus = m->index(0, grid->columnOf(QStringLiteral("rus")));
            // True for one grid in each row. With the houseplant page as target, DBGridEh5 gives
            // true == true and DBGridEh7 false == true; with the care-tips page the results swap.
            // The column "rus" must stay uncoloured in both grids.
            const bool coloured = (grid == pages()->DBGridEh5) == houseplantPage;
            QCOMPARE(lat.data(Qt::BackgroundRole).value<QColor>() == QColor(Qt::red), coloured);
            QVERIFY(rus.data(Qt::BackgroundRole).value<QColor>() != QColor(Qt::red));
        }
    }

    // Typing puts the dataset into the Edit state but writes nothing, so the stamp is still the
    // old one. Moving to another species posts the edit and stamps the species that was left, and
    // the box then shows the new species' own, empty, tip.
    void careTipsEditedInPlace()
    {
        go(QStringLiteral("Монстера"));
        QPlainTextEdit *temperature = pages()->careBoxes[0];
        QCOMPARE(temperature->objectName(), QStringLiteral("DBMemo3"));
        QCOMPARE(temperature->toPlainText(), QStringLiteral("18-25"));
        QPlainTextEdit *watering = pages()->careBoxes[4];
        watering->setFocus();
        QTest::keyClicks(watering, QStringLiteral("plenty"));
        QCOMPARE(module()->flora->state(), Dataset::State::Edit);
        QCOMPARE(stampOf(QStringLiteral("Монстера")), oldStamp);
        go(QStringLiteral("Антуриум"));
        QCOMPARE(watering->toPlainText(), QString());
        QCOMPARE(temperature->toPlainText(), QStringLiteral("20-25"));
        QCOMPARE(stampOf(QStringLiteral("Монстера")), m_today);
        go(QStringLiteral("Монстера"));
        QCOMPARE(watering->toPlainText(), QStringLiteral("plenty"));
        QCOMPARE(module()->flora->text(QStringLiteral("Poliv")), QStringLiteral("plenty"));
    }

    // A care tip typed and then the filter run by any of its controls: the
    // requeried list must not drop what was typed.
    void careTipsSurviveTheFilter_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("a letter in the name box") << "name";
        QTest::newRow("the filter unticked") << "untick";
        QTest::newRow("a family chosen") << "family";
    }
    // Each of the three actions keeps Монстера in the list: its Latin name contains an o, it
    // belongs to Ароидные, and unticking shows every species. The last locate would find nothing
    // otherwise.
    void careTipsSurviveTheFilter()
    {
        QFETCH(QString, action);
        command(pages()->PopupMenu7, QStringLiteral("Фильтр/Показать"))->trigger();
        QTest::mouseClick(pages()->CheckBox6, Qt::LeftButton);
        QVERIFY(pages()->CheckBox6->isChecked());
        go(QStringLiteral("Монстера"));
        QPlainTextEdit *watering = pages()->careBoxes[4];
        QCOMPARE(watering->objectName(), QStringLiteral("DBMemo7"));
        watering->setFocus();
        QTest::keyClicks(watering, QStringLiteral("plenty"));
        QCOMPARE(module()->flora->state(), Dataset::State::Edit);
        if (action == QLatin1String("name")) {
            pages()->Edit5->setFocus();
            QTest::keyClicks(pages()->Edit5, QStringLiteral("o"));
        } else if (action == QLatin1String("untick")) {
            QTest::mouseClick(pages()->CheckBox6, Qt::LeftButton);
            QVERIFY(!pages()->CheckBox6->isChecked());
        } else {
            pages()->DBLookupComboboxEh5->setFocus();
            QTest::keyClick(pages()->DBLookupComboboxEh5, Qt::Key_Down);
            QCOMPARE(pages()->DBLookupComboboxEh5->currentText(), QStringLiteral("Ароидные"));
        }
        // Back in Browse means the edit was finished before the list was read again. The query
        // below goes to the file through its own dataset, so it proves that the tip was posted and
        // not merely kept in the box.
        QCOMPARE(module()->flora->state(), Dataset::State::Browse);
        Dataset check(QStringLiteral("check"), module()->ADO);
        check.setSql(QStringLiteral("select Poliv from flora where rus = 'Монстера'"));
        check.open();
        QCOMPARE(check.text(QStringLiteral("Poliv")), QStringLiteral("plenty"));
        QCOMPARE(stampOf(QStringLiteral("Монстера")), m_today);
        go(QStringLiteral("Монстера"));
        QCOMPARE(watering->toPlainText(), QStringLiteral("plenty"));
    }

    void familiesWindow()
    {
        HouseplantFamiliesWindow *families = Kovri::app().Form18;
        QCOMPARE(families->windowTitle(), QStringLiteral("Семейства"));
        HouseplantDialog *dialog = Kovri::app().Form16;
        QString shownMemo;
        whileModal(
            dialog,
            [&] {
                // The families window opens from the species dialog's own menu, so two modal loops
                // are nested. Nothing here closes either window: the inner whileModal() rejects
                // the families and then the outer one rejects the species dialog, in that order.
                whileModal(
                    families,
                    [&] {
                        module()->sem->first();
                        // Copied out while the window is open, as the comparison is made after
                        // both dialogs have closed.
                        shownMemo = families->DBMemo1->toPlainText();
                    },
                    [&] {
                        command(dialog->PopupMenu1, QStringLiteral("Справочник семейств"))
                            ->trigger();
                    });
            },
            [] {
                command(pages()->PopupMenu5, QStringLiteral("Добавить вид растений"))->trigger();
            });
        QCOMPARE(shownMemo, QStringLiteral("Травы тропиков"));
        QCOMPARE(families->DBGridEh1->datasetModel()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Семейства растений"));
    }

    void statusBarCount()
    {
        // Leaves the page first, so that the next line is a real change of page. Setting a tab
        // widget to the index it already has emits no signal, and the count might not be
        // refreshed.
        form1()->PageControl1->setCurrentIndex(MainWindow::AllRecipes);
        form1()->PageControl1->setCurrentIndex(MainWindow::CareAdvice);
        QCOMPARE(form1()->StatusBar1->panelText(2), QStringLiteral("Растений - 4"));
        QCOMPARE(form1()->PageControl1->widget(MainWindow::Houseplants), pages()->TabSheet3);
        QCOMPARE(form1()->PageControl1->widget(MainWindow::CareAdvice), pages()->TabSheet4);
        QTest::mouseClick(pages()->Button7, Qt::LeftButton);
        QCOMPARE(form1()->PageControl1->currentIndex(), int(MainWindow::CareAdvice));
    }

    // The page on the demo folder; with KOVRI_SCREENSHOT set, both pages are
    // saved (".care.png" for the second).
    void demoFolder()
    {
        // Swaps the fixture for a copy of the demo folder, the run before the folder it uses.
        // Working on copies keeps the demo data unchanged by whatever the program writes.
        m_run.reset();
        m_folder = std::make_unique<ProgramFolder>();
        QVERIFY(QFile::copy(demoPath + QStringLiteral("ktch.ini"), m_folder->file("ktch.ini")));
        for (const char *file : {RecipesModule::fileName, AquariumModule::fileName,
                                 HouseplantsModule::fileName, CalendarModule::fileName})
            QVERIFY(
                QFile::copy(demoPath + QLatin1String(file), m_folder->file(QLatin1String(file))));
        for (const QString &picture :
             QDir(demoPath + QStringLiteral("pics")).entryList(QDir::Files))
            QFile::copy(demoPath + QStringLiteral("pics/") + picture,
                        m_folder->file(QStringLiteral("pics/") + picture));
        m_run = std::make_unique<Run>();
        QVERIFY(m_run->start(m_folder->path(), {}, 2));
        form1()->CategoryButtons1Categories1Items0Click();
        QVERIFY(module()->flora->recordCount() > 0);
        QCOMPARE(m_run->messages.errors(), QStringList());
        const QString shot = qEnvironmentVariable("KOVRI_SCREENSHOT");
        // Without the variable the test ends with the checks above. The waits further down give
        // the event loop time to lay out and paint the resized window and the newly shown page
        // before each is grabbed.
        if (!shot.isEmpty()) {
            QVERIFY(m_run->waitForFadeIn());
            form1()->resize(1100, 720);
            command(pages()->PopupMenu5, QStringLiteral("Фильтр/Показать"))->trigger();
            QTest::qWait(200);
            QVERIFY(form1()->grab().save(shot));
            form1()->CategoryButtons1Categories1Items1Click();
            QTest::qWait(200);
            QVERIFY(form1()->grab().save(shot + QStringLiteral(".care.png")));
        }
    }
};

QTEST_MAIN(TestHouseplantPages)
#include "tst_houseplantpages.moc"
