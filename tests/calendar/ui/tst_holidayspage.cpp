// The holidays page as the user drives it: the refresh with its two lists,
// the moon panel and its pictures, the sun lines of the holidays command, the
// sun window's fields, and the page on the demo folder.

#include "tests/app/categoryitems.h"
#include "tests/app/programfolder.h"

#include "app/categorybuttons.h"
#include "calendar/timezones.h"
#include "calendar/ui/holidayspage.h"
#include "calendar/ui/sunwindow.h"
#include "data/connection.h"

#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Kovri;

using namespace AppFixture;

namespace {

const QString demoPath = QStringLiteral(KOVRI_PROGRAM_DIR) + QLatin1Char('/');

MainWindow *form1()
{
    return Run::form1();
}

HolidaysPage *page()
{
    return form1()->TabSheet9;
}

template <typename T> T *control(const char *name)
{
    T *c = form1()->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

QLabel *label(const char *name)
{
    return control<QLabel>(name);
}

QPlainTextEdit *memo(const char *name)
{
    return control<QPlainTextEdit>(name);
}

QPushButton *button(const char *name)
{
    return control<QPushButton>(name);
}

SunWindow *sun()
{
    return Kovri::app().Sun;
}

QString sunField(const char *name)
{
    return sun()->findChild<QLineEdit *>(QLatin1String(name))->text();
}

QStringList linesOf(const QPlainTextEdit *edit)
{
    const QString text = edit->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QString moscow()
{
    return QString::number(Kovri::Calendar::timeZoneNames().indexOf(
        QStringLiteral("(UTC+03:00) Москва, Санкт-Петербург")));
}

// The pictures of the calendar fixture: each phase record a disc of its own
// colour on white, each zodiac record a plain field of its own colour.
QColor phaseColour(int record)
{
    return QColor(250, 8 * record, 0);
}

QColor zodiacColour(int record)
{
    return QColor(0, 20 * record, 240);
}

QString bitmapLiteral(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return QStringLiteral("X'") + QString::fromLatin1(bytes.toHex()) + QLatin1Char('\'');
}

QImage phasePicture(int record)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(phaseColour(record));
    p.drawEllipse(QRect(5, 5, 50, 50));
    return image;
}

QImage zodiacPicture(int record, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(zodiacColour(record));
    return image;
}

// A calendar database with the given `dates` rows ("('1900-04-01', 'x', 5)")
// and the 26 phase pictures followed by the 12 zodiac pictures.
void makeCalendar(const ProgramFolder &folder, const QStringList &rows,
                  const QSize &zodiacSize = QSize(89, 105))
{
    QStringList sql;
    if (!rows.isEmpty())
        sql << QStringLiteral("insert into dates (data, opis, flag) values ") +
                   rows.join(QStringLiteral(", "));
    for (int i = 1; i <= 26; ++i)
        sql << QStringLiteral("insert into sour (\"in\", blop, flag, prim) values (%1, %2, 1, "
                              "'фаза %1')")
                   .arg(i)
                   .arg(bitmapLiteral(phasePicture(i)));
    for (int i = 1; i <= 12; ++i)
        sql << QStringLiteral("insert into sour (\"in\", blop, flag, prim) values (%1, %2, 2, "
                              "'знак %1')")
                   .arg(i)
                   .arg(bitmapLiteral(zodiacPicture(i, zodiacSize)));
    Fixture::make(Schema::Database::Calendar, folder.file(QLatin1String(CalendarModule::fileName)),
                  QString(), sql);
}

const QStringList usualRows{"(null, 'Десятый день после Пасхи', 1010)",
                            "('1809-04-01', 'Гоголь', 0)", "('1900-04-01', 'День смеха', 5)",
                            "('1900-04-02', 'Детская книга', 1)",
                            "('1900-04-12', 'День космонавтики', 5)"};

const QDateTime firstApril(QDate(2027, 4, 1), QTime(12, 0));
const QDateTime thirdApril(QDate(2027, 4, 3), QTime(12, 0));

// Where the page's picture shows `colour` in its middle (and, for the phase,
// nothing in the corner: the white background is transparent).
QColor middleOf(const QLabel *picture)
{
    const QImage image = picture->pixmap().toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestHolidaysPage : public QObject
{
    Q_OBJECT

private:
    // Starts the program with the holidays clock at `moment`, so that the
    // loading screen's refresh already reads it.
    bool startAt(const ProgramFolder &folder, const QDateTime &moment, int startCategory = 1)
    {
        if (!AppFixture::startProgram(folder.path()))
            return false;
        Kovri::state().startCategory = startCategory;
        page()->setClock([moment] { return moment; });
        return QTest::qWaitFor([] { return form1()->firstShowDone(); }, 20000);
    }

    void prepare(ProgramFolder &folder, const QStringList &rows = usualRows,
                 const QMap<QString, QString> &settings = {})
    {
        QMap<QString, QString> s{{"sun/chas", moscow()}, {"easter/rule", "western"}};
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            s.insert(it.key(), it.value());
        folder.writeSettings(s);
        makeCalendar(folder, rows);
    }

    void refreshAt(const QDateTime &moment)
    {
        page()->setClock([moment] { return moment; });
        QTest::mouseClick(button("Button5"), Qt::LeftButton);
    }

    // Today's list and its caption shown above the coming list, or hidden
    // with the coming list in their places.
    void verifyLists(const QStringList &today, const QStringList &coming)
    {
        QCOMPARE(linesOf(memo("Memo2")), today);
        QCOMPARE(linesOf(memo("Memo1")), coming);
        QVERIFY(!memo("Memo1")->isHidden());
        if (today.isEmpty()) {
            QVERIFY(memo("Memo2")->isHidden());
            QVERIFY(label("Label24")->isHidden());
            QCOMPARE(label("Label23")->pos(), label("Label24")->pos());
            QCOMPARE(memo("Memo1")->pos(), memo("Memo2")->pos());
        } else {
            QVERIFY(!memo("Memo2")->isHidden());
            QVERIFY(!label("Label24")->isHidden());
            QCOMPARE(label("Label23")->y(), 287);
            QCOMPARE(memo("Memo1")->y(), 306);
        }
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // --- the two lists --------------------------------------------------------------

    void listsFollowTheDay_data()
    {
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("then");
        QTest::addColumn<QStringList>("firstToday");
        QTest::addColumn<QStringList>("firstComing");
        QTest::addColumn<QStringList>("thenToday");
        QTest::addColumn<QStringList>("thenComing");

        const QStringList todayOnFirst{"Сегодня - Гоголь(218 годовщина)", "Сегодня - День смеха"};
        const QStringList comingOnFirst{"Завтра - Детская книга",
                                        "Через 6   дней - (07.04.2027)Десятый день после Пасхи",
                                        "Через 11 дней - (12.04.2027)День космонавтики"};
        const QStringList comingOnThird{"Через 4   дня   - (07.04.2027)Десятый день после Пасхи",
                                        "Через 9   дней - (12.04.2027)День космонавтики"};
        QTest::newRow("events today, then none") << firstApril << thirdApril << todayOnFirst
                                                 << comingOnFirst << QStringList() << comingOnThird;
        QTest::newRow("none today, then events") << thirdApril << firstApril << QStringList()
                                                 << comingOnThird << todayOnFirst << comingOnFirst;
    }

    void listsFollowTheDay()
    {
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, then);
        QFETCH(QStringList, firstToday);
        QFETCH(QStringList, firstComing);
        QFETCH(QStringList, thenToday);
        QFETCH(QStringList, thenComing);
        ProgramFolder folder;
        prepare(folder);
        Run run;
        QVERIFY(startAt(folder, first));
        // The loading screen's refresh built the lists.
        verifyLists(firstToday, firstComing);
        refreshAt(then);
        verifyLists(thenToday, thenComing);
        QCOMPARE(run.messages.all(), QStringList());
    }

    void easterFollowsTheSettings_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("coming");
        // 2027: full moon on Monday 22 March, western Easter 28 March,
        // orthodox Easter 2 May.
        const QStringList march{"Через 3   дня   - (28.03.2027)Пасха",
                                "Через 13 дней - (07.04.2027)Десятый день после Пасхи"};
        QTest::newRow("by the moon") << "moon" << march;
        QTest::newRow("western") << "western" << march;
        QTest::newRow("orthodox") << "orthodox"
                                  << QStringList{
                                         "Через 29 дней - (23.04.2027)Девять дней до Пасхи"};
    }

    void easterFollowsTheSettings()
    {
        QFETCH(QString, rule);
        QFETCH(QStringList, coming);
        ProgramFolder folder;
        prepare(folder,
                {"(null, 'Пасха', 100)", "(null, 'Десятый день после Пасхи', 1010)",
                 "(null, 'Девять дней до Пасхи', 109)"},
                {{"easter/rule", rule}});
        Run run;
        QVERIFY(startAt(folder, QDateTime(QDate(2027, 3, 25), QTime(9, 0))));
        verifyLists({}, coming);
    }

    // A settings file of the earlier program has no [easter] section: the
    // feasts are counted from the Orthodox Easter, 2 May 2027 (the moon rule
    // would give 28 March and list the tenth day after it on 7 April).
    void withoutEasterSectionFeastsFollowOrthodoxEaster()
    {
        ProgramFolder folder;
        folder.writeSettings({{"sun/chas", moscow()}});
        QVERIFY(!folder.settingsText().contains(QStringLiteral("[easter]")));
        makeCalendar(folder,
                     {"(null, 'Пасха', 100)", "(null, 'Десятый день после Пасхи', 1010)",
                      "(null, 'Вербное воскресенье', 107)", "(null, 'Девять дней до Пасхи', 109)",
                      "('1900-04-01', 'День смеха', 5)"});
        Run run;
        QVERIFY(startAt(folder, firstApril));
        verifyLists({"Сегодня - День смеха"}, {"Через 22 дня  - (23.04.2027)Девять дней до Пасхи",
                                               "Через 24 дня  - (25.04.2027)Вербное воскресенье"});
        QCOMPARE(run.messages.all(), QStringList());
    }

    // "Обновить" cannot be pressed while its refresh runs: the refresh lets
    // pending events run before each record.
    void refreshDisablesItsButton()
    {
        ProgramFolder folder;
        prepare(folder);
        Run run;
        QVERIFY(startAt(folder, firstApril));
        QVERIFY(button("Button5")->isEnabled());

        bool ran = false;
        bool enabledDuring = true;
        bool refreshing = false;
        bool listHiddenAfterSecondAsk = false;
        QTimer::singleShot(0, form1(), [&] {
            ran = true;
            enabledDuring = button("Button5")->isEnabled();
            refreshing = page()->refreshing();
            // A second refresh asked for meanwhile does nothing: were it to
            // run, it would end by showing the coming list.
            form1()->TabSheet9->Button5Click();
            listHiddenAfterSecondAsk = memo("Memo1")->isHidden();
        });
        refreshAt(thirdApril);
        QVERIFY(ran);
        QVERIFY(!enabledDuring);
        QVERIFY(refreshing);
        QVERIFY(listHiddenAfterSecondAsk);
        QVERIFY(button("Button5")->isEnabled());
        QVERIFY(!page()->refreshing());
        verifyLists({}, {"Через 4   дня   - (07.04.2027)Десятый день после Пасхи",
                         "Через 9   дней - (12.04.2027)День космонавтики"});
    }

    void missingCalendarKeepsTheLists_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("missing from the start") << true;
        QTest::newRow("removed during the run") << false;
    }

    void missingCalendarKeepsTheLists()
    {
        QFETCH(bool, atStart);
        ProgramFolder folder;
        prepare(folder);
        if (atStart)
            QFile::remove(folder.file(QLatin1String(CalendarModule::fileName)));
        Run run;
        QVERIFY(startAt(folder, firstApril));
        if (atStart) {
            memo("Memo1")->setPlainText(QStringLiteral("прежний список"));
            memo("Memo2")->setPlainText(QStringLiteral("прежнее событие"));
        } else {
            QVERIFY(QFile::remove(folder.file(QLatin1String(CalendarModule::fileName))));
        }
        const QStringList today = linesOf(memo("Memo2"));
        const QStringList coming = linesOf(memo("Memo1"));
        const QString phase = label("Label26")->text();
        const Kovri::Calendar::SunFields fields = sun()->fields();
        memo("Memo1")->hide();

        refreshAt(thirdApril);
        QCOMPARE(linesOf(memo("Memo2")), today);
        QCOMPARE(linesOf(memo("Memo1")), coming);
        QVERIFY(!memo("Memo1")->isHidden());
        QCOMPARE(label("Label26")->text(), phase);
        QCOMPARE(sun()->fields().day, fields.day);
        QCOMPARE(run.messages.all(), QStringList());
    }

    // --- the moon panel ---------------------------------------------------------------

    void moonPanelTexts()
    {
        ProgramFolder folder;
        prepare(folder);
        Run run;
        QVERIFY(startAt(folder, firstApril));
        const QList<QPair<const char *, QString>> expected{
            {"Label26", "Луна уменьшающаяся"},
            {"Label27", "Возраст луны: 26-й лунный день"},
            {"Label28", "Расстояние до луны 63,00 земных радиусов"},
            {"Label29", "Широта луны 0°-18'-34\""},
            {"Label30", "Долгота луны 312°13'42\""},
            {"Label31", "Луна в созвездии  Водолея"},
            {"Label32", "Солнце в созвездии Овна"},
            {"Label33", "Долгота солнца 13°18'20\""},
            {"Label34", "Долгота солнца в созвездии 13°18'20\""},
            {"Label35", "Долгота луны в созвездии 25°32'3\""},
            {"Label36", "Часовой пояс +03:00"},
            {"Label37", "Широта - 55,75 Долгота - 37,62"}};
        for (const auto &e : expected)
            QCOMPARE(label(e.first)->text(), e.second);

        // The sun window has the place, the zone's hours and the day.
        QCOMPARE(sunField("EditB5"), QStringLiteral("55,75"));
        QCOMPARE(sunField("EditL5"), QStringLiteral("37,62"));
        QCOMPARE(sunField("EditH"), QStringLiteral("+03"));
        QCOMPARE(sunField("EditD"), QStringLiteral("1"));
        QCOMPARE(sunField("EditM"), QStringLiteral("4"));
        QCOMPARE(sunField("EditY"), QStringLiteral("2027"));
        QCOMPARE(run.messages.all(), QStringList());
    }

    // The third column: the moon and the twilight of the place, the
    // production calendar of today, tomorrow and the next day out of the
    // ordinary; a newer decree in the program folder is taken at the refresh.
    void moonAndWorkingDays()
    {
        ProgramFolder folder;
        prepare(folder);
        Run run;
        QVERIFY(startAt(folder, firstApril));
        QCOMPARE(label("moonRiseLabel")->text(), QStringLiteral("Восход луны в 4:33"));
        QCOMPARE(label("moonSetLabel")->text(), QStringLiteral("Заход луны в 12:23"));
        QCOMPARE(label("moonLitLabel")->text(), QStringLiteral("Освещённость луны 29 %"));
        QCOMPARE(label("twilightLabel")->text(),
                 QStringLiteral("Гражданские сумерки с 5:24 до 19:45"));
        QCOMPARE(label("workToday")->text(),
                 QStringLiteral("Сегодня: рабочий день (постановление на 2027 год неизвестно)"));
        QCOMPARE(label("workTomorrow")->text(), QStringLiteral("Завтра: рабочий день"));
        QCOMPARE(label("workNext")->text(), QStringLiteral("30.04: сокращённый рабочий день"));

        refreshAt(QDateTime(QDate(2024, 4, 27), QTime(9, 0)));
        QCOMPARE(label("workToday")->text(),
                 QStringLiteral("Сегодня: рабочий день (перенесён с 29.04)"));
        QCOMPARE(label("workTomorrow")->text(), QStringLiteral("Завтра: выходной день"));
        QCOMPARE(label("workNext")->text(), QStringLiteral("29.04: выходной день"));

        QFile data(folder.path() + QStringLiteral("db/production.txt"));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write("2027: постановление на пробу\n2027-04-03 > 2027-04-02\n");
        data.close();
        refreshAt(firstApril);
        QCOMPARE(label("workToday")->text(), QStringLiteral("Сегодня: рабочий день"));
        QCOMPARE(label("workTomorrow")->text(), QStringLiteral("Завтра: выходной день"));
        QCOMPARE(label("workNext")->text(),
                 QStringLiteral("03.04: рабочий день (перенесён с 02.04)"));
        QCOMPARE(run.messages.all(), QStringList());
    }

    void moonPictures_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<int>("phase");  // record of sour
        QTest::addColumn<int>("zodiac"); // record of znak
        QTest::addColumn<QString>("constellation");
        QTest::newRow("1 April, waning in Водолей") << firstApril << 22 << 3 << "Водолея";
        QTest::newRow("8 April, waxing in Близнецы")
            << QDateTime(QDate(2027, 4, 8), QTime(12, 0)) << 3 << 1 << "Близнецов";
        QTest::newRow("21 June, in Телец")
            << QDateTime(QDate(2027, 6, 21), QTime(12, 0)) << 16 << 12 << "Тельца";
    }

    void moonPictures()
    {
        QFETCH(QDateTime, moment);
        QFETCH(int, phase);
        QFETCH(int, zodiac);
        QFETCH(QString, constellation);
        ProgramFolder folder;
        prepare(folder);
        Run run;
        // Another moment at start-up, so that the refresh must move both sets.
        QVERIFY(startAt(folder, QDateTime(QDate(2027, 4, 15), QTime(12, 0))));
        refreshAt(moment);
        QCOMPARE(label("Label31")->text(), QStringLiteral("Луна в созвездии  ") + constellation);
        QCOMPARE(Kovri::app().dates->sour->recNo(), phase);
        QCOMPARE(Kovri::app().dates->znak->recNo(), zodiac);
        QCOMPARE(middleOf(label("Image14")), phaseColour(phase));
        QCOMPARE(middleOf(label("Image15")), zodiacColour(zodiac));
        // The phase picture's white background is transparent.
        const QImage shown = label("Image14")->pixmap().toImage();
        QCOMPARE(shown.pixelColor(0, shown.height() - 1).alpha(), 0);
        QCOMPARE(label("Image14")->toolTip(), QStringLiteral("Фаза луны"));
        QCOMPARE(label("Image15")->toolTip(), QStringLiteral("Созвездие луны"));
    }

    void constellationPictureKeepsItsProportion()
    {
        ProgramFolder folder;
        folder.writeSettings({{"sun/chas", moscow()}});
        makeCalendar(folder, {}, QSize(178, 140));
        Run run;
        QVERIFY(startAt(folder, firstApril));
        QCOMPARE(label("Image15")->pixmap().size(), QSize(89, 70));
        QCOMPARE(middleOf(label("Image15")), zodiacColour(3));
    }

    // A stored zone that is no position of the list leaves the zone line and
    // the sun window's zone without a value; the rest of the refresh is done.
    void zoneThatIsNoNumber()
    {
        ProgramFolder folder;
        prepare(folder, usualRows, {{"sun/chas", "Москва"}});
        Run run;
        QVERIFY(startAt(folder, firstApril));
        QCOMPARE(label("Label36")->text(), QStringLiteral("Часовой пояс "));
        QCOMPARE(sunField("EditH"), QStringLiteral("0"));
        QCOMPARE(label("Label26")->text(), QStringLiteral("Луна уменьшающаяся"));
        QCOMPARE(linesOf(memo("Memo1")).size(), 3);
        QCOMPARE(run.messages.all(), QStringList());
    }

    // --- the sun lines and the sun window --------------------------------------------

    void holidaysCommandShowsTheSunLines_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("category item") << false;
        QTest::newRow("menu Праздники") << true;
    }

    void holidaysCommandShowsTheSunLines()
    {
        QFETCH(bool, fromMenu);
        ProgramFolder folder;
        prepare(folder);
        Run run;
        QVERIFY(startAt(folder, firstApril));
        QCOMPARE(sun()->lines(), QStringList());
        auto command = [fromMenu] {
            if (fromMenu)
                form1()->findChild<QAction *>(QStringLiteral("N15"))->trigger();
            else
                clickItem(MainWindow::HolidaysCategory, 0);
        };

        command();
        QCOMPARE(form1()->PageControl1->currentIndex(), int(MainWindow::Holidays));
        QCOMPARE(label("Label38")->text(), QStringLiteral("Заход солнца в 19:07, азимут 279.5"));
        QCOMPARE(label("Label39")->text(), QStringLiteral("Восход солнца в  6:02, азимут 80.9"));
        // The heading, the sun's two lines, the moon's four, the closing empty line.
        QCOMPARE(sun()->lines().size(), 8);
        QCOMPARE(sun()->lines().first(),
                 QStringLiteral("Широта: 55,75 Долгота: 37,62 Зона: +03 Дата: 1/4/2027"));

        // The list grows; the labels keep showing its lines 2 and 3.
        refreshAt(QDateTime(QDate(2027, 6, 21), QTime(12, 0)));
        command();
        QCOMPARE(sun()->lines().size(), 16);
        QCOMPARE(label("Label38")->text(), QStringLiteral("Заход солнца в 19:07, азимут 279.5"));

        // Once the list is emptied they follow the next calculation.
        sun()->findChild<QPushButton *>(QStringLiteral("ButtonClear"))->click();
        QCOMPARE(sun()->lines(), QStringList());
        command();
        QCOMPARE(label("Label38")->text(), QStringLiteral("Заход солнца в 21:18, азимут 316.7"));
        QCOMPARE(label("Label39")->text(), QStringLiteral("Восход солнца в  3:45, азимут 43.3"));
        QCOMPARE(run.messages.all(), QStringList());
    }

    // Each label gets its own event, also where the sun sets before it rises
    // (lines 2 and 3 swapped); a message stands in for an event that does
    // not happen.
    void sunLinesOutOfTheOrdinary_data()
    {
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lon");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("sunset");
        QTest::addColumn<QString>("sunrise");
        QTest::newRow("sunset before sunrise")
            << "68"
            << "33" << QDate(2027, 5, 25) << "Заход солнца в  0:04, азимут 350.4"
            << "Восход солнца в  1:25, азимут  9.4";
        QTest::newRow("polar day") << "70"
                                   << "25" << QDate(2027, 6, 21) << ""
                                   << "Солнце восходит весь день ";
        QTest::newRow("polar night") << "70"
                                     << "25" << QDate(2027, 12, 21) << ""
                                     << "Солнце заходит весь день ";
    }
    void sunLinesOutOfTheOrdinary()
    {
        QFETCH(QString, lat);
        QFETCH(QString, lon);
        QFETCH(QDate, date);
        QFETCH(QString, sunset);
        QFETCH(QString, sunrise);
        ProgramFolder folder;
        prepare(folder, usualRows, {{"sun/lat", lat}, {"sun/long", lon}});
        Run run;
        QVERIFY(startAt(folder, QDateTime(date, QTime(12, 0))));
        clickItem(MainWindow::HolidaysCategory, 0);
        QCOMPARE(label("Label38")->text(), sunset);
        QCOMPARE(label("Label39")->text(), sunrise);
    }

    void sunFieldThatIsNoNumber()
    {
        ProgramFolder folder;
        prepare(folder);
        Run run;
        QVERIFY(startAt(folder, firstApril));
        const int before = form1()->PageControl1->currentIndex();
        QVERIFY(before != MainWindow::Holidays);
        sun()->EditB5->setText(QString());
        run.messages.clear();
        form1()->findChild<QAction *>(QStringLiteral("N15"))->trigger();
        QCOMPARE(run.messages.errors().size(), 1);
        QCOMPARE(sun()->lines(), QStringList());
        QCOMPARE(label("Label38")->text(), QString());
        // The command ends with its error, before the page.
        QCOMPARE(form1()->PageControl1->currentIndex(), before);
    }

    void calculationButtonOpensTheSunWindow()
    {
        ProgramFolder folder;
        prepare(folder);
        Run run;
        QVERIFY(startAt(folder, firstApril));
        clickItem(MainWindow::HolidaysCategory, 0);
        bool shownModally = false;
        int linesAfterTwo = 0;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!sun()->isVisible())
                return;
            watch.stop();
            shownModally = QApplication::activeModalWidget() == sun();
            // The user computes twice in the window, then closes it.
            sun()->ButtonCalc1->click();
            sun()->ButtonCalc1->click();
            linesAfterTwo = int(sun()->lines().size());
            sun()->reject();
        });
        watch.start();
        QTest::mouseClick(button("Button6"), Qt::LeftButton);
        QVERIFY(shownModally);
        // One calculation of the holidays item, then the two of the user.
        QCOMPARE(linesAfterTwo, 24);
        QVERIFY(!sun()->isVisible());
        QCOMPARE(button("Button6")->toolTip(), QStringLiteral("Расчет солнца"));
    }

    // --- the demo folder --------------------------------------------------------------

    // The page on the demo program folder after the holidays item. With
    // KOVRI_SCREENSHOT set, the main window is saved to that file and the
    // sun window beside it (".sun.png").
    // "Экспорт в календарь (.ics)..." from the main menu and from the page's
    // own menu: the year and kinds dialog, then the file; the records are read
    // afresh, so that one added after the start goes out too, and Easter
    // follows the settings' rule.
    void exportToACalendarFile_data()
    {
        QTest::addColumn<QString>("actionName");
        QTest::newRow("main menu") << "exportIcsMenuAction";
        QTest::newRow("holidays page") << "exportIcsAction";
    }
    void exportToACalendarFile()
    {
        QFETCH(QString, actionName);
        ProgramFolder folder;
        prepare(folder);
        Run run;
        QVERIFY(startAt(folder, firstApril));
        {
            Connection c(QStringLiteral("editor"));
            c.setFileName(folder.file(QLatin1String(CalendarModule::fileName)));
            c.open();
            c.exec(QStringLiteral("insert into dates (data, opis, flag) values "
                                  "('1900-12-31', 'Канун Нового года', 5)"));
        }
        const QString target = folder.file(QStringLiteral("праздники.ics"));
        page()->setFileChooser([&](QWidget *, const QString &) { return target; });
        bool dialogShown = false;
        QTimer::singleShot(0, form1(), [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            dialogShown = dialog && dialog->objectName() == QStringLiteral("CalendarExportDialog");
            if (dialog)
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        });
        QAction *action = form1()->findChild<QAction *>(actionName);
        QVERIFY(action);
        // The caption the user reads (the main menu marks its accelerator).
        QCOMPARE(action->text().remove(QLatin1Char('&')),
                 QStringLiteral("Экспорт в календарь (.ics)..."));
        action->trigger();
        QVERIFY(dialogShown);
        QCOMPARE(run.messages.errors(), QStringList());
        QCOMPARE(run.messages.messages().size(), 1);
        QVERIFY2(run.messages.messages()[0].startsWith(QStringLiteral("Событий в файле: 6")),
                 qPrintable(run.messages.messages()[0]));
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // Western Easter 2027 is 28 March: the tenth day after it is 7 April.
        QVERIFY(text.contains(
            QStringLiteral("DTSTART;VALUE=DATE:20270407\r\nDTEND;VALUE=DATE:20270408\r\n"
                           "SUMMARY:Десятый день после Пасхи\r\n")));
        QVERIFY(text.contains(QStringLiteral("SUMMARY:Гоголь(218 годовщина)\r\n")));
        QVERIFY(text.contains(QStringLiteral("SUMMARY:Канун Нового года\r\n")));
    }

    void demoFolder()
    {
        ProgramFolder folder;
        QVERIFY(QFile::copy(demoPath + QStringLiteral("ktch.ini"), folder.file("ktch.ini")));
        for (const char *file : {RecipesModule::fileName, AquariumModule::fileName,
                                 HouseplantsModule::fileName, CalendarModule::fileName})
            QVERIFY(QFile::copy(demoPath + QLatin1String(file), folder.file(QLatin1String(file))));
        for (const QString &picture :
             QDir(demoPath + QStringLiteral("pics")).entryList(QDir::Files))
            QFile::copy(demoPath + QStringLiteral("pics/") + picture,
                        folder.file(QStringLiteral("pics/") + picture));
        Run run;
        QVERIFY(startAt(folder, firstApril));
        clickItem(MainWindow::HolidaysCategory, 0);
        QCOMPARE(form1()->PageControl1->currentIndex(), int(MainWindow::Holidays));
        QCOMPARE(label("Label38")->text(), QStringLiteral("Заход солнца в 19:07, азимут 279.5"));
        QCOMPARE(label("Label39")->text(), QStringLiteral("Восход солнца в  6:02, азимут 80.9"));
        QCOMPARE(label("Label36")->text(), QStringLiteral("Часовой пояс +03:00"));
        QVERIFY(!memo("Memo2")->isHidden());
        QVERIFY(linesOf(memo("Memo2")).contains(QStringLiteral("Сегодня - День смеха")));
        QVERIFY(linesOf(memo("Memo1")).size() > 20);
        // The pictures are the demo's records: phase 22 of sour and the
        // third constellation of znak, Водолей.
        CalendarModule *dates = Kovri::app().dates;
        QCOMPARE(dates->sour->recNo(), 22);
        QCOMPARE(dates->znak->recNo(), 3);
        QCOMPARE(dates->znak->text(QStringLiteral("prim")), QStringLiteral("Водолей"));
        const QImage zodiac = QImage::fromData(dates->znak->blob(QStringLiteral("blop")));
        QCOMPARE(label("Image15")->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 zodiac.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(label("Image14")->pixmap().size(), QSize(60, 60));
        QCOMPARE(run.messages.all(), QStringList());

        const QString shot = qEnvironmentVariable("KOVRI_SCREENSHOT");
        if (!shot.isEmpty()) {
            QVERIFY(run.waitForFadeIn());
            QTest::qWait(200);
            QVERIFY(form1()->grab().save(shot));
            QVERIFY(sun()->grab().save(shot + QStringLiteral(".sun.png")));
        }
    }
};

QTEST_MAIN(TestHolidaysPage)
#include "tst_holidayspage.moc"
