// The holiday and birthday editor on a calendar database of the test's own:
// kinds chosen by a click, dates typed key by key, lists chosen with the
// keyboard, "Добавить" pressed; what reaches the file is read back through
// a connection of the test's, open all the while as the program's would be.

#include "plugins/tembral/holidayeditor.h"

#include "controls/datasetgrid.h"
#include "controls/keyedcombobox.h"
#include "controls/messages.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "tests/data/fixtures.h"
#include "tests/support/keys.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Kovri;
using TestKeys::typeInto;

namespace {

// Chooses entry `index` of a list with the keyboard.
void choose(QWidget *list, int index)
{
    list->setFocus();
    // Home brings the list to entry 0 whatever was chosen before, so the number of Down presses
    // equals the index: index 2 is Home and two Downs, index 0 is Home alone.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

// The three columns of a dates record that the tests compare. It serves both as the expected value
// in the data tables and as the result of CalendarFolder::last(); the key "Код" is left out, since
// no test depends on it.
struct Row
{
    // The kind and, for days counted from Easter, the distance too. In the records below, 0 is an
    // anniversary, 1 and 5 are yearly dates, 2 a weekday rule, 3 Friday the 13th, 100 Easter
    // itself, 107 seven days before it and 1049 forty-nine days after it.
    int flag;
    // A null column is read as a null QString, which compares equal to "", so rows may be written
    // with either.
    QString data; // ISO or empty
    QString opis;
    bool operator==(const Row &o) const
    {
        return flag == o.flag && data == o.data && opis == o.opis;
    }
};

// QCOMPARE finds this overload through the namespace of Row and prints both rows with it when they
// differ. The text has to come from qstrdup, because QTest releases it with delete[].
char *toString(const Row &r)
{
    return qstrdup(qPrintable(QStringLiteral("{%1, %2, %3}").arg(r.flag).arg(r.data, r.opis)));
}

// A program folder with a small calendar database.
class CalendarFolder
{
public:
    // The order matters: the db folder has to exist before the file is made in it, and the reader
    // opens a file that is already filled.
    CalendarFolder()
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("db"));
        // Eight records covering the codes the editor tells apart. The weekday rule packs three
        // numbers into one date: 1905-03-02 is weekday 5 (Friday) in the year after 1900, month 3,
        // and occurrence 2, hence "2-я пятница марта".
        Fixture::make(Schema::Database::Calendar, file(), QString(),
                      {"insert into dates (data, opis, flag) values "
                       "('1961-04-12', 'Полёт Гагарина', 0), ('1900-01-07', 'Рождество', 1), "
                       "('1900-05-09', 'День Победы', 5), ('1905-03-02', 'Масленица', 2), "
                       "(null, 'Пасха', 100), (null, 'Вербное воскресенье', 107), "
                       "(null, 'Троица', 1049), ('2026-02-13', 'Пятница', 3)"});
        m_reader.setFileName(file());
        m_reader.open();
    }
    // Ends in a slash, like the folder missingDatabase() hands to the editor.
    QString programFolder() const { return m_dir.path() + QStringLiteral("/"); }
    QString file() const { return m_dir.path() + QStringLiteral("/db/date.mdb"); }
    // Counts through the reader's own connection, so a record that the editor holds but has not
    // yet written to the file is not counted.
    int count() { return m_reader.scalar(QStringLiteral("select count(*) from dates")).toInt(); }
    // The record with the highest "Код", which after a successful "Добавить" is the one just
    // added. Calling it before the add would return a fixture record.
    Row last()
    {
        Statement s(
            m_reader.handle(),
            QStringLiteral("select flag, data, opis from dates order by \"Код\" desc limit 1"));
        // An empty table gives flag 0 and two empty strings, which matches no expected row of
        // these tests, as they all carry a description.
        if (!s.step())
            return {};
        return {s.column(0).toInt(), s.column(1).toString(), s.column(2).toString()};
    }

private:
    // Declared before the reader so that it is destroyed after it: the connection lets go of the
    // file before the folder is deleted.
    QTemporaryDir m_dir;
    // The program's own connection to the file, open beside the editor's.
    Connection m_reader{QStringLiteral("dates")};
};

// The editor shown on a calendar folder of its own, the messages it shows
// recorded.
struct OpenEditor
{
    // The result of waiting for the window is kept in `shown` and checked by the test itself. A
    // QVERIFY in here would leave just the constructor, and the test would go on with a window
    // that is not on screen.
    OpenEditor() : editor(folder.programFolder())
    {
        editor.show();
        shown = QTest::qWaitForWindowExposed(&editor);
    }
    // The order of the members counts twice. The recorder and the folder have to exist before the
    // editor's constructor opens the database, and the tests unpack the struct by position as
    // [messages, folder, editor, shown].
    Kovri::MessageRecorder messages;
    CalendarFolder folder;
    HolidayEditor editor;
    bool shown = false;
};

// The codes the dataset holds under its current filter. They are sorted, so a test compares which
// records are listed and not their order; duplicates stay in the list.
QList<int> listedFlags(const HolidayEditor &editor)
{
    QList<int> flags;
    const Dataset *d = editor.dataset();
    for (int i = 0; i < d->recordCount(); ++i)
        flags << d->valueAt(i, QStringLiteral("flag")).toInt();
    std::sort(flags.begin(), flags.end());
    return flags;
}

// Kinds run from 1 to 4, matching RadioButton1 to RadioButton4. Another number finds no button and
// gives null, which chooseKind() would pass straight to the click.
QRadioButton *kindButton(HolidayEditor &editor, int kind)
{
    return editor.findChild<QRadioButton *>(QStringLiteral("RadioButton%1").arg(kind));
}

// A real click instead of setChecked(), so the editor reacts as it does to a user: it filters the
// list, swaps the panel and enables "Добавить".
void chooseKind(HolidayEditor &editor, int kind)
{
    QTest::mouseClick(kindButton(editor, kind), Qt::LeftButton);
}

// A failed QVERIFY here records the failure and leaves this helper, but not the test that called
// it; the checks after the call still run, on an editor where nothing was pressed.
void pressAdd(HolidayEditor &editor)
{
    auto *button = editor.findChild<QPushButton *>(QStringLiteral("Button1"));
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Finds a child by object name and type. A missing one ends the run with qFatal, because QVERIFY
// returns without a value and cannot be used in a function that has to return a pointer.
template <typename T> T *control(HolidayEditor &editor, const char *name)
{
    T *c = editor.findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

} // namespace

// QTest runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name, which then runs once per row. Each run builds its own editor and folder, so no
// record passes from one test to the next.
class TestHolidayEditor : public QObject
{
    Q_OBJECT

private slots:
    void opensOnAllRecords();
    void gridReadsDaysAndKinds_data();
    void gridReadsDaysAndKinds();
    void kindFilters_data();
    void kindFilters();
    void addsEachKind_data();
    void addsEachKind();
    void badInputStoresNothing_data();
    void badInputStoresNothing();
    void descriptionOfExactly255();
    void daysTakeThreeDigitsOnly();
    void missingDatabase();
    void gridEditKeptOnClose();
};

void TestHolidayEditor::opensOnAllRecords()
{
    OpenEditor open;
    QVERIFY(open.shown);
    HolidayEditor &editor = open.editor;

    QCOMPARE(editor.objectName(), QStringLiteral("Formss"));
    QCOMPARE(editor.windowTitle(), QStringLiteral("Редактирование праздников и дней рождения"));
    // With no kind chosen there is no filter: codes 3 and 100 are listed here, though none of the
    // four kinds lists them (see kindFilters_data).
    QCOMPARE(listedFlags(editor), (QList<int>{0, 1, 2, 3, 5, 100, 107, 1049}));
    // "Добавить" is in sight but waits for a kind, and says so.
    auto *add = control<QPushButton>(editor, "Button1");
    QVERIFY(add->isVisible());
    QVERIFY(!add->isEnabled());
    QCOMPARE(add->toolTip(), QStringLiteral("Сначала выберите вид события: «Годовщина», "
                                            "«Повторяющийся», «Событие от пасхи» или "
                                            "«Неопределенный»"));
    // Clicked directly and not through pressAdd(), which insists on an enabled button. Qt drops
    // the click on a disabled one, so the count stays at the fixture's 8 and no message appears.
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(open.folder.count(), 8);
    QCOMPARE(open.messages.all(), QStringList());
    for (int kind = 1; kind <= 4; ++kind)
        QVERIFY(!kindButton(editor, kind)->isChecked());
    for (const char *panel : {"Panel3", "Panel4", "Panel5", "Panel6"})
        QVERIFY(!control<QWidget>(editor, panel)->isVisible());
    // displayText() shows the mask with its blanks; text() would leave the blanks out and return
    // just the dots.
    QCOMPARE(control<QLineEdit>(editor, "MaskEdit2")->displayText(), QStringLiteral("  .  .    "));
    // The first entry of every list is chosen.
    QCOMPARE(control<FixedListComboBox>(editor, "DBComboBoxEh1")->currentText(),
             QStringLiteral("До Пасхи"));
    QCOMPARE(control<FixedListComboBox>(editor, "DBComboBoxEh5")->count(), 4);
    QCOMPARE(control<FixedListComboBox>(editor, "DBComboBoxEh6")->currentText(),
             QStringLiteral("понедельник"));
    // The list offers 31 days before any month is chosen, so impossible dates such as 31 February
    // can be picked; badInputStoresNothing() checks that adding them is refused.
    QCOMPARE(control<FixedListComboBox>(editor, "DBComboBoxEh4")->count(), 31);
}

// The list reads as the kinds mean their dates and codes: a yearly date has
// no year, the kind is named; an edit of the cell starts from what is stored.
void TestHolidayEditor::gridReadsDaysAndKinds_data()
{
    QTest::addColumn<QString>("opis");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("stored"); // the date cell's edit text
    QTest::newRow("anniversary") << "Полёт Гагарина"
                                 << "12.04.1961"
                                 << "Годовщина"
                                 << "12.04.1961";
    QTest::newRow("yearly, code 1") << "Рождество"
                                    << "07.01"
                                    << "Повторяющийся"
                                    << "07.01.1900";
    // Codes 1 and 5 read alike: the stored year 1900 is dropped from the cell and comes back in
    // the edit text.
    QTest::newRow("yearly, code 5") << "День Победы"
                                    << "09.05"
                                    << "Повторяющийся"
                                    << "09.05.1900";
    // 02.03.1905 taken apart: 02 is the second occurrence, 03 is March, and 1905 minus 1900 is 5,
    // Friday.
    QTest::newRow("weekday rule") << "Масленица"
                                  << "2-я пятница марта"
                                  << "Неопределенный"
                                  << "02.03.1905";
    QTest::newRow("Easter") << "Пасха"
                            << "Пасха"
                            << "Событие от пасхи"
                            << "";
    // Code 107 less 100 gives the 7 days before Easter; there is no date to edit, so the edit text
    // is empty.
    QTest::newRow("before Easter") << "Вербное воскресенье"
                                   << "за 7 дней до Пасхи"
                                   << "Событие от пасхи"
                                   << "";
    // Days after Easter count from 1000: 1049 less 1000 is 49.
    QTest::newRow("after Easter") << "Троица"
                                  << "через 49 дней после Пасхи"
                                  << "Событие от пасхи"
                                  << "";
    // The cell stays blank although a date is stored; it can still be seen in the edit text.
    QTest::newRow("Friday the 13th") << "Пятница"
                                     << ""
                                     << "Пятница 13-е"
                                     << "13.02.2026";
}

void TestHolidayEditor::gridReadsDaysAndKinds()
{
    QFETCH(QString, opis);
    QFETCH(QString, day);
    QFETCH(QString, kind);
    QFETCH(QString, stored);
    OpenEditor open;
    QVERIFY(open.shown);
    auto *grid = control<DatasetGrid>(open.editor, "DBGridEh1");
    const QAbstractItemModel *model = grid->model();
    const int opisColumn = grid->columnOf(QStringLiteral("opis"));
    int row = -1;
    // The record is looked up by its description, which is unique in the fixture, so the test does
    // not rely on the grid's sort order.
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, opisColumn).data().toString() == opis)
            row = r;
    QVERIFY2(row >= 0, qPrintable(opis));
    const QModelIndex date = model->index(row, grid->columnOf(QStringLiteral("data")));
    QCOMPARE(date.data().toString(), day);
    QCOMPARE(model->index(row, grid->columnOf(QStringLiteral("flag"))).data().toString(), kind);
    // The same cell under the edit role: what an opened cell editor would start from, which may
    // differ from the text on display.
    QCOMPARE(date.data(Qt::EditRole).toString(), stored);
}

void TestHolidayEditor::kindFilters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("panel");
    // Written in ascending order, because listedFlags() returns the codes sorted.
    QTest::addColumn<QList<int>>("flags");
    QTest::newRow("Годовщина") << 1 << "Panel4" << QList<int>{0};
    QTest::newRow("Повторяющийся") << 2 << "Panel5" << QList<int>{1, 5};
    // Code 100, Easter Sunday itself, is not listed under its kind.
    QTest::newRow("Событие от пасхи") << 3 << "Panel3" << QList<int>{107, 1049};
    QTest::newRow("Неопределенный") << 4 << "Panel6" << QList<int>{2};
}

void TestHolidayEditor::kindFilters()
{
    QFETCH(int, kind);
    QFETCH(QString, panel);
    QFETCH(QList<int>, flags);
    OpenEditor open;
    QVERIFY(open.shown);
    HolidayEditor &editor = open.editor;

    // Another kind first: its panel must give way.
    chooseKind(editor, kind == 1 ? 2 : 1);
    // This second click has to replace the filter and the panel of the first; a filter added on
    // top of the old one would leave the list empty.
    chooseKind(editor, kind);
    QCOMPARE(listedFlags(editor), flags);
    QVERIFY(control<QPushButton>(editor, "Button1")->isEnabled());
    QCOMPARE(control<QPushButton>(editor, "Button1")->toolTip(), QString());
    // Exactly one of the four panels may be visible, the one named in the row.
    for (const char *name : {"Panel3", "Panel4", "Panel5", "Panel6"})
        QCOMPARE(control<QWidget>(editor, name)->isVisible(), panel == QLatin1String(name));
}

void TestHolidayEditor::addsEachKind_data()
{
    // List entries count from 0, so month 2 is March and day 7 is the 8th. Columns that a kind
    // does not use hold 0 or an empty text and are not entered.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("date");  // typed into MaskEdit2
    QTest::addColumn<int>("month");     // entry of the month list
    QTest::addColumn<int>("day");       // entry of the day or occurrence list
    QTest::addColumn<int>("weekday");   // entry of the weekday list
    QTest::addColumn<int>("direction"); // entry of "До Пасхи" / "После Пасхи"
    QTest::addColumn<QString>("days");  // typed into MaskEdit1
    QTest::addColumn<Row>("stored");
    QTest::addColumn<bool>("listed");

    // Just the digits are typed; the dots belong to the field's mask.
    QTest::newRow("anniversary") << 1 << "12041961" << 0 << 0 << 0 << 0 << ""
                                 << Row{0, "1961-04-12", "День рождения"} << true;
    // Yearly dates are added with code 5 and the year 1900; code 1 comes from existing records
    // alone.
    QTest::newRow("fixed date 8 March")
        << 2 << "" << 2 << 7 << 0 << 0 << "" << Row{5, "1900-03-08", "День рождения"} << true;
    // "До Пасхи" stores 100 plus the days: 100 + 7 = 107. With 0 days that is 100, the code of
    // Easter itself, which the list of this kind leaves out.
    QTest::newRow("7 days before Easter")
        << 3 << "" << 0 << 0 << 0 << 0 << "7" << Row{107, "", "День рождения"} << true;
    QTest::newRow("Easter itself, stored, not listed")
        << 3 << "" << 0 << 0 << 0 << 0 << "0" << Row{100, "", "День рождения"} << false;
    // "После Пасхи" stores 1000 plus the days: 1000 + 1 = 1001.
    QTest::newRow("1 day after Easter")
        << 3 << "" << 0 << 0 << 0 << 1 << "1" << Row{1001, "", "День рождения"} << true;
    // The two ranges touch: 1000 + 0 equals 100 + 900, so the stored code cannot tell the two
    // inputs apart.
    QTest::newRow("0 days after Easter reads as 900 before")
        << 3 << "" << 0 << 0 << 0 << 1 << "0" << Row{1000, "", "День рождения"} << true;
    // 100 + 950 = 1050, the same code as 50 days after Easter (1000 + 50).
    QTest::newRow("950 days before Easter reads as after")
        << 3 << "" << 0 << 0 << 0 << 0 << "950" << Row{1050, "", "День рождения"} << true;
    // Month entry 4 is May and weekday entry 0 is Monday, stored as 1901. The last of the four
    // occurrence entries is stored as day 5, not 4: 1901-05-05.
    QTest::newRow("last Monday of May")
        << 4 << "" << 4 << 3 << 0 << 0 << "" << Row{2, "1901-05-05", "День рождения"} << true;
    // Weekday entry 6 is Sunday, stored as 1907; month entry 2 gives 03 and occurrence entry 1
    // gives 02.
    QTest::newRow("second Sunday of March")
        << 4 << "" << 2 << 1 << 6 << 0 << "" << Row{2, "1907-03-02", "День рождения"} << true;
}

void TestHolidayEditor::addsEachKind()
{
    QFETCH(int, kind);
    QFETCH(QString, date);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, weekday);
    QFETCH(int, direction);
    QFETCH(QString, days);
    QFETCH(Row, stored);
    QFETCH(bool, listed);

    OpenEditor open;
    QVERIFY(open.shown);
    auto &[messages, folder, editor, shown] = open;
    const int before = folder.count();

    chooseKind(editor, kind);
    // Taken after the kind is chosen, because the filter changes the number of records; a count
    // from before would not compare with the one after adding.
    const int listedBefore = editor.dataset()->recordCount();
    switch (kind) {
    case 1:
        typeInto(control<QLineEdit>(editor, "MaskEdit2"), date);
        break;
    case 2:
        choose(control<QWidget>(editor, "DBComboBoxEh3"), month);
        choose(control<QWidget>(editor, "DBComboBoxEh4"), day);
        break;
    case 3:
        choose(control<QWidget>(editor, "DBComboBoxEh1"), direction);
        typeInto(control<QLineEdit>(editor, "MaskEdit1"), days);
        break;
    case 4:
        choose(control<QWidget>(editor, "DBComboBoxEh2"), month);
        choose(control<QWidget>(editor, "DBComboBoxEh5"), day);
        choose(control<QWidget>(editor, "DBComboBoxEh6"), weekday);
        break;
    }
    // The description comes from the expected row, so the comparison with last() also proves that
    // the Cyrillic text reaches the file unchanged.
    typeInto(control<QPlainTextEdit>(editor, "Memo1"), stored.opis);
    pressAdd(editor);

    QCOMPARE(messages.all(), QStringList());
    QCOMPARE(folder.count(), before + 1);
    // Read through the folder's connection, so this passes once the record is in the file and not
    // merely in the editor's dataset.
    QCOMPARE(folder.last(), stored);
    QCOMPARE(editor.dataset()->recordCount(), listedBefore + (listed ? 1 : 0));
    if (listed) {
        // The new record is current and in view.
        QCOMPARE(editor.dataset()->value(QStringLiteral("flag")).toInt(), stored.flag);
        auto *grid = control<DatasetGrid>(editor, "DBGridEh1");
        const QRect cell = grid->visualRect(grid->model()->index(grid->currentRow(), 0));
        QVERIFY(grid->viewport()->rect().intersects(cell));
    }
}

void TestHolidayEditor::badInputStoresNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");

    QTest::newRow("31 February") << 1 << "31022023" << 0 << 0 << "x"
                                 << "Даты «31.02.2023» не существует.";
    QTest::newRow("29 February of a common year") << 1 << "29022023" << 0 << 0 << "x"
                                                  << "Даты «29.02.2023» не существует.";
    // The message quotes the field with its mask, so the four blanks of the missing year are part
    // of the expected text.
    QTest::newRow("incomplete date") << 1 << "1204" << 0 << 0 << "x"
                                     << "Дата «12.04.    » введена не полностью.";
    QTest::newRow("empty date") << 1 << "" << 0 << 0 << "x"
                                << "Дата «  .  .    » введена не полностью.";
    QTest::newRow("month 13") << 1 << "01131999" << 0 << 0 << "x"
                              << "Даты «01.13.1999» не существует.";
    // Day entry 30 is the 31st and month entry 1 is February; the message shows the year 1900 that
    // yearly dates are stored with.
    QTest::newRow("fixed 31 February") << 2 << "" << 1 << 30 << "x"
                                       << "Даты «31.02.1900» не существует.";
    QTest::newRow("fixed 29 February (1900 is no leap year)") << 2 << "" << 1 << 28 << "x"
                                                              << "Даты «29.02.1900» не существует.";
    QTest::newRow("no number of days") << 3 << "" << 0 << 0 << "x"
                                       << "Введите число дней относительно Пасхи.";
    QTest::newRow("description of 256 characters")
        << 3 << "" << 0 << 0 << QString(256, QLatin1Char('a'))
        << "Описание длиннее 255 знаков (256); сократите его.";
}

void TestHolidayEditor::badInputStoresNothing()
{
    QFETCH(int, kind);
    QFETCH(QString, date);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, description);
    QFETCH(QString, message);

    OpenEditor open;
    QVERIFY(open.shown);
    auto &[messages, folder, editor, shown] = open;
    const int before = folder.count();
    chooseKind(editor, kind);
    const int listed = editor.dataset()->recordCount();
    if (kind == 1)
        typeInto(control<QLineEdit>(editor, "MaskEdit2"), date);
    if (kind == 2) {
        choose(control<QWidget>(editor, "DBComboBoxEh3"), month);
        choose(control<QWidget>(editor, "DBComboBoxEh4"), day);
    }
    // Only the row with the long description gets a number of days, so that the length is its one
    // mistake. The row "no number of days" has to leave the field empty.
    if (kind == 3 && description.size() > 255)
        typeInto(control<QLineEdit>(editor, "MaskEdit1"), QStringLiteral("5"));
    typeInto(control<QPlainTextEdit>(editor, "Memo1"), description);
    pressAdd(editor);

    // One error and no more: the check stops at the first mistake it reports.
    QCOMPARE(messages.errors(), QStringList{message});
    QCOMPARE(folder.count(), before);
    QCOMPARE(editor.dataset()->recordCount(), listed);
    // Back in Browse means that no half-made record is left pending, which could otherwise be
    // stored later, for instance on closing.
    QCOMPARE(editor.dataset()->state(), Dataset::State::Browse);
    // What the user typed stays for a correction.
    QCOMPARE(control<QPlainTextEdit>(editor, "Memo1")->toPlainText(), description);
}

void TestHolidayEditor::descriptionOfExactly255()
{
    OpenEditor open;
    QVERIFY(open.shown);
    auto &[messages, folder, editor, shown] = open;
    chooseKind(editor, 3);
    typeInto(control<QLineEdit>(editor, "MaskEdit1"), QStringLiteral("3"));
    // 255 characters but 256 bytes in UTF-8, as "я" takes two: the limit counts characters, and
    // the text is stored whole.
    const QString text = QString(254, QLatin1Char('b')) + QStringLiteral("я");
    typeInto(control<QPlainTextEdit>(editor, "Memo1"), text);
    pressAdd(editor);
    QCOMPARE(messages.all(), QStringList());
    QCOMPARE(folder.last(), (Row{103, QString(), text}));
}

void TestHolidayEditor::daysTakeThreeDigitsOnly()
{
    OpenEditor open;
    QVERIFY(open.shown);
    HolidayEditor &editor = open.editor;
    chooseKind(editor, 3);
    auto *days = control<QLineEdit>(editor, "MaskEdit1");
    // The letter and the minus are refused, 1, 2 and 3 fill the field, and 4 and 5 no longer fit.
    typeInto(days, QStringLiteral("1a2-345"));
    QCOMPARE(days->text(), QStringLiteral("123"));
    chooseKind(editor, 1);
    auto *date = control<QLineEdit>(editor, "MaskEdit2");
    // The x is dropped, the typed dot adds nothing to the mask's own, and the last 0 comes after
    // the eight digits are full.
    typeInto(date, QStringLiteral("0x1.0219990"));
    QCOMPARE(date->displayText(), QStringLiteral("01.02.1999"));
}

void TestHolidayEditor::missingDatabase()
{
    // Created before the editor, whose constructor already reports the missing file.
    Kovri::MessageRecorder messages;
    QTemporaryDir empty;
    HolidayEditor editor(empty.path() + QStringLiteral("/"));
    QCOMPARE(messages.errors().size(), 1);
    QVERIFY2(messages.errors().first().contains(QStringLiteral("date.mdb")),
             qPrintable(messages.errors().first()));
    QCOMPARE(editor.dataset()->recordCount(), 0);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Choosing a kind on a closed file does no harm.
    chooseKind(editor, 2);
    QCOMPARE(editor.dataset()->recordCount(), 0);
}

void TestHolidayEditor::gridEditKeptOnClose()
{
    OpenEditor open;
    QVERIFY(open.shown);
    auto &[messages, folder, editor, shown] = open;
    chooseKind(editor, 1);
    auto *grid = control<DatasetGrid>(editor, "DBGridEh1");
    // The description of the only anniversary, changed in its cell.
    const QModelIndex cell = grid->model()->index(0, grid->columnOf(QStringLiteral("opis")));
    grid->setFocus();
    grid->setCurrentIndex(cell);
    // F2 opens the cell's editor, which takes the focus; that is how the next line gets hold of
    // it.
    QTest::keyClick(grid->viewport(), Qt::Key_F2);
    QWidget *cellEditor = QApplication::focusWidget();
    QVERIFY(cellEditor && cellEditor != grid);
    // Moves the cursor behind the stored text, so that the typing appends to it.
    QTest::keyClick(cellEditor, Qt::Key_End);
    // No Enter follows: the cell is still being edited when the window closes, so closing has to
    // store both the cell and its record.
    typeInto(cellEditor, QStringLiteral(" в 1961 году"));
    // Closed as the window manager closes it.
    QVERIFY(editor.close());
    QCOMPARE(messages.all(), QStringList());
    // A connection opened after the close reads what is in the file, independent of the editor and
    // of the folder's reader.
    Connection reader(QStringLiteral("check"));
    reader.setFileName(folder.file());
    reader.open();
    QCOMPARE(reader.scalar(QStringLiteral("select opis from dates where flag = 0")).toString(),
             QStringLiteral("Полёт Гагарина в 1961 году"));
}

// Creates the QApplication and runs the slots. The .moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestHolidayEditor)
#include "tst_holidayeditor.moc"
