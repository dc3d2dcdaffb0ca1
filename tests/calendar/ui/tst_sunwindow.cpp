// The sunrise and sunset window as the user drives it: its fields, the list
// that "&Вычислить" appends to (the sun's lines, then the moon's and the
// twilight's) and "&Очистить" empties.

#include "calendar/ui/sunwindow.h"
#include "controls/messages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace Kovri;

namespace {

// Finds a field by its object name, at whatever depth it sits in the window. An unknown name gives
// null, and the callers use the result unchecked, so the names here must match those the window
// sets.
QLineEdit *edit(const SunWindow &sun, const char *name)
{
    return sun.findChild<QLineEdit *>(QLatin1String(name));
}

QPushButton *button(const SunWindow &sun, const char *name)
{
    return sun.findChild<QPushButton *>(QLatin1String(name));
}

// Replaces the field's text key by key, as a user would, so the field's own key handling takes
// part. Without the clearing, the keys would be added to the 0 or the date already there. An empty
// text leaves the field empty, which the empty zone case relies on.
void type(const SunWindow &sun, const char *name, const QString &text)
{
    QLineEdit *e = edit(sun, name);
    e->clear();
    QTest::keyClicks(e, text);
}

// Moscow on 1 April 2027, as typed by the user.
void typeMoscow(const SunWindow &sun, const QString &latitude = QStringLiteral("55,75"))
{
    // The default latitude has a comma and the longitude a point, so one calculation reads both
    // separators.
    type(sun, "EditB5", latitude);
    type(sun, "EditL5", QStringLiteral("37.62"));
    type(sun, "EditH", QStringLiteral("3"));
    type(sun, "EditD", QStringLiteral("1"));
    type(sun, "EditM", QStringLiteral("4"));
    type(sun, "EditY", QStringLiteral("2027"));
}

// Reads the list from top to bottom. The blank row that closes a calculation comes out as an empty
// string, so it counts in the comparisons.
QStringList listed(const SunWindow &sun)
{
    const QListWidget *list = sun.findChild<QListWidget *>(QStringLiteral("ListBox"));
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// Each test builds its own window, so no typed text or result passes from one to the next. A test
// with a _data twin runs once for each row of that table.
class TestSunWindow : public QObject
{
    Q_OBJECT

private slots:
    void createdWithToday()
    {
        SunWindow sun;
        const QDate today = QDate::currentDate();
        QCOMPARE(sun.objectName(), QStringLiteral("Sun"));
        QCOMPARE(sun.windowTitle(), QStringLiteral("Расчёт восхода и захода солнца"));
        // Sized to its contents: every caption whole, room for the title.
        sun.show();
        // Widths mean something only once the layout has run, so the window has to be on screen
        // before they are measured.
        QVERIFY(QTest::qWaitForWindowExposed(&sun));
        // The search goes through nested widgets too, so captions inside group boxes are measured.
        // A label narrower than its size hint would cut its text, and the failure message names
        // that caption.
        for (const QLabel *label : sun.findChildren<QLabel *>())
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        for (const QGroupBox *box : sun.findChildren<QGroupBox *>())
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->title()));
        QVERIFY(sun.width() > sun.fontMetrics().horizontalAdvance(sun.windowTitle()));
        // Place and zone start at 0 and the date at today, with no leading zeros: 1 April shows as
        // 1 and 4.
        QCOMPARE(edit(sun, "EditB5")->text(), QStringLiteral("0"));
        QCOMPARE(edit(sun, "EditL5")->text(), QStringLiteral("0"));
        QCOMPARE(edit(sun, "EditH")->text(), QStringLiteral("0"));
        QCOMPARE(edit(sun, "EditD")->text(), QString::number(today.day()));
        QCOMPARE(edit(sun, "EditM")->text(), QString::number(today.month()));
        QCOMPARE(edit(sun, "EditY")->text(), QString::number(today.year()));
        // Opening the window calculates nothing by itself.
        QCOMPARE(listed(sun), QStringList());
    }

    void calculateAppendsAndClearEmpties_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("sunrise");
        QTest::addColumn<QString>("sunset");
        QTest::addColumn<QStringList>("moon");
        // The moon's and twilight's hours are not padded, while the sun's take two places: "4:33"
        // beside " 6:02".
        const QStringList moon{"Восход луны в 4:33", "Заход луны в 12:23", "Освещённость луны 29 %",
                               "Гражданские сумерки с 5:24 до 19:45"};
        // Either separator gives the same place; the fraction of a degree counts.
        QTest::newRow("decimal comma") << "55,75"
                                       << "Восход солнца в  6:02, азимут 80.9"
                                       << "Заход солнца в 19:07, азимут 279.5" << moon;
        QTest::newRow("decimal point") << "55.75"
                                       << "Восход солнца в  6:02, азимут 80.9"
                                       << "Заход солнца в 19:07, азимут 279.5" << moon;
        // Shows that the fraction is used: dropping it from 55,75 would give this row's azimuth
        // 81.1 and sunset 19:06 in place of 80.9 and 19:07.
        QTest::newRow("whole degrees")
            << "55"
            << "Восход солнца в  6:02, азимут 81.1"
            << "Заход солнца в 19:06, азимут 279.3"
            << QStringList{"Восход луны в 4:28", "Заход луны в 12:27", "Освещённость луны 29 %",
                           "Гражданские сумерки с 5:25 до 19:43"};
    }

    void calculateAppendsAndClearEmpties()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, sunrise);
        QFETCH(QString, sunset);
        QFETCH(QStringList, moon);
        SunWindow sun;
        // The moon's lit share depends on the clock's time of day. Fixing it at noon before the
        // calculation keeps the 29 % the same whenever the test runs.
        sun.setClock([] { return QDateTime(QDate(2027, 4, 1), QTime(12, 0)); });
        typeMoscow(sun, latitude);
        // The heading repeats the latitude as typed, comma or point, and gives the date as
        // day/month/year without padding.
        QStringList once{QStringLiteral("Широта: ") + latitude +
                             QStringLiteral(" Долгота: 37.62 Зона: 3 Дата: 1/4/2027"),
                         sunrise, sunset};
        // A blank row closes the block, which makes eight rows: the heading, two for the sun,
        // three for the moon, one for the twilight and the blank.
        once << moon << QString();
        QTest::mouseClick(button(sun, "ButtonCalc1"), Qt::LeftButton);
        QCOMPARE(listed(sun), once);
        // Every result line whole: the window widens for the longest.
        auto *list = sun.findChild<QListWidget *>(QStringLiteral("ListBox"));
        sun.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sun));
        // The widening may come in a later pass of the event loop, so the check is retried for a
        // while. The column's size hint is the width of its widest row.
        QTRY_VERIFY(list->viewport()->width() >= list->sizeHintForColumn(0));
        QTest::mouseClick(button(sun, "ButtonCalc1"), Qt::LeftButton);
        // A second press adds a second block below the first, sixteen rows in all, and replaces
        // nothing.
        QCOMPARE(listed(sun), once + once);
        QCOMPARE(button(sun, "ButtonClear")->text(), QStringLiteral("&Очистить"));
        QTest::mouseClick(button(sun, "ButtonClear"), Qt::LeftButton);
        QCOMPARE(listed(sun), QStringList());
        // The window's own lines() must be emptied together with the list on screen.
        QCOMPARE(sun.lines(), QStringList());
    }

    // The moon's and the twilight's lines follow the sun's, for the place, zone and date typed,
    // the lit share at the clock's time of day on that date; the polar cases in words.
    void moonLinesFollowTheSun_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("lines");
        // The same place and date as in the test above, now with a comma in the longitude too, so
        // the figures must agree.
        QTest::newRow("Moscow in spring") << "55,75"
                                          << "37,62" << QDate(2027, 4, 1)
                                          << QStringList{"Восход солнца в  6:02, азимут 80.9",
                                                         "Заход солнца в 19:07, азимут 279.5",
                                                         "Восход луны в 4:33",
                                                         "Заход луны в 12:23",
                                                         "Освещённость луны 29 %",
                                                         "Гражданские сумерки с 5:24 до 19:45"};
        // One line stands for both sunrise and sunset here, and its trailing space is part of the
        // expected text. Twilight still has a beginning and an end although the sun does not rise.
        QTest::newRow("Murmansk, polar night")
            << "68,97"
            << "33,08" << QDate(2027, 12, 21)
            << QStringList{"Солнце заходит весь день ", "Восход луны в 2:21", "Заход луны в 11:44",
                           "Освещённость луны 39 %", "Гражданские сумерки с 10:22 до 15:09"};
        // The sun again takes one line, but the moon keeps its two, each in words, and the
        // twilight line gives a reason in place of times.
        QTest::newRow("Murmansk, polar day")
            << "68,97"
            << "33,08" << QDate(2027, 6, 21)
            << QStringList{"Солнце восходит весь день ", "Луна в этот день не восходит",
                           "Луна в этот день не заходит", "Освещённость луны 95 %",
                           "Гражданские сумерки не наступают: полярный день"};
    }
    void moonLinesFollowTheSun()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(QDate, date);
        QFETCH(QStringList, lines);
        SunWindow sun;
        // The clock's date is years away from the typed ones, so a calculation that took the date
        // from it would fail. Noon is the time used above, which is why Moscow's 29 % still holds.
        sun.setClock([] { return QDateTime(QDate(2030, 1, 1), QTime(12, 0)); });
        type(sun, "EditB5", latitude);
        type(sun, "EditL5", longitude);
        type(sun, "EditH", QStringLiteral("3"));
        type(sun, "EditD", QString::number(date.day()));
        type(sun, "EditM", QString::number(date.month()));
        type(sun, "EditY", QString::number(date.year()));
        // The keyboard starts the calculation here, where the other tests click the mouse.
        button(sun, "ButtonCalc1")->setFocus();
        QTest::keyClick(button(sun, "ButtonCalc1"), Qt::Key_Space);
        const QStringList shown = listed(sun);
        // The heading is skipped because it only repeats the input. The blank closing row is still
        // required.
        QCOMPARE(shown.mid(1), lines + QStringList{QString()});
        // Every line of the calculation in sight, without scrolling.
        sun.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sun));
        auto *list = sun.findChild<QListWidget *>(QStringLiteral("ListBox"));
        // The last row's rectangle is in viewport coordinates. If its bottom lies within the
        // viewport's height, the rows above it fit as well.
        QVERIFY(list->viewport()->height() >=
                list->visualItemRect(list->item(list->count() - 1)).bottom());
    }

    void fieldThatIsNoNumber_data()
    {
        // The field is a byte array because the helpers take object names as plain C strings.
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty zone") << QByteArray("EditH") << "";
        // A number followed by a letter is refused as a whole, not read as 55.
        QTest::newRow("latitude with a letter") << QByteArray("EditB5") << "55N";
        // A comma is good in a latitude, but the day has to be a whole number.
        QTest::newRow("fractional day") << QByteArray("EditD") << "1,5";
    }

    // The error box, and nothing appended: not even the heading.
    void fieldThatIsNoNumber()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        SunWindow sun;
        typeMoscow(sun);
        // A good calculation comes first, so the list is not empty and the later comparison also
        // shows that an error leaves earlier results in place.
        QTest::mouseClick(button(sun, "ButtonCalc1"), Qt::LeftButton);
        const QStringList before = listed(sun);
        type(sun, field.constData(), text);
        // Set up after the good calculation and before the failing one, so the single error
        // counted belongs to the second click.
        Kovri::MessageRecorder messages;
        QTest::mouseClick(button(sun, "ButtonCalc1"), Qt::LeftButton);
        QCOMPARE(messages.errors().size(), 1);
        QCOMPARE(listed(sun), before);
        // Performed by the program, the calculation throws the same error.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, sun.ButtonCalc1Click());
    }

    // The holidays page sets all six fields at once and reads them back.
    void fieldsAsAWhole()
    {
        SunWindow sun;
        Kovri::Calendar::SunFields f;
        // The signs, the comma and the leading zero of the zone are there to show that the texts
        // come back as given, not rewritten as numbers.
        f.latitude = QStringLiteral("-33,9");
        f.longitude = QStringLiteral("18,4");
        f.zone = QStringLiteral("+02");
        f.day = QStringLiteral("21");
        f.month = QStringLiteral("12");
        f.year = QStringLiteral("2027");
        sun.setFields(f);
        // Three of the fields are also checked in the widgets themselves. Otherwise setFields and
        // fields could agree with each other while the screen showed something else.
        QCOMPARE(edit(sun, "EditB5")->text(), f.latitude);
        QCOMPARE(edit(sun, "EditH")->text(), f.zone);
        QCOMPARE(edit(sun, "EditY")->text(), f.year);
        const Kovri::Calendar::SunFields back = sun.fields();
        QCOMPARE(back.latitude, f.latitude);
        QCOMPARE(back.longitude, f.longitude);
        QCOMPARE(back.zone, f.zone);
        QCOMPARE(back.day, f.day);
        QCOMPARE(back.month, f.month);
        QCOMPARE(back.year, f.year);
    }
};

// Widgets need a full application object, which this macro creates. The moc output is included
// below it because it refers to the class defined in this source.
QTEST_MAIN(TestSunWindow)
#include "tst_sunwindow.moc"
