/*
 * Drives the settings window against a ktch.ini that is written anew for each test. Controls bound
 * to a section and key show what the file holds, changes stay in the controls, and apply() checks
 * the folders, writes the keys and then hands the colour pairs to a sink, in that order. The file
 * must be in its final state before makeForm(), because the window reads it while it is built. The
 * tests replace what would need a user: a chooser function answers for the colour dialog, a
 * recorder collects the messages, and the sink's calls are kept in a list of Applied.
 */
#include "calendar/db/calendarrecords.h"
#include "calendar/timezones.h"
#include "controls/inicheckbox.h"
#include "controls/inicontrol.h"
#include "controls/inilabelededit.h"
#include "controls/messages.h"
#include "data/inifile.h"
#include "maintenance/inicombobox.h"
#include "maintenance/settingswindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPalette>
#include <QPushButton>
#include <QSet>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include <memory>

using namespace Kovri;

namespace {

// The colour swatches as the settings window must have them: number, key.
const std::pair<int, const char *> swatchKeys[] = {
    {17, "col7"},      {18, "font7"},         {5, "col1"},       {6, "font1"},
    {7, "col2"},       {8, "font2"},          {10, "col3"},      {9, "font3"},
    {11, "col4"},      {12, "font4"},         {13, "col5"},      {14, "font5"},
    {16, "col6"},      {15, "font6"},         {22, "ribnazlat"}, {23, "fontribnazlat"},
    {24, "ribnazrus"}, {25, "fontribnazrus"}, {27, "ribsem"},    {26, "fontribnazsem"},
    {28, "ribkorm"},   {29, "fontribkorm"},   {30, "ribt"},      {32, "fontribt"},
    {33, "ribph"},     {34, "fontribph"},     {35, "ribj"},      {36, "fontribj"},
    {37, "rnazlat"},   {38, "fontrnazlat"},   {39, "rnazrus"},   {40, "fontrazrus"},
    {42, "rsem"},      {41, "fontrnazsem"},   {45, "rt"},        {46, "fontrt"},
    {47, "rph"},       {48, "fontrph"},       {49, "rj"},        {50, "fontrj"},
    {51, "fnazlat"},   {52, "fontfnazlat"},   {53, "fnazrus"},   {54, "fontfnazrus"},
    {56, "fsem"},      {55, "fontfnazsem"},
};

QByteArray cp1251(const QString &text)
{
    QStringEncoder encode("windows-1251");
    // The encoder's call gives a light object that refers back to the encoder and converts only
    // when it becomes a QByteArray. The return type makes that happen here, while the encoder
    // still exists.
    return encode(text);
}

// A distinct colour value for each swatch of the fixture.
qint64 fixtureColour(int number)
{
    // The three bytes become n, 2n and 3n, with red, the lowest, as 3n. Swatch 24 gets 0x183048:
    // blue 24, green 48, red 72. The highest number, 56, gives 168 for red, so no byte overflows
    // into the next and no two swatches are alike.
    return qint64(number) * 0x010203;
}

QByteArray fixtureIni()
{
    // Some values are there for one test's sake: ontop=2 is a flag that is neither 0 nor 1, chas=3
    // is a position in the time zone list, and /nowhere/rar is an archiver folder that does not
    // exist. [vis] has to come last, since the loop below appends its keys to the end of the text.
    QByteArray ini = "; test settings\r\n"
                     "[global]\r\nontop=2\r\n"
                     "[sun]\r\nchas=3\r\nlong=37,62\r\nlat=55,75\r\n"
                     "[run]\r\ncopydo=1\r\n"
                     "[close]\r\ncopyposle=0\r\n"
                     "[first]\r\nrar=/nowhere/rar\r\n"
                     "[copy]\r\ncopydir=/tmp/copies\r\npack=1\r\n"
                     "[inet]\r\nfileup=files/up.cfg\r\nserverup=http://example.invalid/\r\n"
                     "[vis]\r\n";
    for (const auto &[number, key] : swatchKeys)
        ini += QByteArray(key) + '=' + QByteArray::number(fixtureColour(number)) + "\r\n";
    // No [repack] and no [easter]: written by the first apply.
    return ini;
}

// One call of the colour sink: the grid, the columns that take the pair, and the two colours. The
// list of columns is empty for the recipe description. Stored in the order of the calls, these
// records also show how far apply() got.
struct Applied
{
    Kovri::ColourTarget target;
    QStringList columns;
    QColor background;
    QColor text;
};

} // namespace

// The windows are locals of the tests, so they are gone before cleanup() deletes the folder and
// the file they work on.
class TestSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boundControls_data();
    void boundControls();
    void laterOfTwoBoundControlsWins();
    void applyWritesMissingKeysAndFlags_data();
    void applyWritesMissingKeysAndFlags();
    void colourKeptOnCloseWrittenOnApply();
    void clickOpensColourDialogOnlyOnSwatches_data();
    void clickOpensColourDialogOnlyOnSwatches();
    void focusRuleKeepsColourFieldNumber();
    void cancelledColourDialogChangesNothing();
    void swatchesPaintedInTheirColour();
    void applyHandsEveryPairToTheGrids();
    void badColourStopsAtThatPair_data();
    void badColourStopsAtThatPair();
    void systemColoursResolved_data();
    void systemColoursResolved();
    void failedWriteShowsMessage_data();
    void failedWriteShowsMessage();
    void timeZoneChoiceChangesOnlyChas();
    void storedTimeZoneShownWhenListIsFilled_data();
    void storedTimeZoneShownWhenListIsFilled();
    void easterRule_data();
    void easterRule();
    void remindersTab();
    void treeNodesShowTabs_data();
    void treeNodesShowTabs();
    void showOpensOnStartTab_data();
    void showOpensOnStartTab();
    void selectorRestrictsExportToRecipes();
    void copyTabChecksArchiver();
    void backupHonoursSelector();
    void pathFieldsTypedAndCheckedOnApply_data();
    void pathFieldsTypedAndCheckedOnApply();
    void olderAbsolutePathsReadAndWrittenRelative();

private:
    std::unique_ptr<SettingsWindow> makeForm();
    QString iniPath() const { return m_dir->filePath(QStringLiteral("ktch.ini")); }
    // Opens the file afresh each time, so it tells what is on disk and not what the window holds
    // in memory. The default text keeps a missing key apart from one that is present but empty.
    QString readKey(const QString &section, const QString &key) const
    {
        return IniFile(iniPath()).readString(section, key, QStringLiteral("<missing>"));
    }
    // A file that cannot be opened reads as empty, so comparing two readings proves something only
    // where the file was readable.
    QByteArray readFile() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray &data)
    {
        QFile f(iniPath());
        // QVERIFY leaves only this function when it fails; the test is marked as failed, but its
        // next lines still run.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Kovri::MessageRecorder> m_messages;
};

void TestSettingsWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    writeFile(fixtureIni());
    // The recorder is in place before a window exists, so a message raised while the window is
    // being built is caught as well.
    m_messages = std::make_unique<Kovri::MessageRecorder>();
}

void TestSettingsWindow::cleanup()
{
    // One test takes away the right to write the file. It is given back here and not at the end of
    // that test, because cleanup() also runs after a check has failed half-way.
    QFile::setPermissions(iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_messages.reset();
    m_dir.reset();
}

std::unique_ptr<SettingsWindow> TestSettingsWindow::makeForm()
{
    // The window is given the program folder with its closing slash, which QTemporaryDir::path()
    // does not have.
    auto form = std::make_unique<SettingsWindow>(m_dir->path() + QLatin1Char('/'));
    // No modal dialog in a test: a colour dialog that is cancelled.
    form->setColourChooser([](QWidget *, const QColor &) { return std::optional<QColor>(); });
    return form;
}

void TestSettingsWindow::boundControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    // Control, section, key. IniLabeledEdit2 and IniLabeledEdit3 stand on different pages but
    // share copy/copydir, which is why saving has to follow a fixed order. The rows for splash,
    // ring, maxmb and rule name keys that the fixture file does not have.
    const char *plain[][3] = {
        {"IniCheckBox5", "global", "ontop"},      {"IniLabeledEdit19", "sun", "chas"},
        {"IniLabeledEdit20", "sun", "long"},      {"IniLabeledEdit21", "sun", "lat"},
        {"IniCheckBox1", "run", "copydo"},        {"SplashCheckBox", "run", "splash"},
        {"IniCheckBox2", "close", "copyposle"},   {"IniLabeledEdit1", "first", "rar"},
        {"IniLabeledEdit2", "copy", "copydir"},   {"IniLabeledEdit3", "copy", "copydir"},
        {"IniCheckBox3", "copy", "pack"},         {"IniCheckBox4", "repack", "ring"},
        {"IniLabeledEdit4", "repack", "maxmb"},   {"edit1", "inet", "fileup"},
        {"IniLabeledEdit31", "inet", "serverup"}, {"IniComboBox1", "easter", "rule"},
    };
    for (const auto &row : plain)
        QTest::newRow(row[0]) << row[0] << row[1] << row[2];
    // The swatches differ only in number and key, so their rows come from the table: 17 and col7
    // make IniLabeledEdit17 bound to vis/col7. The numbers do not always run in step with the
    // pairs; 10 goes with 9, for example.
    for (const auto &[number, key] : swatchKeys) {
        const QByteArray name = "IniLabeledEdit" + QByteArray::number(number);
        QTest::newRow(name.constData()) << QString::fromLatin1(name) << "vis" << key;
    }
}

void TestSettingsWindow::boundControls()
{
    QFETCH(QString, name);
    QFETCH(QString, section);
    QFETCH(QString, key);
    auto form = makeForm();
    auto *object = form->findChild<QObject *>(name);
    QVERIFY2(object, qPrintable(name));
    // IIniControl is an interface that controls of several classes implement. The object is
    // therefore looked up by name as a plain QObject first and then asked for the interface.
    auto *control = qobject_cast<IIniControl *>(object);
    QVERIFY(control);
    QCOMPARE(control->SectionName(), section);
    QCOMPARE(control->KeyName(), key);
    QCOMPARE(control->GetIniFile(), form->iniFile());
    QCOMPARE(control->IniFileName(), iniPath());
    // Exactly one control of the window carries this name.
    QCOMPARE(form->findChildren<QObject *>(name).size(), 1);
}

void TestSettingsWindow::laterOfTwoBoundControlsWins()
{
    auto form = makeForm();
    // Both edits show the one stored folder. Given different texts, each would write its own to
    // the same key, and the later one in the list of bound controls decides what stays.
    auto *saveEdit = form->findChild<IniLabeledEdit *>(QStringLiteral("IniLabeledEdit2"));
    auto *keepEdit = form->findChild<IniLabeledEdit *>(QStringLiteral("IniLabeledEdit3"));
    QCOMPARE(saveEdit->text(), QStringLiteral("/tmp/copies"));
    QCOMPARE(keepEdit->text(), QStringLiteral("/tmp/copies"));
    // 60 keys of the file (copydir twice) plus the Easter rule, the
    // loading screen's pause and the five of the reminders, each once.
    const QList<IIniControl *> bound = form->boundControls();
    // 14 plain controls and 46 swatches make the 60; with the Easter rule, the pause and the five
    // reminders that is 67. The set shows that none is listed twice, and the search through the
    // window below must arrive at the same number.
    QCOMPARE(bound.size(), 67);
    QCOMPARE(QSet<IIniControl *>(bound.begin(), bound.end()).size(), 67);
    QCOMPARE(iniControlsOf(form.get()).size(), 67);
    // Turning pages must not change the order of saving.
    form->show();
    // The backup and restore pages are shown in reverse order here. If the list followed the order
    // in which pages appear, the other of the two folder edits would win.
    for (int tab : {11, 10, 3, 14})
        form->pages()->setCurrentIndex(tab);
    QCOMPARE(form->boundControls(), bound);

    // Folders that exist: a missing one would be refused.
    QTemporaryDir elsewhere;
    const QString first = elsewhere.filePath(QStringLiteral("first"));
    const QString second = elsewhere.filePath(QStringLiteral("second"));
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(second));
    saveEdit->setText(first);
    keepEdit->setText(second);
    form->apply();
    QCOMPARE(readKey(QStringLiteral("copy"), QStringLiteral("copydir")), second);
    QVERIFY(m_messages->all().isEmpty());
}

void TestSettingsWindow::applyWritesMissingKeysAndFlags_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");
    // A flag counts as set for 2 as well, but the box knows only ticked and unticked, so what goes
    // back to the file is 1.
    QTest::newRow("flag 2 written back as 1") << "global"
                                              << "ontop"
                                              << "1";
    QTest::newRow("flag 1 stays 1") << "run"
                                    << "copydo"
                                    << "1";
    QTest::newRow("flag 0 stays 0") << "close"
                                    << "copyposle"
                                    << "0";
    QTest::newRow("missing flag written as 0") << "repack"
                                               << "ring"
                                               << "0";
    QTest::newRow("missing text written empty") << "repack"
                                                << "maxmb"
                                                << "";
    QTest::newRow("missing Easter rule written as orthodox") << "easter"
                                                             << "rule"
                                                             << "orthodox";
    QTest::newRow("text kept as it was") << "sun"
                                         << "long"
                                         << "37,62";
    // The key lacks an n that its neighbours have, and files in use carry it like that, so it must
    // be kept letter for letter. Its value is 40 times 0x010203, 2642040, and comes back
    // unchanged.
    QTest::newRow("colour kept as it was") << "vis"
                                           << "fontrazrus" << QString::number(fixtureColour(40));
}

void TestSettingsWindow::applyWritesMissingKeysAndFlags()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, written);
    auto form = makeForm();
    form->apply();
    QCOMPARE(readKey(section, key), written);
    // A second look that does not go through the default text: the key is really in the file, also
    // where its value is empty.
    QVERIFY(IniFile(iniPath()).hasKey(section, key));
    QVERIFY(m_messages->all().isEmpty());
}

// Follows one colour through the window: picked by a click, kept in the edit when the window is
// closed, and written and handed to the grids only by the apply button. The file and the sink are
// looked at after each step.
void TestSettingsWindow::colourKeptOnCloseWrittenOnApply()
{
    auto form = makeForm();
    form->setColourChooser(
        [](QWidget *, const QColor &) { return std::optional<QColor>(QColor(0x12, 0x34, 0x56)); });
    std::vector<Applied> applied;
    form->setColourSink(
        [&](Kovri::ColourTarget t, const QStringList &c, const QColor &b, const QColor &f) {
            applied.push_back({t, c, b, f});
        });
    form->show();
    auto *swatch = form->colourSwatch(24); // fish grid, "Rus", background
    QVERIFY(swatch);
    QTest::mouseClick(swatch->lineEdit(), Qt::LeftButton);
    // The value holds blue, green, red from the highest byte down, the reverse of how QColor takes
    // them: red 0x12, green 0x34, blue 0x56 become 0x563412, or 5649426.
    const QString chosen = QString::number(0x563412); // red in the lowest byte
    QCOMPARE(swatch->text(), chosen);

    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QCOMPARE(swatch->text(), chosen);
    QCOMPARE(readKey(QStringLiteral("vis"), QStringLiteral("ribnazrus")),
             QString::number(fixtureColour(24)));
    QVERIFY(applied.empty());

    // The window is hidden by now. The button still saves, which shows that closing put the choice
    // aside and did not drop it.
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(readKey(QStringLiteral("vis"), QStringLiteral("ribnazrus")), chosen);
    // The pair is looked up by grid and column, so this test does not depend on its place among
    // the calls.
    const auto rus = std::find_if(applied.begin(), applied.end(), [](const Applied &a) {
        return a.target == Kovri::ColourTarget::Fish &&
               a.columns == QStringList{QStringLiteral("Rus")};
    });
    QVERIFY(rus != applied.end());
    QCOMPARE(rus->background, QColor(0x12, 0x34, 0x56));
    // Only the background was picked; the text colour of the pair must still be the one swatch 25
    // read from the file.
    QCOMPARE(rus->text, Kovri::colourFromValue(fixtureColour(25)));
}

void TestSettingsWindow::clickOpensColourDialogOnlyOnSwatches_data()
{
    // Folder fields, coordinates and swatches are all IniLabeledEdits, named alike but for the
    // number. The rows make sure that a click tells them apart: 20 is the longitude, 17 a colour.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("opens");
    QTest::newRow("archiver folder") << "IniLabeledEdit1" << false;
    QTest::newRow("backup folder") << "IniLabeledEdit2" << false;
    QTest::newRow("backup folder, restore tab") << "IniLabeledEdit3" << false;
    QTest::newRow("size limit") << "IniLabeledEdit4" << false;
    QTest::newRow("longitude") << "IniLabeledEdit20" << false;
    QTest::newRow("latitude") << "IniLabeledEdit21" << false;
    QTest::newRow("description background") << "IniLabeledEdit17" << true;
    QTest::newRow("recipe name text") << "IniLabeledEdit6" << true;
    QTest::newRow("houseplant family background") << "IniLabeledEdit56" << true;
}

void TestSettingsWindow::clickOpensColourDialogOnlyOnSwatches()
{
    QFETCH(QString, edit);
    QFETCH(bool, opens);
    auto form = makeForm();
    int opened = 0;
    QColor offered;
    form->setColourChooser([&](QWidget *, const QColor &initial) {
        ++opened;
        offered = initial;
        return std::optional<QColor>();
    });
    form->show();
    auto *target = form->findChild<IniLabeledEdit *>(edit);
    QVERIFY(target);
    const QString before = target->text();
    // The click goes to the line edit inside the labelled control, as that is the widget under a
    // user's mouse.
    QTest::mouseClick(target->lineEdit(), Qt::LeftButton);
    QCOMPARE(opened, opens ? 1 : 0);
    QCOMPARE(target->text(), before);
    // The dialog must open on the colour the swatch already has. The chooser returned nothing, as
    // when the user cancels, so the text is the same as before the click.
    if (opens)
        QCOMPARE(offered, Kovri::colourFromValue(before.toLongLong()));
}

void TestSettingsWindow::focusRuleKeepsColourFieldNumber()
{
    auto form = makeForm();
    QCOMPARE(form->colourFieldNumber(), 0);
    // Focus lands on the inner line edit, so that is what is passed; the number comes from the
    // name of the labelled control around it. ActiveControlChange() only stores it, and ColorD()
    // uses it later.
    form->ActiveControlChange(form->colourSwatch(33)->lineEdit());
    QCOMPARE(form->colourFieldNumber(), 33);
    // Controls not named "IniLa..." leave the number alone.
    form->ActiveControlChange(form->findChild<QPushButton *>(QStringLiteral("Button1")));
    form->ActiveControlChange(form->findChild<QCheckBox *>(QStringLiteral("IniCheckBox5")));
    QCOMPARE(form->colourFieldNumber(), 33);
    form->ActiveControlChange(
        form->findChild<IniLabeledEdit *>(QStringLiteral("IniLabeledEdit20"))->lineEdit());
    QCOMPARE(form->colourFieldNumber(), 20);

    // The colour dialog works on the swatch of that number.
    int opened = 0;
    form->setColourChooser([&](QWidget *, const QColor &) {
        ++opened;
        return std::optional<QColor>(QColor(255, 0, 0));
    });
    // The number is 20 now, the longitude and not a swatch, so no dialog may open. Without that
    // check a colour value could end up among the coordinates.
    form->ColorD();
    QCOMPARE(opened, 0);
    form->ActiveControlChange(form->colourSwatch(46)->lineEdit());
    form->ColorD();
    QCOMPARE(opened, 1);
    // Pure red is 255 because red is the lowest byte. Swatch 33 had the number earlier in this
    // test and must not have been touched.
    QCOMPARE(form->colourSwatch(46)->text(), QStringLiteral("255"));
    QCOMPARE(form->colourSwatch(33)->text(), QString::number(fixtureColour(33)));
}

void TestSettingsWindow::cancelledColourDialogChangesNothing()
{
    auto form = makeForm();
    const QByteArray before = readFile();
    form->ActiveControlChange(form->colourSwatch(5)->lineEdit());
    // makeForm() installed a chooser that returns nothing, so this is a dialog closed without a
    // choice: the number, the apply button and the file all stay as they were.
    form->ColorD();
    QCOMPARE(form->colourSwatch(5)->text(), QString::number(fixtureColour(5)));
    QVERIFY(form->findChild<QPushButton *>(QStringLiteral("Button1"))->isEnabled());
    QCOMPARE(readFile(), before);
}

void TestSettingsWindow::swatchesPaintedInTheirColour()
{
    QByteArray ini = fixtureIni();
    // The key is replaced together with its value, so no other line can match. 255 is red;
    // 16711680 is 0xFF0000, which fills the third byte and is therefore blue, not red.
    ini.replace("col1=" + QByteArray::number(fixtureColour(5)), "col1=255");
    ini.replace("font1=" + QByteArray::number(fixtureColour(6)), "font1=16711680");
    writeFile(ini);
    auto form = makeForm();
    // resize() marks the window as having a size of its own, even when the size is the same.
    // show() then leaves it alone instead of adjusting it to the layout.
    form->resize(form->size());
    form->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(6);
    form->show();
    // On many systems a window appears some time after show() returns; the wait lets it come up
    // before the edits are grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const struct
    {
        int number;
        QColor colour;
    } expected[] = {{5, QColor(255, 0, 0)}, {6, QColor(0, 0, 255)}};
    for (const auto &e : expected) {
        QLineEdit *edit = form->colourSwatch(e.number)->lineEdit();
        const QImage image = edit->grab().toImage();
        // The middle of the box: where the number would be, were it not
        // painted in the background colour too.
        QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 2)), e.colour);
        // A second point, near the left edge, so that the colour has to fill the box and not just
        // its middle.
        QCOMPARE(QColor(image.pixel(8, image.height() / 2)), e.colour);
        QCOMPARE(form->swatchColour(e.number), std::optional<QColor>(e.colour));
    }
}

void TestSettingsWindow::applyHandsEveryPairToTheGrids()
{
    auto form = makeForm();
    std::vector<Applied> applied;
    form->setColourSink(
        [&](Kovri::ColourTarget t, const QStringList &c, const QColor &b, const QColor &f) {
            applied.push_back({t, c, b, f});
        });
    form->apply();
    // The 46 swatches make 23 pairs. The three houseplant pairs go to two grids each, Houseplants
    // and Houseplants2, so the sink is called 23 + 3 = 26 times.
    QCOMPARE(int(applied.size()), 26);
    using T = Kovri::ColourTarget;
    // A sample of the calls, with the first and last among them: position, grid, columns, number
    // of the background swatch, number of the text swatch. A pair may serve two columns at once,
    // and the last four rows show the same swatches arriving in both houseplant grids.
    const struct
    {
        int at;
        T target;
        QStringList columns;
        int background;
        int text;
    } rows[] = {
        {0, T::RecipeDescription, {}, 17, 18},      {3, T::Recipes, {"tipbl"}, 10, 9},
        {6, T::Composition, {"ism"}, 16, 15},       {11, T::Fish, {"Tsodm", "Tsod"}, 30, 32},
        {13, T::Fish, {"GHSodm", "GHSod"}, 35, 36}, {16, T::AquaPlants, {"semmm"}, 42, 41},
        {20, T::Houseplants, {"lat"}, 51, 52},      {22, T::Houseplants, {"seme"}, 56, 55},
        {23, T::Houseplants2, {"lat"}, 51, 52},     {25, T::Houseplants2, {"seme"}, 56, 55},
    };
    for (const auto &r : rows) {
        const Applied &a = applied[size_t(r.at)];
        QCOMPARE(int(a.target), int(r.target));
        QCOMPARE(a.columns, r.columns);
        QCOMPARE(a.background, Kovri::colourFromValue(fixtureColour(r.background)));
        QCOMPARE(a.text, Kovri::colourFromValue(fixtureColour(r.text)));
    }
}

void TestSettingsWindow::badColourStopsAtThatPair_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<bool>("error");
    // Description, three recipe columns, three composition columns and the
    // fish pairs before "pitanie".
    QTest::newRow("not a number stops there") << "зелёный" << 10 << true;
    // Only decimal digits count as a number. The pair for "pitanie" is at position 10 counting
    // from 0, so when its value is refused the ten pairs before it have been handed out and none
    // after it.
    QTest::newRow("hexadecimal is not decimal") << "$FF00" << 10 << true;
    // An empty value means no colour was chosen: its own pair is left out, 26 - 1 = 25, and the
    // rest goes on without a message.
    QTest::newRow("empty skips the pair") << "" << 25 << false;
    QTest::newRow("blanks around a number") << " 255 " << 26 << false;
}

void TestSettingsWindow::badColourStopsAtThatPair()
{
    QFETCH(QString, value);
    QFETCH(int, pairs);
    QFETCH(bool, error);
    QByteArray ini = fixtureIni();
    // The settings file is in windows-1251, so the Cyrillic value has to be encoded before it goes
    // in; otherwise the message could not show the same word again.
    ini.replace("ribkorm=" + QByteArray::number(fixtureColour(28)), "ribkorm=" + cp1251(value));
    writeFile(ini);
    auto form = makeForm();
    std::vector<Applied> applied;
    form->setColourSink(
        [&](Kovri::ColourTarget t, const QStringList &c, const QColor &b, const QColor &f) {
            applied.push_back({t, c, b, f});
        });
    form->apply();
    QCOMPARE(int(applied.size()), pairs);
    // The count alone does not tell which pair is missing, so the column of the altered key is
    // looked for by name.
    const bool food = std::any_of(applied.begin(), applied.end(), [](const Applied &a) {
        return a.columns == QStringList{QStringLiteral("pitanie")};
    });
    QCOMPARE(food, !error && !value.isEmpty());
    QCOMPARE(m_messages->errors().size(), error ? 1 : 0);
    if (error)
        QVERIFY2(m_messages->errors().first().contains(value),
                 qPrintable(m_messages->errors().first()));
    // The keys were written before the colours were applied.
    QCOMPARE(readKey(QStringLiteral("repack"), QStringLiteral("ring")), QStringLiteral("0"));
    // Even a value that is not a colour goes back to the file as it was. Only the blanks around it
    // are lost: " 255 " comes back as "255".
    QCOMPARE(readKey(QStringLiteral("vis"), QStringLiteral("ribkorm")), value.trimmed());
}

void TestSettingsWindow::systemColoursResolved_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QColor>("colour");
    const QPalette pal = QGuiApplication::palette();
    // The top byte 0xFF marks a system colour and the low byte is its index. 0xFF000000 read as a
    // signed number is -16777216, so -16777211 is index 5, the window background, and -16777203 is
    // index 13. 4278190095 is the same mark read as unsigned, plus 15, the button face.
    QTest::newRow("window") << QByteArray("-16777211") << pal.color(QPalette::Base);
    QTest::newRow("window text") << QByteArray("-16777208") << pal.color(QPalette::Text);
    QTest::newRow("button face, unsigned form")
        << QByteArray("4278190095") << pal.color(QPalette::Button);
    QTest::newRow("highlight") << QByteArray("-16777203") << pal.color(QPalette::Highlight);
    QTest::newRow("plain red") << QByteArray("255") << QColor(255, 0, 0);
    QTest::newRow("plain blue") << QByteArray("16711680") << QColor(0, 0, 255);
}

// Settings files of the Windows program may name system colours (a negative
// value, the index in the low byte): the grids get the colour the system
// gives them, not the index read as a shade of red.
void TestSettingsWindow::systemColoursResolved()
{
    QFETCH(QByteArray, stored);
    QFETCH(QColor, colour);
    QByteArray ini = fixtureIni();
    ini.replace("ribkorm=" + QByteArray::number(fixtureColour(28)), "ribkorm=" + stored);
    writeFile(ini);
    auto form = makeForm();
    // The swatch in the window and the grid further down must resolve the value alike.
    QCOMPARE(form->swatchColour(28), std::optional<QColor>(colour));
    std::vector<Applied> applied;
    form->setColourSink(
        [&](Kovri::ColourTarget t, const QStringList &c, const QColor &b, const QColor &f) {
            applied.push_back({t, c, b, f});
        });
    form->apply();
    QCOMPARE(int(applied.size()), 26);
    // Position 10 is the fish pair for "pitanie", whose background is swatch 28, the one altered
    // above.
    QCOMPARE(applied[10].columns, QStringList{QStringLiteral("pitanie")});
    QCOMPARE(applied[10].background, colour);
    QVERIFY(m_messages->all().isEmpty());
    // The value goes back to the file as it came.
    QCOMPARE(readKey(QStringLiteral("vis"), QStringLiteral("ribkorm")),
             QString::fromLatin1(stored));
}

void TestSettingsWindow::failedWriteShowsMessage_data()
{
    QTest::addColumn<bool>("folderInstead");
    QTest::newRow("read-only ktch.ini") << false;
    QTest::newRow("a folder named ktch.ini") << true;
}

void TestSettingsWindow::failedWriteShowsMessage()
{
    QFETCH(bool, folderInstead);
    // A folder in the file's place cannot be opened for reading or writing. The window then starts
    // with no settings at all, and saving from that state would lose whatever the real file held.
    if (folderInstead) {
        QVERIFY(QFile::remove(iniPath()));
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("ktch.ini")));
    }
    auto form = makeForm();
    // The right to write goes only after the window has read the file, so its controls are filled
    // as usual and just the saving fails.
    if (!folderInstead)
        QVERIFY(QFile::setPermissions(iniPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = readFile();
    int pairs = 0;
    form->setColourSink(
        [&](Kovri::ColourTarget, const QStringList &, const QColor &, const QColor &) { ++pairs; });
    // A change made by the user, to see afterwards that a failed save does not put the old value
    // back.
    form->findChild<IniLabeledEdit *>(QStringLiteral("IniLabeledEdit20"))
        ->setText(QStringLiteral("30,5"));

    form->apply();
    QCOMPARE(m_messages->errors(),
             QStringList{QStringLiteral("Не удалось записать файл настроек %1: %2.")
                             .arg(iniPath(), folderInstead
                                                 ? QStringLiteral("файл не читается, и записать "
                                                                  "его заново значило бы потерять "
                                                                  "остальные настройки")
                                                 : QStringLiteral("файл только для чтения"))});
    QCOMPARE(readFile(), before);
    // The values stay for this run and the grids still get their colours.
    QCOMPARE(form->longitude(), QStringLiteral("30,5"));
    // (With no file to read the swatches are empty and colour nothing.)
    QCOMPARE(pairs, folderInstead ? 0 : 26);

    // A second apply (closing the program) goes on the same way.
    form->apply();
    // The message comes again with each failed save; having been shown once does not silence it.
    QCOMPARE(m_messages->errors().size(), 2);
}

void TestSettingsWindow::timeZoneChoiceChangesOnlyChas()
{
    auto form = makeForm();
    // The first apply adds the missing keys and turns ontop=2 into 1. Without it the comparison of
    // whole files at the end would find those changes beside the one under test.
    form->apply(); // the file now holds every key
    const QByteArray before = readFile();
    QComboBox *zones = form->timeZoneList();
    QCOMPARE(zones->objectName(), QStringLiteral("ComboBox2"));
    const QStringList names = Kovri::Calendar::timeZoneNames();
    // Position 17 is chosen below, so the list has to be longer than that.
    QVERIFY(names.size() > 20);
    // The window is built with the stored position 3 while its list is still empty, so nothing can
    // be selected then. The moment the names arrive, entry 3 must become current.
    zones->addItems(names);
    QCOMPARE(zones->currentIndex(), 3);

    // The user picks the entry at position 17 of the sorted list.
    form->show();
    zones->setCurrentIndex(17);
    // QComboBox sends activated() only for a choice made by the user. setCurrentIndex() alone does
    // not, so the signal is sent by hand to stand for one.
    emit zones->activated(17);
    QCOMPARE(form->timeZoneIndex(), QStringLiteral("17"));
    QCOMPARE(zones->toolTip(), names.at(17));
    form->apply();

    QByteArray expected = before;
    // Just these characters may differ: comparing the whole file also shows that its comment, the
    // order of its keys and its line ends survive a save.
    expected.replace("chas=3\r\n", "chas=17\r\n");
    QCOMPARE(readFile(), expected);
    QCOMPARE(readKey(QStringLiteral("sun"), QStringLiteral("chas")), QStringLiteral("17"));
}

void TestSettingsWindow::storedTimeZoneShownWhenListIsFilled_data()
{
    QTest::addColumn<QString>("chas");
    QTest::addColumn<int>("shown");
    // The test fills the list with five names, so 0 to 4 can be shown and 5 is the first position
    // beyond it. Whatever fits no entry leaves the list without a selection, -1.
    QTest::newRow("first") << "0" << 0;
    QTest::newRow("last") << "4" << 4;
    QTest::newRow("past the end") << "5" << -1;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("not a number") << "Москва" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestSettingsWindow::storedTimeZoneShownWhenListIsFilled()
{
    QFETCH(QString, chas);
    QFETCH(int, shown);
    QByteArray ini = fixtureIni();
    ini.replace("chas=3", "chas=" + cp1251(chas));
    writeFile(ini);
    {
        // Makes sure that the altered value, Cyrillic included, reads back as intended; otherwise
        // a slip in preparing the file would look like a fault of the window. The block lets go of
        // this IniFile before the window opens the file.
        IniFile check(iniPath());
        QCOMPARE(check.readString(QStringLiteral("sun"), QStringLiteral("chas")), chas);
    }
    auto form = makeForm();
    form->timeZoneList()->addItems(Kovri::Calendar::timeZoneNames().mid(0, 5));
    QCOMPARE(form->timeZoneList()->currentIndex(), shown);
    // Filling the list is not a choice: the key goes back as it was.
    form->apply();
    // With "5" or "Москва" nothing is selected, yet neither -1 nor an empty text may replace the
    // stored value, or opening and saving would lose it.
    QCOMPARE(readKey(QStringLiteral("sun"), QStringLiteral("chas")), chas);
    QVERIFY(m_messages->all().isEmpty());
}

void TestSettingsWindow::easterRule_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("written");
    using R = Kovri::Calendar::EasterRule;
    // A null QByteArray means that the key is left out of the file, while the last row's
    // QByteArray("") is empty but not null and writes "rule=" with nothing after it. Both must
    // come out as orthodox.
    QTest::newRow("missing key") << QByteArray() << int(R::Orthodox) << "orthodox";
    QTest::newRow("moon") << QByteArray("moon") << int(R::Moon) << "moon";
    QTest::newRow("orthodox") << QByteArray("orthodox") << int(R::Orthodox) << "orthodox";
    QTest::newRow("western") << QByteArray("western") << int(R::Western) << "western";
    QTest::newRow("capitals") << QByteArray("Western") << int(R::Western) << "western";
    QTest::newRow("unknown value") << QByteArray("julian") << int(R::Orthodox) << "orthodox";
    QTest::newRow("empty value") << QByteArray("") << int(R::Orthodox) << "orthodox";
}

void TestSettingsWindow::easterRule()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, rule);
    QFETCH(QString, written);
    QByteArray ini = fixtureIni();
    if (!stored.isNull())
        ini += "[easter]\r\nrule=" + stored + "\r\n";
    writeFile(ini);
    auto form = makeForm();
    QCOMPARE(int(form->easterRule()), rule);
    form->apply();
    QCOMPARE(readKey(QStringLiteral("easter"), QStringLiteral("rule")), written);

    // Choosing another rule reaches the file with the next apply; the moon
    // rule stays one of the choices.
    auto *combo = form->findChild<IniComboBox *>(QStringLiteral("IniComboBox1"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    // The captions stand in the order of the rule's numbers: moon 0, orthodox 1, western 2. The
    // rule can therefore be used as a position here and for the combo box below.
    const QStringList captions{"по фазам луны", "православная", "западная"};
    QCOMPARE(combo->currentText(), captions.value(rule));
    const bool moon = rule == int(Kovri::Calendar::EasterRule::Moon);
    // A rule different from the current one is needed, or saving would prove nothing. From moon
    // the test goes to position 1, orthodox; from orthodox or western to position 0, moon. Until
    // apply() the file keeps the earlier value.
    const QString otherValue = moon ? QStringLiteral("orthodox") : QStringLiteral("moon");
    combo->setCurrentIndex(moon ? 1 : 0);
    QCOMPARE(Kovri::Calendar::easterRuleSetting(form->easterRule()), otherValue);
    QCOMPARE(readKey(QStringLiteral("easter"), QStringLiteral("rule")), written);
    form->apply();
    QCOMPARE(readKey(QStringLiteral("easter"), QStringLiteral("rule")), otherValue);
}

// "Напоминания": every kind on by default but tomorrow's days off, three
// days ahead for birthdays; what the user changes reaches the file with
// "применить".
void TestSettingsWindow::remindersTab()
{
    writeFile(fixtureIni());
    auto form = makeForm();
    form->show();
    // The page is reached through its tree node. Object names count from 1 and positions from 0,
    // so the page at position 17 is TabSheet18.
    form->pages()->setCurrentIndex(SettingsWindow::tabOfNode(17));
    auto *plants = form->findChild<IniCheckBox *>(QStringLiteral("RemindPlantsCheckBox"));
    auto *daysOff = form->findChild<IniCheckBox *>(QStringLiteral("RemindDaysOffCheckBox"));
    auto *days = form->findChild<IniComboBox *>(QStringLiteral("RemindDaysBox"));
    QVERIFY(plants && daysOff && days);
    QCOMPARE(form->pages()->currentWidget()->objectName(), QStringLiteral("TabSheet18"));
    QVERIFY(plants->isChecked());
    QVERIFY(form->findChild<IniCheckBox *>(QStringLiteral("RemindBirthdaysCheckBox"))->isChecked());
    QVERIFY(!daysOff->isChecked());
    QCOMPARE(days->currentText(), QStringLiteral("3"));

    // The keys go where a user's would: Space turns the focused box over, off for the plants and
    // on for the days off.
    plants->setFocus();
    QTest::keyClick(plants, Qt::Key_Space);
    daysOff->setFocus();
    QTest::keyClick(daysOff, Qt::Key_Space);
    days->setFocus();
    // Typing a character in a combo box selects the entry that begins with it, so 7 chooses seven
    // days without the list being opened.
    QTest::keyClick(days, Qt::Key_7);
    QCOMPARE(days->currentText(), QStringLiteral("7"));
    form->apply();
    QCOMPARE(readKey(QStringLiteral("napominaniya"), QStringLiteral("rasteniya")),
             QStringLiteral("0"));
    QCOMPARE(readKey(QStringLiteral("napominaniya"), QStringLiteral("vyhodnye")),
             QStringLiteral("1"));
    QCOMPARE(readKey(QStringLiteral("napominaniya"), QStringLiteral("za")), QStringLiteral("7"));
}

void TestSettingsWindow::treeNodesShowTabs_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("caption");
    // The nodes are in the order in which the tree shows them, and the position in this table is
    // the node's number. Page numbers do not follow it: the two plant tables are nodes 9 and 10
    // but pages 15 and 16, so node 11 goes back to page 9.
    const struct
    {
        const char *text;
        int tab;
        const char *caption;
    } nodes[] = {
        {"Настройка программы", 0, "настройка программы"},
        {"Запуск", 1, "Запуск"},
        {"Выход", 2, "Выход"},
        {"Настройка интерфейса", 3, "Интерфейс"},
        {"Настройка окон", 4, "Окна"},
        {"Настройка таблиц", 5, "Таблицы"},
        {"Таблица Рецепт", 6, "т1"},
        {"Таблица ингредиенты", 7, "т2"},
        {"Таблица рыбки", 8, "т3"},
        {"Таблица растения", 15, "таблица аква  растений"},
        {"Таблица флора", 16, "табл флора"},
        {"Работа с базой", 9, "Файлы"},
        {"Резервное копирование", 10, "копирование"},
        {"Восстановление", 11, "восстановление"},
        {"Загрузка базы", 12, "загрузка"},
        {"Выгрузка базы", 13, "выгрузка"},
        {"Загрузка из интернета", 14, "Инет"},
        {"Напоминания", 17, "Напоминания"},
    };
    int i = 0;
    for (const auto &n : nodes) {
        QTest::newRow(QByteArray::number(i).constData())
            << i << QString::fromUtf8(n.text) << n.tab << QString::fromUtf8(n.caption);
        ++i;
    }
}

void TestSettingsWindow::treeNodesShowTabs()
{
    QFETCH(int, node);
    QFETCH(QString, text);
    QFETCH(int, tab);
    QFETCH(QString, caption);
    auto form = makeForm();
    QTreeWidget *tree = form->tree();
    QCOMPARE(tree->objectName(), QStringLiteral("TreeView2"));
    // The iterator goes through a parent, then its children, then the next parent, which is the
    // top-down order of the open tree. Advancing it as many times as the node's number therefore
    // reaches that node.
    QTreeWidgetItemIterator it(tree);
    for (int i = 0; i < node; ++i)
        ++it;
    QVERIFY(*it);
    QCOMPARE((*it)->text(0), text);
    // Fully expanded from the start.
    for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
        QVERIFY(p->isExpanded());
    form->show();
    // The item has a place on screen only once the tree is laid out and its parents are open,
    // hence show() first. The rectangle is in the viewport's coordinates, so the click goes to the
    // viewport and not to the tree itself.
    const QRect where = tree->visualItemRect(*it);
    QVERIFY(!where.isEmpty());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, where.center());
    QCOMPARE(form->pages()->currentIndex(), tab);
    QCOMPARE(form->pages()->tabText(tab), caption);
}

void TestSettingsWindow::showOpensOnStartTab_data()
{
    QTest::addColumn<int>("startTab");
    QTest::newRow("settings command") << 0;
    QTest::newRow("fish grid colours") << 8;
    QTest::newRow("size warning") << 11;
    QTest::newRow("houseplant colours") << 16;
}

void TestSettingsWindow::showOpensOnStartTab()
{
    QFETCH(int, startTab);
    QMainWindow main;
    // The settings window takes the heading of its Panel1 from the title of the main window, so
    // one with this name and a title has to exist before it is shown.
    main.setObjectName(QStringLiteral("Form1"));
    main.setWindowTitle(QStringLiteral("Zelvora 1.1.1.20"));
    auto form = makeForm();
    // Text left over from earlier work in the window; showing it again must clear all three
    // labels.
    for (int n : {23, 29, 34})
        form->findChild<QLabel *>(QStringLiteral("Label%1").arg(n))->setText(QStringLiteral("old"));
    // Page 3 is none of the start pages in the rows, so the page seen later cannot be one that
    // just happened to be open.
    form->pages()->setCurrentIndex(3);
    form->setStartTab(startTab);
    int shownTab = -1;
    QString title;
    // showOnStartTab() returns only when the window is closed. The timer is therefore set
    // beforehand and fires while the window is up: it notes the page and the heading, then presses
    // the close button. Without that press the test would wait for ever.
    QTimer::singleShot(0, form.get(), [&] {
        shownTab = form->pages()->currentIndex();
        title = form->findChild<QLabel *>(QStringLiteral("Panel1"))->text();
        form->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    });
    form->showOnStartTab();
    QCOMPARE(shownTab, startTab);
    QCOMPARE(title, QStringLiteral("Zelvora 1.1.1.20"));
    for (int n : {23, 29, 34})
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label%1").arg(n))->text(), QString());
    QCOMPARE(form->windowTitle(), QStringLiteral("Настройки программы и работа с базой"));
}

void TestSettingsWindow::selectorRestrictsExportToRecipes()
{
    auto form = makeForm();
    QComboBox *selector = form->databaseSelector();
    auto *cuisine = form->findChild<QCheckBox *>(QStringLiteral("CheckBox1"));
    auto *dish = form->findChild<QCheckBox *>(QStringLiteral("CheckBox2"));
    auto *cuisineLookup = form->findChild<QComboBox *>(QStringLiteral("DBLookupComboboxEh1"));
    QCOMPARE(selector->currentText(), QStringLiteral("Выбрать БАЗУ"));
    // The prompt is an entry of its own at position 0, followed by the three databases.
    QCOMPARE(selector->count(), 4);
    QVERIFY(!cuisine->isEnabled());
    QVERIFY(!cuisineLookup->isEnabled());

    selector->setCurrentIndex(selector->findText(QStringLiteral("Рецепты")));
    QVERIFY(cuisine->isEnabled());
    QVERIFY(dish->isEnabled());
    // The list of cuisines follows its box: it can be used only while the box is ticked, and the
    // box only while the recipes are selected.
    cuisine->click();
    QVERIFY(cuisineLookup->isEnabled());

    // The box was ticked for the recipes. It must be cleared and not just greyed out, or an export
    // of another database would carry a filter that means nothing there.
    selector->setCurrentIndex(selector->findText(QStringLiteral("Аква")));
    QVERIFY(!cuisine->isChecked());
    QVERIFY(!cuisine->isEnabled());
    QVERIFY(!dish->isEnabled());
    QVERIFY(!cuisineLookup->isEnabled());

    // Typed text is compared exactly.
    selector->setEditText(QStringLiteral("рецепты"));
    QVERIFY(!cuisine->isEnabled());
}

void TestSettingsWindow::copyTabChecksArchiver()
{
    auto form = makeForm();
    auto *pack = form->findChild<IniCheckBox *>(QStringLiteral("IniCheckBox3"));
    QVERIFY(pack->isChecked());
    form->show();

    // The fixture's archiver folder does not exist.
    form->pages()->setCurrentIndex(10);
    // Opening the page unticks the box in the window only; the file still says 1. The 0 is written
    // by the next apply, like a change made by hand.
    QVERIFY(!pack->isChecked());
    QCOMPARE(pack->toolTip(), QStringLiteral("не найден rar.exe"));
    QCOMPARE(readKey(QStringLiteral("copy"), QStringLiteral("pack")), QStringLiteral("1"));
    form->apply();
    QCOMPARE(readKey(QStringLiteral("copy"), QStringLiteral("pack")), QStringLiteral("0"));

    // With the archiver in its folder the box keeps its state.
    const QString folder = m_dir->filePath(QStringLiteral("rar"));
    QVERIFY(QDir().mkpath(folder));
#ifdef Q_OS_WIN
    QFile archiver(folder + QStringLiteral("/rar.exe"));
#else
    QFile archiver(folder + QStringLiteral("/rar"));
#endif
    // Opening for writing creates an empty file, and that is enough, because the page asks only
    // whether the archiver is there.
    QVERIFY(archiver.open(QIODevice::WriteOnly));
    archiver.close();
    // The folder is set in the edit and not applied. The file still names /nowhere/rar, so the
    // check has to go by what the window shows.
    form->findChild<IniLabeledEdit *>(QStringLiteral("IniLabeledEdit1"))->setText(folder);
    pack->setChecked(true);
    // Page 10 is already open, and choosing it again would change nothing. Going to another page
    // and back makes the check run a second time.
    form->pages()->setCurrentIndex(0);
    form->pages()->setCurrentIndex(10);
    QVERIFY(pack->isChecked());
    QCOMPARE(pack->toolTip(), QString());
}

void TestSettingsWindow::backupHonoursSelector()
{
    auto form = makeForm();
    const QByteArray before = readFile();
    // Hidden, as at start-up and exit: nothing at all.
    form->makeBackup();
    QVERIFY(m_messages->all().isEmpty());
    QCOMPARE(readFile(), before);

    // Showing: the selector gets the focus and the user is told to choose.
    form->show();
    form->activateWindow();
    // A widget can have the focus only in an active window, and activation may take a while after
    // it is asked for.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The focus is put somewhere else first, so that finding it on the selector afterwards is due
    // to the backup button.
    form->findChild<QPushButton *>(QStringLiteral("Button1"))->setFocus();
    form->findChild<QPushButton *>(QStringLiteral("Button5"))->click();
    // The focus may move only when the event loop runs again; QTRY_VERIFY keeps it running until
    // the condition holds or time is up.
    QTRY_VERIFY(form->databaseSelector()->hasFocus());
    QCOMPARE(m_messages->messages(),
             QStringList{QStringLiteral("Не выбрана база: выберите «Рецепты», «Аква» или «Флора» "
                                        "в списке «Выбрать БАЗУ»")});
    QCOMPARE(readFile(), before);
    m_messages->clear();

    // A chosen database with no backup folder: a message, no copy.
    form->databaseSelector()->setCurrentIndex(1);
    form->findChild<IniLabeledEdit *>(QStringLiteral("IniLabeledEdit2"))->setText(QString());
    form->makeBackup();
    QCOMPARE(m_messages->messages(),
             QStringList{QStringLiteral("Не указана папка для копий базы")});
    QCOMPARE(readFile(), before);
}

void TestSettingsWindow::pathFieldsTypedAndCheckedOnApply_data()
{
    // "@" stands for the program folder, "~" for a folder outside it.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    // An empty text means two things here, and the message column tells them apart: without a
    // message the key itself becomes empty, with one the key keeps what it had.
    QTest::addColumn<QString>("stored");  // empty: refused, the key as it was
    QTest::addColumn<QString>("message"); // empty: none
    QTest::newRow("backup folder inside, typed whole") << "IniLabeledEdit2"
                                                       << "@/copies"
                                                       << "copy"
                                                       << "copydir"
                                                       << "copies"
                                                       << "";
    QTest::newRow("backup folder, typed relative") << "IniLabeledEdit2"
                                                   << "copies"
                                                   << "copy"
                                                   << "copydir"
                                                   << "copies"
                                                   << "";
    QTest::newRow("backup folder, typed on the restore tab") << "IniLabeledEdit3"
                                                             << "@/copies/"
                                                             << "copy"
                                                             << "copydir"
                                                             << "copies"
                                                             << "";
    QTest::newRow("backup folder outside") << "IniLabeledEdit2"
                                           << "~"
                                           << "copy"
                                           << "copydir"
                                           << "~"
                                           << "";
    QTest::newRow("backup folder emptied") << "IniLabeledEdit2"
                                           << ""
                                           << "copy"
                                           << "copydir"
                                           << ""
                                           << "";
    QTest::newRow("backup folder missing")
        << "IniLabeledEdit2"
        << "@/nowhere"
        << "copy"
        << "copydir"
        << ""
        << "Путь сохранения копий: папка «@/nowhere» не найдена. Настройки не сохранены.";
    // rar/rar is the archiver file the test puts into the program folder, so the path exists but
    // is no folder. The message begins with the caption of this edit, not with that of its twin on
    // the backup page.
    QTest::newRow("backup folder is a file")
        << "IniLabeledEdit3"
        << "@/rar/rar"
        << "copy"
        << "copydir"
        << ""
        << "Путь хранения копий: папка «@/rar/rar» не найдена. Настройки не сохранены.";
    QTest::newRow("archiver folder inside") << "IniLabeledEdit1"
                                            << "@/rar"
                                            << "first"
                                            << "rar"
                                            << "rar"
                                            << "";
    // This folder exists, and that is enough for copies; the archiver field also wants the
    // archiver itself in it.
    QTest::newRow("archiver folder without the archiver")
        << "IniLabeledEdit1"
        << "@/copies"
        << "first"
        << "rar"
        << ""
        << "Путь к rar.exe: в папке «@/copies» нет rar. Настройки не сохранены.";
}

// The folder edits take what is typed; "применить" (Enter on the focused
// button) stores a folder inside the program folder relative to it and
// refuses one it cannot use, naming the field.
void TestSettingsWindow::pathFieldsTypedAndCheckedOnApply()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    QTemporaryDir outside;
    const QString program = m_dir->path();
    // The rows are written down before init() has made the program folder, so they can only hold
    // signs for the two folders. The signs are replaced in what is typed, in what is stored and in
    // the message alike.
    auto expand = [&](QString text) {
        text.replace(QLatin1Char('@'), program);
        text.replace(QLatin1Char('~'), outside.path());
        return text;
    };
    QVERIFY(QDir(program).mkpath(QStringLiteral("copies")));
    QVERIFY(QDir(program).mkpath(QStringLiteral("rar")));
    QFile archiver(m_dir->filePath(QStringLiteral("rar/rar")));
    QVERIFY(archiver.open(QIODevice::WriteOnly));
    archiver.close();
    const QString before = readKey(section, key);

    auto form = makeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *field = form->findChild<IniLabeledEdit *>(edit);
    QVERIFY(field);
    // A line edit on a hidden page cannot take the focus, so the page that holds the field is
    // looked up and opened first.
    for (int tab = 0; tab < form->pages()->count(); ++tab)
        if (form->pages()->widget(tab)->isAncestorOf(field))
            form->pages()->setCurrentIndex(tab);
    field->lineEdit()->setFocus();
    // Select all and delete, because typed keys would be added to the stored path. In the row with
    // nothing to type this step alone is the change.
    QTest::keyClick(field->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(field->lineEdit(), expand(typed));
    QCOMPARE(field->text(), expand(typed));
    if (key == QLatin1String("copydir")) {
        // The other edit of the key shows the same.
        const QString other = edit == QLatin1String("IniLabeledEdit2")
                                  ? QStringLiteral("IniLabeledEdit3")
                                  : QStringLiteral("IniLabeledEdit2");
        QCOMPARE(form->findChild<IniLabeledEdit *>(other)->text(), expand(typed));
    }
    auto *apply = form->findChild<QPushButton *>(QStringLiteral("Button1"));
    apply->setFocus();
    QTest::keyClick(apply, Qt::Key_Return);

    // The whole list is compared: a good folder gives no message, a bad one exactly one.
    QCOMPARE(m_messages->messages(),
             message.isEmpty() ? QStringList() : QStringList{expand(message)});
    if (message.isEmpty()) {
        QCOMPARE(readKey(section, key), expand(stored));
        // The edit follows the file: a path typed whole turns into the short form in the window as
        // well.
        QCOMPARE(field->text(), expand(stored));
    } else {
        // Nothing written; what was typed stays, in the field that has the focus.
        QCOMPARE(readKey(section, key), before);
        // The fixture has no such key, and any completed apply would add it. Its absence shows
        // that the folders are checked before the first key is written, so a refusal never leaves
        // half of the settings saved.
        QCOMPARE(readKey(QStringLiteral("repack"), QStringLiteral("maxmb")),
                 QStringLiteral("<missing>"));
        QCOMPARE(field->text(), expand(typed));
        QVERIFY(field->isVisible());
        QCOMPARE(QApplication::focusWidget(), field->lineEdit());
    }
}

// A file of an older version names the folders absolutely: they are used as
// they are, and the next apply writes one inside the program folder relative
// to it, one outside as it was.
void TestSettingsWindow::olderAbsolutePathsReadAndWrittenRelative()
{
    QByteArray ini = fixtureIni();
    // The folder lies inside the temporary program folder, whose path is known only now, so it is
    // put in here. encodeName() turns the name into the bytes the file system uses.
    ini.replace("rar=/nowhere/rar", "rar=" + QFile::encodeName(m_dir->filePath("tools/rar")));
    writeFile(ini);
    auto form = makeForm();
    QCOMPARE(form->rarFolder(), m_dir->filePath(QStringLiteral("tools/rar")));
    QCOMPARE(form->copyDir(), QStringLiteral("/tmp/copies"));
    // Nothing has created tools/rar, and still no message comes. A folder that is as it was in the
    // file is not refused for being absent, otherwise an old file could block every other change.
    form->apply();
    QVERIFY(m_messages->all().isEmpty());
    QCOMPARE(readKey(QStringLiteral("first"), QStringLiteral("rar")), QStringLiteral("tools/rar"));
    QCOMPARE(readKey(QStringLiteral("copy"), QStringLiteral("copydir")),
             QStringLiteral("/tmp/copies"));
    // A relative value is read against the program folder.
    QCOMPARE(form->rarFolder(), m_dir->filePath(QStringLiteral("tools/rar")));
}

// The window and its widgets need a full QApplication with a platform to show them on, so the
// variant without a GUI would not do here.
QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
