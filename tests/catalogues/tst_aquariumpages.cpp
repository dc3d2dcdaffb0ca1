// The aquarium pages "Рыбки", "Растения" and "Болезни" in the real program:
// the filters, the photos, the dialogs, the families and the view switch.

#include "controls/photobox.h"
#include "tests/app/programfolder.h"
#include "tests/app/undooffer.h"
#include "tests/catalogues/pagealone.h"
#include "tests/support/menus.h"

#include "app/helpwindow.h"
#include "catalogues/aquariumpages.h"
#include "catalogues/diseasedialog.h"
#include "catalogues/familieswindow.h"
#include "catalogues/fishdialog.h"
#include "catalogues/plannerwindow.h"
#include "catalogues/plantdialog.h"
#include "catalogues/rules/aquariumfilter.h"
#include "controls/datasetgrid.h"
#include "controls/keyedcombobox.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDate>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>

using namespace Kovri;

using namespace AppFixture;

namespace {

// Encodes a plain 32 x 24 image in memory. One colour is enough, as the tests compare whole byte
// strings, or the format and the size 32 x 24 after a conversion. `format` is a Qt writer name
// such as "JPG", "BMP" or "PNG"; the bytes come back by value once the buffer has filled them.
QByteArray pictureBytes(const char *format, const QColor &colour)
{
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Writes bytes as an SQL blob literal, so that a picture can stand inside an insert statement: the
// two bytes FF D8 become x'ffd8'.
QString hex(const QByteArray &bytes)
{
    return QStringLiteral("x'") + QString::fromLatin1(bytes.toHex()) + QLatin1Char('\'');
}

// Families: 1 Харациновые and 2 Карповые (fish), 3 Ароидные (plants).
// Ranges: hardness, pH, temperature.
void makeAquarium(const QString &file)
{
    const QString jpeg = hex(pictureBytes("JPG", Qt::darkCyan));
    const QString bmp = hex(pictureBytes("BMP", Qt::darkRed));
    // The rows are such that the filters tell them apart. A hardness of 15 fits only Danio rerio
    // (5 to 20), a temperature of 25 leaves it out (18 to 24), and pH 5.5 fits only Paracheirodon
    // innesi (5.0 to 7.0). One fish has no photo, one has a photo without a source, and
    // Cryptocoryne wendtii has no date, which keeps it off the plant page until the filter is
    // used.
    Fixture::make(
        Schema::Database::Aquarium, file, Fixture::aquaPassword,
        {"insert into sem (sem, semm, tip) values ('Харациновые', 1, 1), ('Карповые', 2, 1), "
         "('Ароидные', 3, 2)",
         "insert into pitanie (pitanie, pit) values ('Сухой', 1), ('Живой', 2)",
         "insert into a (Naz, Rus, sem, pit, GHSodm, GHSod, PHSodm, PHSod, Tsodm, Tsod, Data, "
         "pic, WWWpic, memo) values "
         "('Paracheirodon innesi', 'Неон', 1, 1, 1, 10, 5.0, 7.0, 20, 26, '2020-01-01', " +
             jpeg +
             ", 'aqua.example', 'Стайная рыбка'), "
             "('Danio rerio', 'Данио', 2, 1, 5, 20, 6.5, 8.0, 18, 24, '2020-01-01', null, "
             "null, null), "
             "('Puntius tetrazona', 'Барбус', 2, 2, 4, 12, 6.0, 7.5, 22, 28, '2020-01-01', " +
             jpeg + ", null, null)",
         "insert into rast (Naz, Rus, sem, GHSodm, GHSod, PHSodm, PHSod, Tsodm, Tsod, data) "
         "values ('Anubias nana', 'Анубиас', 3, 2, 15, 6.0, 7.5, 22, 28, '2020-01-01'), "
         "('Cryptocoryne wendtii', 'Криптокорина', 3, 5, 15, 6.5, 7.5, 20, 28, null)",
         "insert into bol (Naz, memo, blop, data) values ('Ихтиофтириоз', 'Белые точки', " + bmp +
             ", '2020-01-01'), ('Оодиноз', 'Бархатный налёт', null, '2020-01-01')"});
}

void makeAquarium(ProgramFolder &folder)
{
    // Callers build the other databases first, without the aquarium one, so that this file is the
    // one the program finds when it starts.
    makeAquarium(folder.file(QLatin1String(AquariumModule::fileName)));
}

MainWindow *form1()
{
    // Null while no program runs; replaceDialogRunner() and replaceFileChooser() check for that,
    // since cleanup() calls them after a page-alone test too.
    return Kovri::app().Form1;
}

// The module of the fish page built alone, while a test runs on it rather
// than on the program.
AquariumModule *aloneModule = nullptr;

// Lets the same test code read either module: startAlone() sets aloneModule, cleanup() clears it,
// and otherwise the running program's own module is used. Ask for it anew after each start,
// because a kept pointer belongs to the program that has ended.
AquariumModule *aqua()
{
    return aloneModule ? aloneModule : Kovri::app().DataM;
}

// A row of the aquarium file as it stands, every column with its type, the
// row id first; empty when the file has no such row.
QString rowInFile(const QString &table, qint64 rowId)
{
    Connection *c = aqua()->all;
    QStringList columns;
    {
        // The second column of table_info is the column's name. Each name turns into an expression
        // giving type and hex text, so an integer 5 reads "integer:35" and a null reads "null:";
        // that way a null, an empty text and a 0 that changed into one another would show as a
        // difference.
        Statement info(c->handle(), QStringLiteral("pragma table_info(\"%1\")").arg(table));
        while (info.step())
            columns << QStringLiteral("typeof(\"%1\") || ':' || coalesce(hex(\"%1\"), '')")
                           .arg(info.column(1).toString());
    }
    // Joins the expressions into one select, so a whole row becomes one string that two calls can
    // compare. A missing row makes the scalar empty, which is how a deletion is recognised.
    return c
        ->scalar(QStringLiteral("select rowid || ' ' || %1 from \"%2\" where rowid = :id")
                     .arg(columns.join(QStringLiteral(" || ' ' || ")), table),
                 {{QStringLiteral("id"), rowId}})
        .toString();
}

// The modal runs the three aquarium pages hand to their dialogs, replaced
// alike on each page; nothing when no program runs.
void replaceDialogRunner(const std::function<void(QDialog *)> &runner)
{
    // Reaches the pages of the running program only: the page built by startAlone() keeps its own
    // host. Passing nullptr empties the function on each of the three pages again.
    if (MainWindow *w = form1())
        for (PageHost *h :
             {&w->fishPage->host(), &w->aquaPlantPage->host(), &w->diseasePage->host()})
            h->modal.runDialog = runner;
}

// Does for the file chooser what replaceDialogRunner() does for dialogs. The function gets the
// name filter as its second argument and returns the path.
void replaceFileChooser(const std::function<QString(QWidget *, const QString &)> &chooser)
{
    if (MainWindow *w = form1())
        for (PageHost *h :
             {&w->fishPage->host(), &w->aquaPlantPage->host(), &w->diseasePage->host()})
            h->modal.chooseFile = chooser;
}

// Reads the names by row index, so the current record and what follows it on the page stay as they
// are. The order is the list's own, and the tests compare the order too.
QStringList names(Dataset *d)
{
    QStringList out;
    for (int i = 0; i < d->recordCount(); ++i)
        out << d->valueAt(i, QStringLiteral("Naz")).toString();
    return out;
}

// Runs the next modal dialog as a plain window and hands it to `work`.
struct DialogScript
{
    // `work` is copied into the runner of each page and runs inside the command that opens the
    // dialog. The dialog is shown without a loop of its own and pending events are handled first,
    // so clicks find a laid-out window. Control returns to the command when `work` ends, so `work`
    // has to leave the dialog closed or hidden.
    explicit DialogScript(std::function<void(QDialog *)> work)
    {
        replaceDialogRunner([work](QDialog *d) {
            d->show();
            QCoreApplication::processEvents();
            work(d);
        });
    }
    // Takes the runner away at the end of the scope, as the script may refer to local variables of
    // the test that are about to go.
    ~DialogScript() { replaceDialogRunner(nullptr); }
};

// Answers the file chooser with a fixed path and keeps the filter it was asked with. The chooser
// holds `this`, so the object must stay in place, uncopied, until its destructor clears the
// chooser.
struct FileScript
{
    explicit FileScript(const QString &file)
    {
        replaceFileChooser([file, this](QWidget *, const QString &f) {
            filter = f;
            return file;
        });
    }
    ~FileScript() { replaceFileChooser(nullptr); }
    QString filter;
};

} // namespace

// Drives the aquarium pages through clicks, keys and menu actions and checks the result in the
// datasets, the status bar and the file. Usually a slot calls start(), which makes a folder with
// the fixture databases and runs the whole program on it; startAlone() builds just the fish page
// over its own module. fish() and aqua() hide that difference from the test body. Dialogs and file
// choosers are answered by DialogScript and FileScript, which have to exist before the command
// that opens them. cleanup() takes the set-up down after each slot.
class TestAquariumPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Declared after m_folder, so that members destroyed in reverse order end the program before
    // its folder goes.
    std::unique_ptr<Run> m_run;
    std::unique_ptr<PageAlone<AquariumModule>> m_alone;
    // Refers to the module and the host inside m_alone, so it must be destroyed before m_alone;
    // the order here and in cleanup() both see to that.
    std::unique_ptr<AquariumListPage> m_aloneFish;

    // The fish page alone over a module of its own on the same file: built
    // first and the file opened after, as the program does.
    void startAlone()
    {
        // The file is made before the page, the page takes the module while it is still closed,
        // and open() comes last, so the page has to fill itself from the opening of the module.
        // aloneModule is set before the first call of aqua(), which would otherwise look for a
        // program.
        m_alone = std::make_unique<PageAlone<AquariumModule>>();
        makeAquarium(m_alone->file());
        m_aloneFish = std::make_unique<AquariumListPage>(AquariumListPage::Fish, &m_alone->module,
                                                         m_alone->host);
        aloneModule = &m_alone->module;
        // Shown as the user sees it, so that clicks land on laid-out controls.
        m_aloneFish->resize(1000, 700);
        m_aloneFish->show();
        m_alone->open(Fixture::aquaPassword);
        QCOMPARE(aqua()->a->recordCount(), 3);
    }

    // A fresh program on the fixture databases, on the fish page.
    void start(const QStringList &arguments = {})
    {
        // Ends an earlier program before its folder is replaced beneath it.
        m_run.reset();
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->writeSettings();
        // The aquarium database is left out here and made by makeAquarium() with this class's own
        // rows. Settings and databases must be in the folder before the program starts and reads
        // them.
        m_folder->makeDatabases(AllDatabases & ~Aqua);
        makeAquarium(*m_folder);
        m_run = std::make_unique<Run>();
        QVERIFY(m_run->start(m_folder->path(), arguments));
        openPage(MainWindow::Fish);
        QCOMPARE(aqua()->a->recordCount(), 3);
    }
    // As the user's click on the page's item: the page, then the page switch.
    static void openPage(int page)
    {
        // openPage() selects the page and PageControl1Change() does the work of the switch, so
        // both are called, in this order.
        form1()->openPage(page);
        form1()->PageControl1Change();
    }
    // Works in both set-ups: the lone page if startAlone() made one, otherwise the program's.
    // plants() below has no such choice and needs a running program.
    AquariumListPage *fish() { return m_aloneFish ? m_aloneFish.get() : form1()->fishPage; }
    AquariumListPage *plants() { return form1()->aquaPlantPage; }

private slots:
    void cleanup()
    {
        // The replaced functions go first, while the pages that hold them exist. Then the lone
        // page goes before the module it reads, and the program before the folder whose files it
        // uses. A slot that failed halfway ends here too, so each step must bear an unset pointer.
        replaceDialogRunner(nullptr);
        replaceFileChooser(nullptr);
        m_aloneFish.reset();
        aloneModule = nullptr;
        m_alone.reset();
        m_run.reset();
        m_folder.reset();
    }

    // --- the page -------------------------------------------------------------------------------

    void startsInTableViewWithTheFilterHidden()
    {
        start();
        for (AquariumListPage *p : {fish(), plants()}) {
            QVERIFY(!p->isCardView());
            QVERIFY(p->FilterPanel->isHidden());
            QVERIFY(!p->FilterCheckBox->isChecked());
            QCOMPARE(p->ViewButton->text(), QStringLiteral(">>>"));
            QVERIFY(p->grid->isReadOnly());
            QCOMPARE(p->grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        }
        QCOMPARE(fish()->grid->titleHeader()->upperCaption(fish()->grid->columnOf("GHSodm")),
                 QStringLiteral("Жесткость"));
        QCOMPARE(fish()->grid->titleHeader()->lowerCaption(fish()->grid->columnOf("Tsod")),
                 QStringLiteral("max"));
        QVERIFY(!fish()->grid->isColumnVisible(QStringLiteral("Razmer")));
        QCOMPARE(form1()->StatusBar1->panelText(2), QStringLiteral("Рыбок - 3"));
        // One plant, though the table holds two: the page opens with the plants that have a date,
        // and Cryptocoryne wendtii has none.
        QCOMPARE(form1()->StatusBar1->panelText(3), QStringLiteral("Растений - 1"));
        // The footer shows the current fish's Russian name.
        aqua()->a->locate(QStringLiteral("Naz"), QStringLiteral("Danio rerio"));
        QCOMPARE(fish()->grid->footerText(QStringLiteral("Naz")), QStringLiteral("Данио"));
        QCOMPARE(fish()->NameLabel->text(), QStringLiteral("Danio rerio"));
    }

    void fullControlShowsTheHiddenColumns()
    {
        // The argument has to be given at the start. It makes both grids editable and shows
        // columns such as Razmer that the plain start keeps hidden; QVERIFY2 names the column that
        // fails.
        start({QStringLiteral("/fullcontrol")});
        QVERIFY(!fish()->grid->isReadOnly());
        QVERIFY(!plants()->grid->isReadOnly());
        for (const char *c : {"Razmer", "KHSodm", "WWWpic"})
            QVERIFY2(fish()->grid->isColumnVisible(QLatin1String(c)), c);
        QVERIFY(plants()->grid->isColumnVisible(QStringLiteral("wwwpic")));
    }

    void fishFilter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("family");
        QTest::addColumn<QStringList>("water"); // temperature, pH, hardness as typed
        QTest::addColumn<QStringList>("shown"); // the boxes afterwards
        QTest::addColumn<QStringList>("listed");
        const QStringList blank{"", "", ""};
        // 15 lies above the upper hardness of Paracheirodon innesi (10) and Puntius tetrazona (12)
        // and inside 5 to 20 of Danio rerio.
        QTest::newRow("hardness 15 alone")
            << QString() << -1 << QStringList{"", "", "15"} << QStringList{"", "", "15"}
            << QStringList{"Danio rerio"};
        QTest::newRow("nothing lists all")
            << QString() << -1 << blank << blank
            << QStringList{"Danio rerio", "Paracheirodon innesi", "Puntius tetrazona"};
        // The lowest temperature bound in the fixture is 18 degrees, so 7 matches no fish; the box
        // must still read 7 and not be raised to a number that would match.
        QTest::newRow("7 is 7 degrees and stays 7") << QString() << -1 << QStringList{"7", "", ""}
                                                    << QStringList{"7", "", ""} << QStringList();
        QTest::newRow("russian name")
            << QStringLiteral("Нео") << -1 << blank << blank << QStringList{"Paracheirodon innesi"};
        // All three Latin names contain an "i", so it is family 2 that drops Paracheirodon innesi,
        // which belongs to family 1.
        QTest::newRow("name and family") << QStringLiteral("i") << 2 << blank << blank
                                         << QStringList{"Danio rerio", "Puntius tetrazona"};
        // 25 degrees drops Danio rerio, whose range ends at 24. pH 7 keeps Paracheirodon innesi at
        // its very upper bound of 7.0, so the bounds count as inside. "07" is read as 7 but stays
        // as typed.
        QTest::newRow("temperature and pH")
            << QString() << -1 << QStringList{"25", "07", ""} << QStringList{"25", "07", ""}
            << QStringList{"Paracheirodon innesi", "Puntius tetrazona"};
        // The comma is read as a decimal sign: 5.5 lies in 5.0 to 7.0, while the other two ranges
        // start at 6.5 and 6.0.
        QTest::newRow("pH with a decimal comma")
            << QString() << -1 << QStringList{"", "5,5", ""} << QStringList{"", "5,5", ""}
            << QStringList{"Paracheirodon innesi"};
    }

    void fishFilter()
    {
        QFETCH(QString, name);
        QFETCH(int, family);
        QFETCH(QStringList, water);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, listed);
        start();
        AquariumListPage *p = fish();
        p->FilterShowClick();
        QVERIFY(!p->FilterPanel->isHidden());
        // The boxes are filled while the filter is off, so the one click on the check box below
        // has to take them in together. A family key of -1 stands for no family and adds no
        // condition.
        p->NameEdit->setText(name);
        p->FamilyLookup->setKeyValue(family);
        p->TemperatureEdit->setText(water[0]);
        p->PhEdit->setText(water[1]);
        p->HardnessEdit->setText(water[2]);
        QTest::mouseClick(p->FilterCheckBox, Qt::LeftButton);
        QVERIFY(p->FilterCheckBox->isChecked());
        QCOMPARE(names(aqua()->a), listed);
        QCOMPARE(
            (QStringList{p->TemperatureEdit->text(), p->PhEdit->text(), p->HardnessEdit->text()}),
            shown);
        QCOMPARE(form1()->StatusBar1->panelText(2),
                 QStringLiteral("Рыбок - %1").arg(listed.size()));
    }

    // The page's own filter: the page alone will do. The other tests here
    // stay on the program for its status bar, record dialogs, undo offer,
    // colour settings, page switching and planner.
    void filterRunsOnKeysAndStopsWhenOff()
    {
        startAlone();
        AquariumListPage *p = fish();
        p->FilterShowClick();
        QTest::mouseClick(p->FilterCheckBox, Qt::LeftButton);
        // A click in the name box clears the placeholder name.
        QTest::mouseClick(p->NameEdit, Qt::LeftButton);
        QCOMPARE(p->NameEdit->text(), QString());
        QTest::keyClicks(p->NameEdit, QStringLiteral("rerio"));
        QCOMPARE(names(aqua()->a), QStringList{"Danio rerio"});
        // ">" hides the panel and leaves the query alone.
        QTest::mouseClick(p->HideFilterButton, Qt::LeftButton);
        QVERIFY(p->FilterPanel->isHidden());
        QCOMPARE(aqua()->a->recordCount(), 1);
        // Clicking the box off: the unfiltered list.
        p->FilterShowClick();
        QTest::mouseClick(p->FilterCheckBox, Qt::LeftButton);
        QVERIFY(!p->FilterCheckBox->isChecked());
        // Off means the plain query with no where clause, not a filter with empty conditions, so
        // the name typed above no longer counts.
        QCOMPARE(aqua()->a->sql(), QStringLiteral("select * from a order by naz"));
        QCOMPARE(aqua()->a->recordCount(), 3);
    }

    // "Фильтр → Отключить" unticks the box as a click does: the full list
    // comes back, on both pages; the next key in the name box leaves it so.
    void filterOffGivesTheFullList_data()
    {
        QTest::addColumn<bool>("fishPage");
        QTest::newRow("fish") << true;
        QTest::newRow("plants") << false;
    }
    void filterOffGivesTheFullList()
    {
        QFETCH(bool, fishPage);
        start();
        if (!fishPage)
            openPage(MainWindow::AquaPlants);
        AquariumListPage *p = fishPage ? fish() : plants();
        Dataset *list = fishPage ? aqua()->a : aqua()->rast;
        p->findChild<QAction *>(QStringLiteral("FilterShow"))->trigger();
        QTest::mouseClick(p->FilterCheckBox, Qt::LeftButton);
        QTest::mouseClick(p->NameEdit, Qt::LeftButton);
        QTest::keyClicks(p->NameEdit, fishPage ? QStringLiteral("rerio") : QStringLiteral("nana"));
        QCOMPARE(list->recordCount(), 1);
        p->findChild<QAction *>(QStringLiteral("FilterOff"))->trigger();
        QVERIFY(!p->FilterCheckBox->isChecked());
        QCOMPARE(list->sql(), fishPage ? QStringLiteral("select * from a order by naz")
                                       : QStringLiteral("select * from rast order by naz"));
        // The plants number 2 here and not the 1 seen at the start: the full query has no
        // condition on the date.
        QCOMPARE(list->recordCount(), fishPage ? 3 : 2);
        QTest::keyClick(p->NameEdit, Qt::Key_Backspace);
        QCOMPARE(list->recordCount(), fishPage ? 3 : 2);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // A water box gives the number typed in it, key by key, into an empty
    // box or over a selected earlier value or after it; Enter keeps it, and
    // Backspace to an empty box takes the condition away.
    void waterBoxesTakeTheNumberTyped_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("before"); // typed first, then
        QTest::addColumn<bool>("over");      // selected to be typed over
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("param");
        QTest::addColumn<double>("value");
        QTest::addColumn<QStringList>("listed");
        const QStringList all{"Danio rerio", "Paracheirodon innesi", "Puntius tetrazona"};
        const QStringList warm{"Paracheirodon innesi", "Puntius tetrazona"};
        const QStringList neon{"Paracheirodon innesi"};
        const QStringList none;
        // Each row types `before`, selects it if `over` is set, then types `typed`; `shown` is the
        // box's text and `value` the number the query gets. Typing 5 after 2 gives 25, while 5,5
        // over a selected 7 gives 5,5. Bounds count as inside, so pH 6,5 lists all three fish,
        // Danio rerio just at its lower end. The letter in "6a,5" is dropped, which leaves 6,5.
        const struct
        {
            const char *row, *box, *before;
            bool over;
            const char *typed, *shown, *param;
            double value;
            QStringList listed;
        } rows[] = {
            {"temperature 7", "Edit2", "", false, "7", "7", "temperature", 7, none},
            {"temperature 07", "Edit2", "", false, "07", "07", "temperature", 7, none},
            {"temperature 25", "Edit2", "", false, "25", "25", "temperature", 25, warm},
            {"temperature 6,5", "Edit2", "", false, "6,5", "6,5", "temperature", 6.5, none},
            {"temperature 5 typed after 2", "Edit2", "2", false, "5", "25", "temperature", 25,
             warm},
            {"pH 7", "Edit3", "", false, "7", "7", "ph", 7, all},
            {"pH 07", "Edit3", "", false, "07", "07", "ph", 7, all},
            {"pH 6,5", "Edit3", "", false, "6,5", "6,5", "ph", 6.5, all},
            {"pH 6.5", "Edit3", "", false, "6.5", "6.5", "ph", 6.5, all},
            {"pH 5,5 over 7", "Edit3", "7", true, "5,5", "5,5", "ph", 5.5, neon},
            {"pH 25", "Edit3", "", false, "25", "25", "ph", 25, none},
            {"pH letters refused", "Edit3", "", false, "6a,5", "6,5", "ph", 6.5, all},
            {"hardness 7", "Edit4", "", false, "7", "7", "hardness", 7, all},
            {"hardness 07", "Edit4", "", false, "07", "07", "hardness", 7, all},
            {"hardness 6,5", "Edit4", "", false, "6,5", "6,5", "hardness", 6.5, all},
            {"hardness 25 over 15", "Edit4", "15", true, "25", "25", "hardness", 25, none},
        };
        for (const auto &r : rows)
            QTest::newRow(r.row) << r.box << r.before << r.over << r.typed << r.shown << r.param
                                 << r.value << r.listed;
    }
    void waterBoxesTakeTheNumberTyped()
    {
        QFETCH(QString, box);
        QFETCH(QString, before);
        QFETCH(bool, over);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, param);
        QFETCH(double, value);
        QFETCH(QStringList, listed);
        start();
        AquariumListPage *p = fish();
        p->findChild<QAction *>(QStringLiteral("FilterShow"))->trigger();
        QTest::mouseClick(p->FilterCheckBox, Qt::LeftButton);
        auto *edit = p->FilterPanel->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        // Ticking the filter leaves the boxes as they were: empty.
        for (QLineEdit *e : {p->TemperatureEdit, p->PhEdit, p->HardnessEdit})
            QCOMPARE(e->text(), QString());
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, before);
        // Ctrl+A selects the earlier number, so the next key replaces it instead of being added
        // behind it.
        if (over)
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
        // The query's parameter is a number even where the text is not in plain form: "07" gives 7
        // and "6,5" gives 6.5.
        QCOMPARE(aqua()->a->params().value(param).toDouble(), value);
        QCOMPARE(names(aqua()->a), listed);
        // Enter leaves the number as it is.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(names(aqua()->a), listed);
        // An emptied box adds no condition.
        while (!edit->text().isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        // An empty box must drop its parameter from the query; a parameter of 0 would demand a
        // range that includes 0 and list no fish. The message shows the SQL if this fails.
        QVERIFY2(!aqua()->a->params().contains(param), qPrintable(aqua()->a->sql()));
        QCOMPARE(names(aqua()->a),
                 QStringList({"Danio rerio", "Paracheirodon innesi", "Puntius tetrazona"}));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // One digit typed while the filter is off, then the filter ticked: the
    // box keeps the digit and the list follows it.
    void oneDigitThenTheCheckBox()
    {
        start();
        AquariumListPage *p = fish();
        p->findChild<QAction *>(QStringLiteral("FilterShow"))->trigger();
        auto *ph = p->FilterPanel->findChild<QLineEdit *>(QStringLiteral("Edit3"));
        QTest::mouseClick(ph, Qt::LeftButton);
        QTest::keyClicks(ph, QStringLiteral("7"));
        QCOMPARE(ph->text(), QStringLiteral("7"));
        QCOMPARE(aqua()->a->recordCount(), 3);
        QTest::mouseClick(p->FilterCheckBox, Qt::LeftButton);
        QCOMPARE(ph->text(), QStringLiteral("7"));
        // pH 7 fits all three fish, so the list alone would not tell whether the filter took it;
        // the parameter does.
        QCOMPARE(aqua()->a->params().value(QStringLiteral("ph")).toDouble(), 7.0);
        QCOMPARE(names(aqua()->a),
                 QStringList({"Danio rerio", "Paracheirodon innesi", "Puntius tetrazona"}));
    }

    // "%" and "_" typed in a name box are the characters themselves.
    void nameBoxFindsPercentAndUnderscore_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("percent") << "50%" << QStringList{"Xiphophorus 50%"};
        QTest::newRow("underscore") << "a_b" << QStringList{"Hyphessobrycon a_b"};
        QTest::newRow("backslash") << "\\" << QStringList();
    }
    void nameBoxFindsPercentAndUnderscore()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        start();
        // Each wanted name has a near twin: "Xiphophorus 500" would match 50% if the percent were
        // a wildcard, and "Hyphessobrycon axb" would match a_b if the underscore were one. The
        // rows go in through the connection while the list is open, and the filter's query picks
        // them up. No name holds a backslash, so that row must list nothing and raise no message.
        aqua()->all->exec(QStringLiteral(
            "insert into a (Naz, Rus, sem, pit, Data) values ('Xiphophorus 50%', 'Меченосец', 2, "
            "1, '2020-01-01'), ('Xiphophorus 500', 'Пецилия', 2, 1, '2020-01-01'), "
            "('Hyphessobrycon a_b', 'Тетра', 1, 1, '2020-01-01'), "
            "('Hyphessobrycon axb', 'Тетра', 1, 1, '2020-01-01')"));
        AquariumListPage *p = fish();
        p->findChild<QAction *>(QStringLiteral("FilterShow"))->trigger();
        QTest::mouseClick(p->FilterCheckBox, Qt::LeftButton);
        QTest::mouseClick(p->NameEdit, Qt::LeftButton);
        QTest::keyClicks(p->NameEdit, typed);
        QCOMPARE(names(aqua()->a), listed);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // With the database missing, the filter and the record commands do
    // nothing: no engine message.
    void withoutTheDatabaseCommandsAreInert()
    {
        // Does not use start(), which makes the aquarium file and counts its fish.
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->writeSettings();
        m_folder->makeDatabases(AllDatabases & ~Aqua);
        m_run = std::make_unique<Run>();
        QVERIFY(m_run->start(m_folder->path(), {}));
        for (int page : {MainWindow::Fish, MainWindow::AquaPlants}) {
            openPage(page);
            AquariumListPage *p = page == MainWindow::Fish ? fish() : plants();
            p->findChild<QAction *>(QStringLiteral("FilterShow"))->trigger();
            QTest::mouseClick(p->FilterCheckBox, Qt::LeftButton);
            QTest::keyClicks(p->FilterPanel->findChild<QLineEdit *>(QStringLiteral("Edit2")),
                             QStringLiteral("25"));
            QTest::mouseClick(p->FilterCheckBox, Qt::LeftButton);
            // Counts dialogs instead of showing them. The runner refers to this local variable, so
            // it is taken away again before the variable leaves its scope.
            int dialogs = 0;
            replaceDialogRunner([&dialogs](QDialog *) { ++dialogs; });
            p->findChild<QAction *>(QStringLiteral("Add"))->trigger();
            p->findChild<QAction *>(QStringLiteral("Edit"))->trigger();
            replaceDialogRunner(nullptr);
            QCOMPARE(dialogs, 0);
        }
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // "Изменить..." on an empty disease list opens nothing.
    void editOnAnEmptyListDoesNothing()
    {
        start();
        aqua()->all->exec(QStringLiteral("delete from bol"));
        aqua()->Bol->requery();
        QVERIFY(aqua()->Bol->isEmpty());
        openPage(MainWindow::Diseases);
        int dialogs = 0;
        replaceDialogRunner([&dialogs](QDialog *) { ++dialogs; });
        // An action named "Edit" exists on the fish and plant pages as well, so the search goes
        // through this page's own menu.
        form1()
            ->diseasePage->findChild<QMenu *>(QStringLiteral("PopupMenu5"))
            ->findChild<QAction *>(QStringLiteral("Edit"))
            ->trigger();
        QCOMPARE(dialogs, 0);
        replaceDialogRunner(nullptr);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    void plantFilterListsPlantsWithoutStamp_data()
    {
        QTest::addColumn<bool>("leaveOn");
        QTest::newRow("filter on") << true;
        QTest::newRow("switched off") << false;
    }

    void plantFilterListsPlantsWithoutStamp()
    {
        QFETCH(bool, leaveOn);
        start();
        openPage(MainWindow::AquaPlants);
        AquariumListPage *p = plants();
        QCOMPARE(names(aqua()->rast), QStringList{"Anubias nana"});
        p->FilterShowClick();
        QTest::mouseClick(p->FilterCheckBox, Qt::LeftButton);
        if (!leaveOn)
            QTest::mouseClick(p->FilterCheckBox, Qt::LeftButton);
        // Both rows end alike: with the box ticked and no conditions, and with it unticked again,
        // the query no longer asks for a date, so the second plant appears and the status bar
        // follows.
        QCOMPARE(names(aqua()->rast), (QStringList{"Anubias nana", "Cryptocoryne wendtii"}));
        QCOMPARE(form1()->StatusBar1->panelText(3), QStringLiteral("Растений - 2"));
    }

    // --- photos
    // ------------------------------------------------------------------------------------

    void photoFollowsTheCurrentFish_data()
    {
        QTest::addColumn<QString>("naz");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("toolTip");
        // The three fish cover the cases: a photo with a source, no photo, and a photo whose
        // source is null, where a bare "Источник:" must not show.
        QTest::newRow("photo with its source")
            << "Paracheirodon innesi" << true << QStringLiteral("Источник: aqua.example");
        QTest::newRow("no photo hides it") << "Danio rerio" << false << QString();
        QTest::newRow("photo without source: no tool tip")
            << "Puntius tetrazona" << true << QString();
    }

    void photoFollowsTheCurrentFish()
    {
        QFETCH(QString, naz);
        QFETCH(bool, visible);
        QFETCH(QString, toolTip);
        start();
        QVERIFY(aqua()->a->locate(QStringLiteral("Naz"), naz));
        // Moving the current row is enough to change the photo. A fish without one hides the
        // control, empties its pixmap and leaves Form12 without a picture too.
        QCOMPARE(!fish()->Photo->isHidden(), visible);
        QCOMPARE(fish()->Photo->toolTip(), toolTip);
        QCOMPARE(!fish()->Photo->pixmap().isNull(), visible);
        QCOMPARE(!Kovri::app().Form12->picture().isEmpty(), visible);
        QCOMPARE(m_run->messages.errors(), QStringList());
    }

    void photoThatIsNoJpegIsReported()
    {
        start();
        Dataset *a = aqua()->a;
        QVERIFY(a->locate(QStringLiteral("Naz"), QStringLiteral("Danio rerio")));
        a->edit();
        // Puts a bitmap straight into the field, past the photo command that would turn it into a
        // JPEG. The field is meant to hold JPEG, so the page has to report the picture on meeting
        // it.
        a->setBlob(QStringLiteral("pic"), pictureBytes("BMP", Qt::blue));
        a->post();
        a->first();
        QVERIFY(a->locate(QStringLiteral("Naz"), QStringLiteral("Danio rerio")));
        QVERIFY(!m_run->messages.errors().isEmpty());
    }

    void photoCommandsAndTheirStamps_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("stamped");
        const QString filter = Kovri::pictureFileFilter();
        QTest::newRow("fish") << int(MainWindow::Fish) << "JPG" << filter << true;
        // A post stamps the fish and the disease but not the plant, whose date is set by its
        // dialog, so the plant's stays 2020-01-01 here.
        QTest::newRow("plant keeps its stamp")
            << int(MainWindow::AquaPlants) << "JPG" << filter << false;
        QTest::newRow("disease") << int(MainWindow::Diseases) << "BMP" << filter << true;
    }

    void photoCommandsAndTheirStamps()
    {
        QFETCH(int, page);
        QFETCH(QString, format);
        QFETCH(QString, filter);
        QFETCH(bool, stamped);
        start();
        const QByteArray bytes = pictureBytes(format.toLatin1().constData(), Qt::yellow);
        m_folder->writeFile(QStringLiteral("photo.") + format.toLower(), bytes);
        FileScript files(m_folder->file(QStringLiteral("photo.") + format.toLower()));
        Dataset *list = nullptr;
        QString blobField = QStringLiteral("pic"), stamp = QStringLiteral("data");
        // The fish and the disease are moved to a record without a photo, so a match further down
        // shows that the file's bytes were stored. The date field is "Data" for fish and "data"
        // elsewhere, and the disease keeps its picture in "blop".
        if (page == MainWindow::Fish) {
            list = aqua()->a;
            stamp = QStringLiteral("Data");
            QVERIFY(list->locate(QStringLiteral("Naz"), QStringLiteral("Danio rerio")));
            fish()->PhotoClick();
        } else if (page == MainWindow::AquaPlants) {
            list = aqua()->rast;
            plants()->PhotoClick();
        } else {
            list = aqua()->Bol;
            QVERIFY(list->locate(QStringLiteral("Naz"), QStringLiteral("Оодиноз")));
            blobField = QStringLiteral("blop");
            form1()->diseasePage->PhotoClick();
        }
        QCOMPARE(files.filter, filter);
        QCOMPARE(m_run->messages.errors(), QStringList());
        // A JPEG for a fish or plant and a bitmap for a disease are already in a format the field
        // takes, so the bytes must be stored unchanged, not encoded again.
        QCOMPARE(list->blob(blobField), bytes);
        QCOMPARE(list->value(stamp).toDate(), stamped ? QDate::currentDate() : QDate(2020, 1, 1));
    }

    // A photo of another common format is converted to JPEG when stored, so
    // the fields keep holding what every reader of them expects.
    void photoOfAnotherFormatStoredAsJpeg_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("format");
        QTest::newRow("PNG for a fish") << int(MainWindow::Fish) << "PNG";
        QTest::newRow("bitmap for a plant") << int(MainWindow::AquaPlants) << "BMP";
        QTest::newRow("PNG for a disease") << int(MainWindow::Diseases) << "PNG";
    }
    void photoOfAnotherFormatStoredAsJpeg()
    {
        QFETCH(int, page);
        QFETCH(QString, format);
        start();
        const QString name = QStringLiteral("photo.") + format.toLower();
        m_folder->writeFile(name, pictureBytes(format.toLatin1().constData(), Qt::yellow));
        FileScript files(m_folder->file(name));
        Dataset *list = page == MainWindow::Fish         ? aqua()->a
                        : page == MainWindow::AquaPlants ? aqua()->rast
                                                         : aqua()->Bol;
        if (page == MainWindow::Fish)
            fish()->PhotoClick();
        else if (page == MainWindow::AquaPlants)
            plants()->PhotoClick();
        else
            form1()->diseasePage->PhotoClick();
        QCOMPARE(m_run->messages.errors(), QStringList());
        QByteArray stored = list->blob(page == MainWindow::Diseases ? QStringLiteral("blop")
                                                                    : QStringLiteral("pic"));
        QBuffer buffer(&stored);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The reader looks at the stored bytes, not at a file name, so "jpeg" proves the
        // conversion. The size 32 x 24 is that of pictureBytes(), so nothing was scaled. A PNG for
        // a disease becomes JPEG too, although the same field takes a bitmap as it is.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(32, 24));
    }

    // A chosen file that is no picture of the kind is refused with what is
    // wrong with it; the record keeps its photo and its stamp.
    void photoFileThatDoesNotDecodeRefused_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a web page as a fish photo")
            << int(MainWindow::Fish) << QByteArray("<html>404</html>") << Kovri::notPictureText;
        QTest::newRow("a web page as a plant photo")
            << int(MainWindow::AquaPlants) << QByteArray("<html>404</html>")
            << Kovri::notPictureText;
        // 40 bytes keep the bitmap's opening mark but are far too few for 32 x 24 pixels, so the
        // kind looks right while decoding fails.
        QTest::newRow("truncated disease photo")
            << int(MainWindow::Diseases) << pictureBytes("BMP", Qt::red).left(40)
            << Kovri::notPictureText;
    }
    void photoFileThatDoesNotDecodeRefused()
    {
        QFETCH(int, page);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        start();
        m_folder->writeFile(QStringLiteral("chosen.jpg"), bytes);
        const QString path = m_folder->file(QStringLiteral("chosen.jpg"));
        FileScript files(path);
        Dataset *list = page == MainWindow::Fish         ? aqua()->a
                        : page == MainWindow::AquaPlants ? aqua()->rast
                                                         : aqua()->Bol;
        const QString blobField =
            page == MainWindow::Diseases ? QStringLiteral("blop") : QStringLiteral("pic");
        const QByteArray before = list->blob(blobField);
        const QVariant stamp =
            list->value(page == MainWindow::Fish ? QStringLiteral("Data") : QStringLiteral("data"));
        // PhotoClick() goes through runCommand() here, so that the refusal ends as the message
        // read below and the test can go on to check the record.
        if (page == MainWindow::Fish)
            Kovri::runCommand(fish(), [this] { fish()->PhotoClick(); });
        else if (page == MainWindow::AquaPlants)
            Kovri::runCommand(plants(), [this] { plants()->PhotoClick(); });
        else
            Kovri::runCommand(form1(), [] { form1()->diseasePage->PhotoClick(); });
        QCOMPARE(m_run->messages.errors(),
                 QStringList{QStringLiteral("Файл %1: %2").arg(path, problem)});
        QCOMPARE(list->blob(blobField), before);
        QCOMPARE(list->state(), Dataset::State::Browse);
        QCOMPARE(
            list->value(page == MainWindow::Fish ? QStringLiteral("Data") : QStringLiteral("data")),
            stamp);
    }

    void diseasePhotoShowsBitmapAndFollowsTheDialog()
    {
        start();
        openPage(MainWindow::Diseases);
        DiseasePage *p = form1()->diseasePage;
        QVERIFY(aqua()->Bol->locate(QStringLiteral("Naz"), QStringLiteral("Ихтиофтириоз")));
        QVERIFY(!p->Photo->pixmap().isNull());
        QCOMPARE(p->Memo->toPlainText(), QStringLiteral("Белые точки"));
        QVERIFY(!Kovri::app().Form15->picture().isEmpty());
        QVERIFY(aqua()->Bol->locate(QStringLiteral("Naz"), QStringLiteral("Оодиноз")));
        // A disease without a photo empties both the page and Form15; otherwise the previous
        // disease's picture would remain beside the new name.
        QVERIFY(p->Photo->pixmap().isNull());
        QVERIFY(Kovri::app().Form15->picture().isEmpty());
        QVERIFY(p->DBGridEh5->isReadOnly());
        QVERIFY(!p->DBGridEh5->isRowInsertAllowed());
    }

    // --- the dialogs
    // -------------------------------------------------------------------------------

    void fishDialogAdds_data()
    {
        QTest::addColumn<QString>("latin");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("feed");
        QTest::addColumn<bool>("saved");
        // Name, family and feed are each left out once, with the others given, so each refusal has
        // one cause. -1 is the empty choice of a lookup.
        QTest::newRow("complete") << "Betta splendens" << 1 << 2 << true;
        QTest::newRow("no Latin name") << "" << 1 << 2 << false;
        QTest::newRow("no family") << "Betta splendens" << -1 << 2 << false;
        QTest::newRow("no feed") << "Betta splendens" << 1 << -1 << false;
    }

    void fishDialogAdds()
    {
        QFETCH(QString, latin);
        QFETCH(int, family);
        QFETCH(int, feed);
        QFETCH(bool, saved);
        start();
        bool stillOpen = false;
        DialogScript script([&](QDialog *d) {
            auto *f = static_cast<FishDialog *>(d);
            QCOMPARE(f->windowTitle(), QStringLiteral("Добавить рыбку"));
            QCOMPARE(f->Button1->text(), QStringLiteral("Добавить"));
            QCOMPARE(f->Edit1->text(), QString());
            QCOMPARE(f->DBLookupComboboxEh1->currentText(), QString());
            QVERIFY(f->picture().isEmpty());
            f->Edit1->setText(latin);
            f->Edit2->setText(QStringLiteral("Петушок"));
            f->Edit3->setText(QStringLiteral("6 см"));
            f->DBLookupComboboxEh1->setKeyValue(family);
            f->DBLookupComboboxEh2->setKeyValue(feed);
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            // Button1 closes the dialog after a save and leaves it open after a refusal, so
            // visibility tells which happened. The test then hides it, as a refused dialog would
            // otherwise stay open.
            stillOpen = f->isVisible();
            f->hide();
        });
        fish()->AddClick();
        QCOMPARE(Kovri::app().Form12->mode(), RecordDialog::Add);
        QCOMPARE(stillOpen, !saved);
        QCOMPARE(m_run->messages.errors(), QStringList());
        QCOMPARE(aqua()->a->recordCount(), saved ? 4 : 3);
        QCOMPARE(form1()->StatusBar1->panelText(2),
                 QStringLiteral("Рыбок - %1").arg(saved ? 4 : 3));
        if (!saved)
            return;
        Dataset *a = aqua()->a;
        // After a save the new fish is the current record, so its fields can be read without a
        // search. Family 1 and feed 2 must read back as their names through the lookups.
        QCOMPARE(a->text(QStringLiteral("Naz")), latin);
        QCOMPARE(a->text(QStringLiteral("semmm")), QStringLiteral("Харациновые"));
        QCOMPARE(a->text(QStringLiteral("pitanie")), QStringLiteral("Живой"));
        QCOMPARE(a->text(QStringLiteral("Razmer")), QStringLiteral("6 см"));
        QCOMPARE(a->value(QStringLiteral("Data")).toDate(), QDate::currentDate());
        // Empty water boxes store 0 in each of the six fields.
        for (const char *w : {"GHSodm", "GHSod", "PHSodm", "PHSod", "Tsodm", "Tsod"})
            QCOMPARE(a->value(QLatin1String(w)).toDouble(), 0.0);
    }

    void fishDialogEdits()
    {
        start();
        QVERIFY(aqua()->a->locate(QStringLiteral("Naz"), QStringLiteral("Paracheirodon innesi")));
        QStringList shown;
        DialogScript script([&](QDialog *d) {
            auto *f = static_cast<FishDialog *>(d);
            // The texts are gathered here and compared after the dialog has closed. Edit4, Edit7
            // and Edit9 show the lower hardness 1, the upper pH 7 and the upper temperature 26; a
            // pH of 7.0 is written without its fraction.
            shown << f->windowTitle() << f->Button1->text() << f->Edit2->text() << f->Edit4->text()
                  << f->Edit7->text() << f->Edit9->text() << f->DBLookupComboboxEh1->currentText()
                  << f->Memo1->toPlainText();
            QVERIFY(!f->picture().isEmpty());
            f->Edit6->setText(QStringLiteral("5.5"));
            f->Edit9->setText(QStringLiteral("27"));
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            QVERIFY(!f->isVisible());
        });
        fish()->EditClick();
        QCOMPARE(Kovri::app().Form12->mode(), RecordDialog::Edit);
        QCOMPARE(shown, (QStringList{"Изменить...", "Изменить", "Неон", "1", "7", "26",
                                     "Харациновые", "Стайная рыбка"}));
        Dataset *a = aqua()->a;
        QCOMPARE(a->recordCount(), 3);
        QCOMPARE(a->value(QStringLiteral("PHSodm")).toDouble(), 5.5);
        QCOMPARE(a->value(QStringLiteral("Tsod")).toInt(), 27);
        QCOMPARE(a->value(QStringLiteral("Data")).toDate(), QDate::currentDate());
        QVERIFY(!a->blob(QStringLiteral("pic")).isEmpty()); // the photo stays
    }

    void fishDialogRefusesABadNumber()
    {
        start();
        QVERIFY(aqua()->a->locate(QStringLiteral("Naz"), QStringLiteral("Danio rerio")));
        DialogScript script([&](QDialog *d) {
            auto *f = static_cast<FishDialog *>(d);
            // setText() goes past the filter on typed keys, which would drop the "a", so the check
            // made on saving is what gets tested.
            f->Edit4->setText(QStringLiteral("4a"));
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            QVERIFY(f->isVisible());
            f->hide();
        });
        fish()->EditClick();
        QCOMPARE(m_run->messages.errors().size(), 1);
        // The bad number must leave the record alone: one message, no open edit, the hardness
        // still 5 and the old stamp.
        QCOMPARE(aqua()->a->state(), Dataset::State::Browse);
        QCOMPARE(aqua()->a->value(QStringLiteral("GHSodm")).toInt(), 5);
        QCOMPARE(aqua()->a->value(QStringLiteral("Data")).toDate(), QDate(2020, 1, 1));
    }

    void fishDialogTypingFilter_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Letters and points in a hardness are dropped as they are typed, so "1a2." leaves 12; a
        // pH box takes a point or a comma.
        QTest::newRow("hardness: digits only") << "Edit4"
                                               << "1a2."
                                               << "12";
        QTest::newRow("temperature: at most 5") << "Edit9"
                                                << "1234567"
                                                << "12345";
        QTest::newRow("pH: the decimal point") << "Edit6"
                                               << "6.5x"
                                               << "6.5";
        QTest::newRow("pH: the decimal comma") << "Edit6"
                                               << "6,5x"
                                               << "6,5";
    }

    void fishDialogTypingFilter()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // Runs without start(): the filter sits in the boxes themselves, and keyClicks() sends key
        // events to them although the dialog is not shown.
        FishDialog dialog(aqua());
        auto *edit = dialog.findChild<QLineEdit *>(box);
        QVERIFY(edit);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
    }

    void plantDialogAddsWithStamp()
    {
        start();
        openPage(MainWindow::AquaPlants);
        bool noFeed = false;
        DialogScript script([&](QDialog *d) {
            auto *f = static_cast<PlantDialog *>(d);
            // A plant has no feed and no size, so these two controls are null; code shared with
            // the fish dialog has to check before using them.
            noFeed = !f->DBLookupComboboxEh2 && !f->Edit3;
            QCOMPARE(f->windowTitle(), QStringLiteral("Добавить растение"));
            f->Edit1->setText(QStringLiteral("Vallisneria spiralis"));
            // The first click has a name but no family and must leave the dialog open; the second,
            // with family 3, saves.
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            QVERIFY(f->isVisible()); // no family yet
            f->DBLookupComboboxEh1->setKeyValue(3);
            f->Edit8->setText(QStringLiteral("18"));
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            QVERIFY(!f->isVisible());
        });
        plants()->AddClick();
        QVERIFY(noFeed);
        Dataset *r = aqua()->rast;
        QCOMPARE(r->text(QStringLiteral("Naz")), QStringLiteral("Vallisneria spiralis"));
        QCOMPARE(r->value(QStringLiteral("data")).toDate(), QDate::currentDate());
        QCOMPARE(r->value(QStringLiteral("Tsodm")).toInt(), 18);
        QCOMPARE(r->value(QStringLiteral("Tsod")).toInt(), 0);
        // The new plant joins the dated ones, so 1 becomes 2; the undated plant is still not
        // counted.
        QCOMPARE(form1()->StatusBar1->panelText(3), QStringLiteral("Растений - 2"));
    }

    void dialogPhotoByDoubleClick()
    {
        start();
        const QByteArray bytes = pictureBytes("JPG", Qt::magenta);
        m_folder->writeFile(QStringLiteral("new.jpg"), bytes);
        FileScript files(m_folder->file(QStringLiteral("new.jpg")));
        QVERIFY(aqua()->a->locate(QStringLiteral("Naz"), QStringLiteral("Danio rerio")));
        DialogScript script([&](QDialog *d) {
            auto *f = static_cast<FishDialog *>(d);
            QTest::mouseDClick(f->Image1, Qt::LeftButton);
            QCOMPARE(f->picture(), bytes);
            QTest::mouseClick(f->Button1, Qt::LeftButton);
        });
        fish()->EditClick();
        QCOMPARE(files.filter, Kovri::pictureFileFilter());
        // The JPEG passes through dialog and save unchanged, and the page's photo, hidden for this
        // fish before, appears without a move to another record.
        QCOMPARE(aqua()->a->blob(QStringLiteral("pic")), bytes);
        QVERIFY(!fish()->Photo->isHidden());
    }

    void diseaseDialog()
    {
        start();
        openPage(MainWindow::Diseases);
        Dataset *bol = aqua()->Bol;
        QVERIFY(bol->locate(QStringLiteral("Naz"), QStringLiteral("Оодиноз")));
        QStringList titles;
        // One script serves both runs below. The mode tells them apart: the edit changes the text,
        // while the add first tries to save without a name and has to be refused.
        DialogScript script([&](QDialog *d) {
            auto *f = static_cast<DiseaseDialog *>(d);
            titles << f->windowTitle() << f->Edit1->text();
            if (f->mode() == RecordDialog::Add) {
                QTest::mouseClick(f->Button1, Qt::LeftButton);
                QVERIFY(f->isVisible()); // the name is required
                f->Edit1->setText(QStringLiteral("Плавниковая гниль"));
            } else {
                f->Memo1->setPlainText(QStringLiteral("Налёт на коже"));
            }
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            QVERIFY(!f->isVisible());
        });
        form1()->diseasePage->EditClick();
        QCOMPARE(bol->text(QStringLiteral("memo")), QStringLiteral("Налёт на коже"));
        QCOMPARE(bol->value(QStringLiteral("data")).toDate(), QDate::currentDate());
        form1()->diseasePage->AddClick();
        QCOMPARE(titles, (QStringList{"Изменить болезнь", "Оодиноз", "Добавить болезнь", ""}));
        QCOMPARE(bol->recordCount(), 3);
        QCOMPARE(bol->text(QStringLiteral("Naz")), QStringLiteral("Плавниковая гниль"));
        // The disease just added is the current record, so this deletes it and the count goes from
        // 3 back to 2.
        form1()->diseasePage->DeleteClick();
        QCOMPARE(bol->recordCount(), 2);
    }

    void deleteAtOnce_data()
    {
        QTest::addColumn<bool>("fishPage");
        QTest::newRow("fish") << true;
        QTest::newRow("plant") << false;
    }

    void deleteAtOnce()
    {
        QFETCH(bool, fishPage);
        start();
        if (!fishPage)
            openPage(MainWindow::AquaPlants);
        (fishPage ? fish() : plants())->DeleteClick();
        // No question is asked before deleting. The count of the page used drops by one, fish 3 to
        // 2 or plants 1 to 0, and the other stays.
        QCOMPARE(m_run->messages.all(), QStringList());
        QCOMPARE(form1()->StatusBar1->panelText(2),
                 QStringLiteral("Рыбок - %1").arg(fishPage ? 2 : 3));
        QCOMPARE(form1()->StatusBar1->panelText(3),
                 QStringLiteral("Растений - %1").arg(fishPage ? 1 : 0));
    }

    void familiesTakeTheirKind_data()
    {
        QTest::addColumn<bool>("fishFamily");
        QTest::newRow("fish family") << true;
        QTest::newRow("plant family") << false;
    }

    void familiesTakeTheirKind()
    {
        QFETCH(bool, fishFamily);
        start();
        FamiliesWindow *f = Kovri::app().Form14;
        DatasetGrid *grid = fishFamily ? f->DBGridEh1 : f->DBGridEh2;
        QCOMPARE(grid->titleHeader()->lowerCaption(0), fishFamily
                                                           ? QStringLiteral("Семейства рыб")
                                                           : QStringLiteral("Семейства растений"));
        // The row is added through the grid's dataset with a name only. The kind is not given, so
        // it has to come from the list the row was added to.
        Dataset *list = grid->dataset();
        list->append();
        list->setValue(QStringLiteral("sem"), QStringLiteral("Новые"));
        list->post();
        Dataset *check = aqua()->sem_1;
        // This lookup by name has to run again to see the new row, so it is closed, given the new
        // name as its parameter and opened again.
        check->close();
        check->setParam(QStringLiteral("rec"), QStringLiteral("Новые"));
        check->open();
        QCOMPARE(check->value(QStringLiteral("tip")).toInt(), fishFamily ? 1 : 2);
        // The family lists of the dialogs follow.
        DialogScript script([&](QDialog *d) {
            auto *dialog = static_cast<AquariumRecordDialog *>(d);
            QVERIFY(dialog->DBLookupComboboxEh1->findText(QStringLiteral("Новые")) >= 0);
            d->hide();
        });
        (fishFamily ? fish() : plants())->AddClick();
    }

    // --- the views -----------------------------------------------------------------------------

    void viewSwitch()
    {
        start();
        // A wide window gives card and grid room beside each other; the positions compared below
        // are valid once the pending events have laid the page out.
        form1()->resize(1600, 900);
        form1()->show();
        QCoreApplication::processEvents();
        AquariumListPage *p = fish();
        const int gridRight = p->grid->geometry().right();
        QTest::mouseClick(p->ViewButton, Qt::LeftButton);
        QVERIFY(p->isCardView());
        QCOMPARE(p->ViewButton->text(), QStringLiteral("<<<"));
        QCOMPARE(p->Photo->parentWidget(), p->Card);
        // The grid stays docked at the right and leaves the card its lines.
        QCOMPARE(p->grid->geometry().right(), gridRight);
        QVERIFY(p->Card->width() >= p->Card->sizeHint().width());
        QVERIFY(p->grid->x() >= p->Card->geometry().right());
        QCOMPARE(p->ViewButton->x(), p->grid->x() + 1);
        QVERIFY(aqua()->a->locate(QStringLiteral("Naz"), QStringLiteral("Danio rerio")));
        // The value labels are found by the start of their object names; the fourth of the seven
        // is the feed, "Сухой" for Danio rerio.
        const QList<QLabel *> values =
            p->Card->findChildren<QLabel *>(QRegularExpression("^CardValue"));
        QCOMPARE(values.size(), 7);
        QCOMPARE(values[3]->text(), QStringLiteral("Сухой"));
        // The menu command follows the fish page: both to table view.
        QVERIFY(!plants()->isCardView());
        // Only the fish page is in card view at this point. The command does not flip each page by
        // itself, which would swap them; it takes the fish page's state and puts both pages into
        // the opposite one, here the table, and at the second call the card.
        form1()->N22Click();
        QVERIFY(!p->isCardView());
        QVERIFY(!plants()->isCardView());
        QVERIFY(p->Photo->parentWidget() != p->Card);
        QCOMPARE(p->ViewButton->text(), QStringLiteral(">>>"));
        form1()->N22Click();
        QVERIFY(p->isCardView());
        QVERIFY(plants()->isCardView());
    }

    // The card writes its numbers as the grid beside it does, in the user's format.
    void cardNumbersReadAsTheGrid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::newRow("fraction below") << "Danio rerio"
                                        << "6,5"
                                        << "8";
        QTest::newRow("fraction above") << "Puntius tetrazona"
                                        << "6"
                                        << "7,5";
    }
    void cardNumbersReadAsTheGrid()
    {
        QFETCH(QString, name);
        QFETCH(QString, low);
        QFETCH(QString, high);
        // Keeps the current default so the guard can put it back even when a failed check leaves
        // the function early; later slots would otherwise read numbers in the Russian format.
        const QLocale before;
        // The locale is set before start(), so that the program builds its pages with it; 6.5 then
        // reads "6,5" and 8.0 reads "8".
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
        start();
        form1()->show();
        QCoreApplication::processEvents();
        AquariumListPage *p = fish();
        QTest::mouseClick(p->ViewButton, Qt::LeftButton);
        QVERIFY(p->isCardView());
        QVERIFY(aqua()->a->locate(QStringLiteral("Naz"), name));
        QCoreApplication::processEvents();
        const int row = p->grid->currentRow();
        QVERIFY(row >= 0);
        auto cell = [&](const char *field) {
            const int column = p->grid->columnOf(QLatin1String(field));
            return p->grid->datasetModel()->displayText(row, column);
        };
        QCOMPARE(cell("PHSodm"), low);
        QCOMPARE(cell("PHSod"), high);
        const QList<QLabel *> values =
            p->Card->findChildren<QLabel *>(QRegularExpression("^CardValue"));
        QCOMPARE(values.size(), 7);
        // The sixth value label shows the pH, both ends in one text with a gap between them, so it
        // must equal the two cell texts joined the same way.
        QCOMPARE(values[5]->text(), low + QStringLiteral("          ") + high);
    }

    // "Удалить" on the fish, the plants and the diseases deletes at once; each
    // way of bringing the record back gives it as the file held it: its row
    // id (the disease's only key), its photo and its change stamp.
    void deletedRecordComesBack_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("way");
        // The row number is the place in the list sorted by name: Danio rerio is 0, Paracheirodon
        // innesi 1. That fish and the disease have a photo, so the blob's return is tested as
        // well.
        QTest::newRow("fish, Ctrl+Z") << int(MainWindow::Fish) << "a" << 1 << "Paracheirodon innesi"
                                      << "Ctrl+Z";
        QTest::newRow("plant, menu") << int(MainWindow::AquaPlants) << "rast" << 0 << "Anubias nana"
                                     << "menu";
        QTest::newRow("disease, link") << int(MainWindow::Diseases) << "bol" << 0 << "Ихтиофтириоз"
                                       << "link";
        QTest::newRow("disease, Ctrl+Z")
            << int(MainWindow::Diseases) << "bol" << 0 << "Ихтиофтириоз"
            << "Ctrl+Z";
    }

    void deletedRecordComesBack()
    {
        QFETCH(int, page);
        QFETCH(QString, table);
        QFETCH(int, row);
        QFETCH(QString, caption);
        QFETCH(QString, way);
        start();
        openPage(page);
        form1()->activateWindow();
        // Ctrl+Z is a shortcut and needs the active window to reach its command.
        QVERIFY(QTest::qWaitForWindowActive(form1()));
        DatasetGrid *grid = page == MainWindow::Fish         ? fish()->grid
                            : page == MainWindow::AquaPlants ? plants()->grid
                                                             : form1()->diseasePage->DBGridEh5;
        Dataset *list = grid->dataset();
        const int count = list->recordCount();
        QMenu *menu = TestMenus::openRowMenu(grid, row);
        // The row id and the full text of the row are taken after the menu has been opened on the
        // row and before the deletion, as both are the measure for the restored record.
        const qint64 id = list->rowId();
        const QString before = rowInFile(table, id);
        // Makes sure the comparison includes a photo; the plants of the fixture have none, so they
        // are let through.
        QVERIFY(before.contains(QStringLiteral("blob:")) || table == QLatin1String("rast"));
        QVERIFY(TestMenus::clickCommand(menu, QStringLiteral("Удалить")));
        QCOMPARE(rowInFile(table, id), QString());
        QCOMPARE(list->recordCount(), count - 1);
        QCOMPARE(UndoOffer::text(form1()), QStringLiteral("Запись «%1» удалена").arg(caption));
        UndoOffer::bringBack(form1(), way, grid);
        // Equal text means that types, photo, stamp and row id are as before. A record simply
        // posted anew could get today's stamp from the rules, or another id.
        QCOMPARE(rowInFile(table, id), before);
        QCOMPARE(list->recordCount(), count);
        QCOMPARE(list->rowId(), id);
        // recNo() counts from 1 and `row` from 0, so the restored record is current again at its
        // old place.
        QCOMPARE(list->recNo(), row + 1);
        QCOMPARE(UndoOffer::text(form1()), QString());
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    void popupCommands()
    {
        start();
        QStringList captions;
        for (QAction *a : fish()->Popup->actions())
            if (!a->isSeparator())
                captions << a->text();
        QCOMPARE(captions,
                 (QStringList{"Добавить...", "Редактировать...", "Удалить", "Вернуть удалённое",
                              "Фильтр", "Добавить (изменить) фото", "Добавить в аквариум",
                              "Мой аквариум...", "Настроить внешний вид"}));
        // The program's list "Мой аквариум" and its window behind the two commands.
        fish()->Popup->findChild<QAction *>(QStringLiteral("AddToTank"))->trigger();
        fish()->Popup->findChild<QAction *>(QStringLiteral("OpenPlanner"))->trigger();
        auto *planner = form1()->findChild<PlannerWindow *>(QStringLiteral("PlannerWindow"));
        QVERIFY(planner);
        QVERIFY(planner->isVisible());
        // AddToTank took the current fish, so the planner holds one line with its Russian name.
        QCOMPARE(planner->PlannerList->rowCount(), 1);
        QCOMPARE(planner->PlannerList->item(0, 0)->text(), aqua()->a->text(QStringLiteral("Rus")));
        // Its "Справка" opens the planner's page in the help window, named after it.
        const QString folder = Kovri::state().programFolder;
        // The program folder path ends in a slash, so the file name can be joined to it directly.
        // The page has to be written and closed before the button is pressed, so that its whole
        // text, title included, is on disk for the help window.
        QVERIFY(QDir(folder).mkpath(QStringLiteral("db/help")));
        QFile page(folder + QStringLiteral("db/help/planner.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write(QStringLiteral("<html><head><title>Мой аквариум — планировщик</title></head>"
                                  "<body><p>Стайная рыба</p></body></html>")
                       .toUtf8());
        page.close();
        QTest::mouseClick(planner->HelpButton, Qt::LeftButton);
        QVERIFY(form1()->helpWindow() && form1()->helpWindow()->isVisible());
        QCOMPARE(form1()->helpWindow()->windowTitle(),
                 QStringLiteral("Мой аквариум — планировщик"));
        form1()->helpWindow()->close();
        planner->close();
        fish()->AppearanceClick();
        plants()->AppearanceClick();
        // The last two settings tabs opened are compared, in the order of the two calls: 8 for the
        // fish page, 15 for the plants.
        QCOMPARE(m_run->settingsTabsShown.mid(m_run->settingsTabsShown.size() - 2),
                 (QList<int>{8, 15}));
    }

    // With the aquarium calculator plug-in loaded, the planner shows the
    // volume of the calculator's last calculation beside its tank.
    void plannerBesideTheCalculator()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->writeSettings();
        m_folder->makeDatabases(AllDatabases & ~Aqua);
        makeAquarium(*m_folder);
        // The plug-in has to be in the folder before the program starts, so this slot repeats the
        // steps of start() with the copy put in between.
        QVERIFY(QFile::copy(QStringLiteral(KOVRI_PROGRAM_DIR "/plugin/aquarium.so"),
                            m_folder->file(QStringLiteral("plugin/aquarium.so"))));
        m_run = std::make_unique<Run>();
        QVERIFY(m_run->start(m_folder->path()));
        openPage(MainWindow::Fish);
        fish()->Popup->findChild<QAction *>(QStringLiteral("AddToTank"))->trigger();
        form1()->findChild<QAction *>(QStringLiteral("PlannerMenuAction"))->trigger();
        auto *planner = form1()->findChild<PlannerWindow *>(QStringLiteral("PlannerWindow"));
        QVERIFY(planner && planner->isVisible());
        QVERIFY(planner->CalculatorLabel->isVisible());
        QCOMPARE(planner->CalculatorLabel->text(),
                 QStringLiteral("Калькулятор: расчёта ещё не было (страница «Расчет аквариума»)"));
        QWidget *calculator = form1()->findChild<QWidget *>(QStringLiteral("DLLForm"));
        QVERIFY(calculator);
        auto *calculate = calculator->findChild<QPushButton *>(QStringLiteral("Button3"));
        QVERIFY(calculate);
        QTest::mouseClick(calculate, Qt::LeftButton);
        // The fixture's fish have no volume or size: the tank is not judged.
        QCOMPARE(planner->CalculatorLabel->text(), QStringLiteral("Калькулятор: 193,8 л"));
        planner->close();
    }

    void settingsColourTheGrids_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("fishGrid");
        QTest::newRow("fish") << int(Kovri::ColourTarget::Fish) << true;
        QTest::newRow("plants") << int(Kovri::ColourTarget::AquaPlants) << false;
    }

    void settingsColourTheGrids()
    {
        QFETCH(int, target);
        QFETCH(bool, fishGrid);
        start();
        form1()->applyColourPair(Kovri::ColourTarget(target), {QStringLiteral("Rus")}, Qt::red,
                                 Qt::white);
        for (AquariumListPage *p : {fish(), plants()}) {
            const QAbstractItemModel *m = p->grid->model();
            const QModelIndex rus = m->index(0, p->grid->columnOf(QStringLiteral("Rus")));
            const QModelIndex naz = m->index(0, p->grid->columnOf(QStringLiteral("Naz")));
            // True for the page that was to be coloured: in the plants row fishGrid is false, so
            // fish() gives true == false, hence false, and plants() gives false == false, hence
            // true. The column Naz must not turn red on either page.
            const bool coloured = (p == fish()) == fishGrid;
            QCOMPARE(rus.data(Qt::BackgroundRole).value<QColor>() == QColor(Qt::red), coloured);
            QVERIFY(naz.data(Qt::BackgroundRole).value<QColor>() != QColor(Qt::red));
        }
    }

    // --- the demo folder -----------------------------------------------------------------------

    // With KOVRI_SCREENSHOT set, the fish page (card view too) and the plant
    // page are saved beside that file name.
    void demoFolder()
    {
        const QString demo = QStringLiteral(KOVRI_PROGRAM_DIR) + QLatin1Char('/');
        // The demo folder may not have been built, so its absence skips the slot instead of
        // failing it.
        if (!QFile::exists(demo + QLatin1String(AquariumModule::fileName)))
            QSKIP("no demo folder built");
        // The program runs on a copy, so what it writes there does not reach the demo folder.
        // `folder` is declared before `run` and so outlives it.
        ProgramFolder folder;
        QVERIFY(QFile::copy(demo + QStringLiteral("ktch.ini"), folder.file("ktch.ini")));
        for (const char *file : {RecipesModule::fileName, AquariumModule::fileName,
                                 HouseplantsModule::fileName, CalendarModule::fileName})
            QVERIFY(QFile::copy(demo + QLatin1String(file), folder.file(QLatin1String(file))));
        for (const QString &picture : QDir(demo + QStringLiteral("pics")).entryList(QDir::Files))
            QFile::copy(demo + QStringLiteral("pics/") + picture,
                        folder.file(QStringLiteral("pics/") + picture));
        Run run;
        QVERIFY(run.start(folder.path()));
        openPage(MainWindow::Fish);
        QVERIFY(aqua()->a->recordCount() > 0);
        QCOMPARE(form1()->StatusBar1->panelText(2),
                 QStringLiteral("Рыбок - %1").arg(aqua()->a->recordCount()));
        QCOMPARE(run.messages.errors(), QStringList());
        const QString shot = qEnvironmentVariable("KOVRI_SCREENSHOT");
        if (shot.isEmpty())
            return;
        QVERIFY(run.waitForFadeIn());
        form1()->resize(1100, 720);
        fish()->FilterShowClick();
        // Looks for the first fish with a photo so that the screenshot shows one. isNullAt() takes
        // an index from 0 and setRecNo() a number from 1, hence i + 1; without any photo the
        // current record stays.
        for (int i = 0; i < aqua()->a->recordCount(); ++i)
            if (!aqua()->a->isNullAt(i, QStringLiteral("pic"))) {
                aqua()->a->setRecNo(i + 1);
                break;
            }
        // Gives the window time to lay itself out and paint before it is grabbed.
        QTest::qWait(200);
        QVERIFY(form1()->grab().save(shot));
        fish()->ViewButtonClick();
        QTest::qWait(200);
        // The suffix is added to the full name: "p.png" gives "p.png.card.png" and later
        // "p.png.disease.png".
        QVERIFY(form1()->grab().save(shot + QStringLiteral(".card.png")));
        openPage(MainWindow::Diseases);
        QTest::qWait(200);
        QVERIFY(form1()->grab().save(shot + QStringLiteral(".disease.png")));
    }
};

QTEST_MAIN(TestAquariumPages)
#include "tst_aquariumpages.moc"
