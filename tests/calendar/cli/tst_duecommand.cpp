// kovri-calendar --due: what is due or overdue and the birthdays ahead, one
// line each, exit 0 with something due and 1 with nothing.

#include "catalogues/care/plantrecords.h"
#include "catalogues/care/tankupkeep.h"
#include "data/datamodules.h"
#include "tests/calendar/calendarfixture.h"
#include "tests/data/fixtures.h"
#include "tests/support/carefolders.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;
using namespace Kovri::Care;

namespace {

using TestCare::day;

struct Run
{
    // Stays -1 when the tool fails to start or to finish in time, apart from the 0, 1 and 2 the
    // tests expect.
    int code = -1;
    QStringList out;
    QString err;
};

// The date is pinned to 2 January 2027, so the counted days do not depend on the clock; extra goes
// after the fixed arguments.
Run due(const QString &folder, const QStringList &extra = {})
{
    QProcess p;
    p.start(QStringLiteral(KOVRI_CALENDAR_TOOL),
            QStringList{"--folder", folder, "--due", "--date", "2027-01-02"} + extra);
    Run r;
    if (!p.waitForFinished(10000))
        return r;
    r.code = p.exitCode();
    // Skipping empty parts keeps a final newline from adding an empty entry, so the size of out is
    // the number of lines with text.
    r.out =
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The file name is appended as is, so folder must end with a separator.
void writeIni(const QString &folder, const QByteArray &text)
{
    QFile f(folder + QStringLiteral("ktch.ini"));
    f.open(QIODevice::WriteOnly);
    f.write(text);
}

} // namespace

class TestDueCommand : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The tests share one temporary directory, so each passes its own name to keep its files
    // apart.
    QString folder(const QString &name) { return TestCare::moduleFolder(m_dir, name); }

private slots:
    // Two plants due (one overdue), one later, the tank's water change
    // overdue, and a birthday two days ahead.
    void printsWhatIsDue()
    {
        const QString f = folder(QStringLiteral("full"));
        // The passwords must be those the databases below are made with. The 7 in podmena makes
        // the water change of 24 December due on the 31st, two days before the pinned date.
        writeIni(f, "[base]\r\nflora=" + Fixture::aquaPassword.toLatin1() + "\r\nall=" +
                        Fixture::aquaPassword.toLatin1() + "\r\n[akvarium]\r\npodmena=7\r\n");
        makeCalendarDatabase(f, QStringLiteral("('1947-01-04', 'Бабушка', 0), "
                                               "('1900-01-07', 'Рождество', 5)"));
        const QString flora =
            Fixture::make(Schema::Database::Flora, f + QLatin1String(HouseplantsModule::fileName),
                          Fixture::aquaPassword);
        const QString all =
            Fixture::make(Schema::Database::Aquarium, f + QLatin1String(AquariumModule::fileName),
                          Fixture::aquaPassword);
        {
            // The expected lines follow from the second watering interval, 14 days: 19 December
            // gives 2 January (today), 10 December gives the 24th (9 days overdue), and 30
            // December gives 13 January, which is not printed. The inner block ends the lives of
            // both handles before the tool opens the same files.
            const auto c = Fixture::open(flora, Fixture::aquaPassword);
            for (const auto &[name, last] :
                 {std::pair{"Фикус", "2026-12-19"}, std::pair{"Пальма", "2026-12-10"},
                  std::pair{"Алоэ", "2026-12-30"}}) {
                MyPlant p;
                p.name = QString::fromUtf8(name);
                p.added = day("2026-10-01");
                p.watering = {7, 14};
                recordCare(*c, addMyPlant(*c, p), Work::Watering, day(last));
            }
            const auto a = Fixture::open(all, Fixture::aquaPassword);
            recordUpkeep(*a, TankWork::WaterChange, day("2026-12-24"));
        }
        const Run r = due(f);
        QCOMPARE(r.code, 0);
        // Plants come first, the most overdue leading, then the tank, then the birthdays. The
        // record with code 5 on 7 January must not appear.
        QCOMPARE(r.out, (QStringList{QStringLiteral("Полить «Пальма»: просрочено на 9 дней"),
                                     QStringLiteral("Полить «Фикус»: сегодня"),
                                     QStringLiteral("Подмена воды: просрочено на 2 дня"),
                                     QStringLiteral("04.01: Бабушка (80 годовщина)")}));
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        // One day ahead leaves the birthday out.
        QCOMPARE(due(f, {"--days", "1"}).out.size(), 3);
    }

    // Nothing due: no lines, exit 1; a folder of an older version (no
    // plants' tables) is no error.
    void nothingDue()
    {
        const QString f = folder(QStringLiteral("empty"));
        writeIni(f, "[base]\r\nflora=" + Fixture::aquaPassword.toLatin1() + "\r\n");
        makeCalendarDatabase(f, QStringLiteral("('1900-01-07', 'Рождество', 5)"));
        // The plants' database exists here but in an older layout, and the ini has no key for the
        // aquarium.
        Fixture::older(Schema::Database::Flora, f + QLatin1String(HouseplantsModule::fileName),
                       Fixture::aquaPassword);
        const Run r = due(f);
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    }

    // Starts the tool directly because due() puts --due into every call. Wrong usage gives 2,
    // distinct from the 1 of an empty list.
    void daysWithoutDue()
    {
        const QString f = folder(QStringLiteral("args"));
        writeIni(f, "[global]\r\n");
        QProcess p;
        p.start(QStringLiteral(KOVRI_CALENDAR_TOOL), {"--folder", f, "--days", "3"});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("--due")));
    }
};

QTEST_GUILESS_MAIN(TestDueCommand)
#include "tst_duecommand.moc"
