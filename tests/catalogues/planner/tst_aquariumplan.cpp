/*
 * Tests kovri-aquarium at three levels. The argument parser is called directly; the built program
 * is run as a separate process and judged by its exit code and its two output streams; and the
 * record and list functions behind it are called on the demo database and on temporary ini files.
 * Exit code 0 stands for a good result, 1 for a conflict or a figure out of range, and 2 for a
 * request that could not be carried out. Since the expected texts name real demo fish and their
 * figures, a change to the demo data can break these tests.
 */
#include "catalogues/planner/cli/aquariumplan.h"
#include "catalogues/planner/cli/waterreport.h"
#include "catalogues/planner/plannerrecords.h"
#include "data/datamodules.h"
#include "data/dberror.h"
#include "data/inifile.h"

#include "tests/support/filerewrites.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;
using namespace Kovri::Planner;

// The terminal command kovri-aquarium on the demo program folder, and the
// records and saved list it shares with the planner window.
class TestAquariumPlan : public QObject
{
    Q_OBJECT

    const QString m_demo = QStringLiteral(KOVRI_PROGRAM_DIR) + QLatin1Char('/');

    struct Result
    {
        // Stays at -1 when the tool did not start or finish, which matches none of the codes
        // expected below, so such a run fails the comparison.
        int exitCode = -1;
        QString out, err;
    };

    Result runTool(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(KOVRI_AQUARIUM_TOOL), args);
        // Waits up to 30 seconds. On a timeout the QProcess is destroyed on return, which kills
        // the program.
        if (!p.waitForFinished(30000))
            return {};
        // Both streams are decoded as UTF-8, since the tool's Russian text is compared with the
        // literals here.
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void parsesArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        // "fish:name:count" or "plant:name" per item; or "error" for a refused line
        QTest::addColumn<QStringList>("items");
        QTest::newRow("a fish with a count")
            << QStringList{"--fish", "Неон голубой:10"} << QStringList{"fish:Неон голубой:10"};
        QTest::newRow("a fish without a count keeps one")
            << QStringList{"--fish", "Петушок"} << QStringList{"fish:Петушок:1"};
        // The name may hold colons itself: the split is at the last one, giving the name A:B and
        // the count 3.
        QTest::newRow("the count after the last colon")
            << QStringList{"--fish", "A:B:3"} << QStringList{"fish:A:B:3"};
        // Items keep the order of the command line, fish and plants mixed, and --folder adds no
        // item.
        QTest::newRow("fish and plants in order")
            << QStringList{"--plant", "Анубиас нана", "--fish", "Гуппи:6", "--folder", "/tmp"}
            << QStringList{"plant:Анубиас нана", "fish:Гуппи:6"};
        QTest::newRow("a count that is no number")
            << QStringList{"--fish", "Гуппи:x"} << QStringList{"error"};
        QTest::newRow("a count of 0") << QStringList{"--fish", "Гуппи:0"} << QStringList{"error"};
        QTest::newRow("a count too large")
            << QStringList{"--fish", "Гуппи:10000"} << QStringList{"error"};
        QTest::newRow("an empty name") << QStringList{"--fish", ":3"} << QStringList{"error"};
        QTest::newRow("a missing value") << QStringList{"--plant"} << QStringList{"error"};
        QTest::newRow("an unknown option") << QStringList{"--fishes", "A"} << QStringList{"error"};
        // The line is well formed, but without a fish or a plant it is refused.
        QTest::newRow("nothing to plan") << QStringList{"--folder", "/tmp"} << QStringList{"error"};
    }

    void parsesArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, items);
        PlanOptions o;
        // Starts as true so that the check below proves the parser clears it.
        bool help = true;
        const QString error =
            parsePlanArguments(QStringList{QStringLiteral("kovri-aquarium")} + args, &o, &help);
        QVERIFY(!help);
        // A refused line needs a message, whatever its wording; the items are not looked at. The
        // word cannot be taken for an item, as those begin with fish: or plant:.
        if (items == QStringList{QStringLiteral("error")}) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QCOMPARE(error, QString());
        QStringList got;
        for (const PlanOptions::Item &i : o.items)
            got << (i.fish ? QStringLiteral("fish:%1:%2").arg(i.name).arg(i.count)
                           : QStringLiteral("plant:") + i.name);
        QCOMPARE(got, items);
    }

    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expected"); // a line of standard output, or of standard error
        QTest::newRow("a good list")
            << QStringList{"--fish",  "Неон голубой:10", "--fish", "Коридорас панда:6",
                           "--plant", "Анубиас нана"}
            << 0 << "Конфликтов нет";
        // The Latin name is found in any letter case, and the answer gives the Russian name from
        // the database.
        QTest::newRow("a Latin name, letter case not minded")
            << QStringList{"--fish", "paracheirodon INNESI:10"} << 0 << "  Неон голубой — 10 шт.";
        // A third of 35 cm is about 11.7 cm, and the neon's 4 cm is below it.
        QTest::newRow("a small school and a predator")
            << QStringList{"--fish", "Неон голубой:3", "--fish", "Астронотус (оскар):1"} << 1
            << "  «Астронотус (оскар)» — хищник (35 см), «Неон голубой» (4 см) меньше трети "
               "его размера";
        // The two entries are joined before the check: 3 + 3 = 6, printed as one line.
        QTest::newRow("a fish named twice counts once, its numbers added")
            << QStringList{"--fish", "Неон голубой:3", "--fish", "Неон голубой:3"} << 0
            << "  Неон голубой — 6 шт.";
        QTest::newRow("soft and hard water")
            << QStringList{"--fish", "Дискус:6", "--fish", "Псевдотрофеус зебра:6"} << 1
            << "Конфликты:";
        QTest::newRow("a name not in the database")
            << QStringList{"--fish", "Рыба-кит:1"} << 2 << "kovri-aquarium: нет рыбы «Рыба-кит»";
        // Fish and plants are looked up apart, so a fish's name given to --plant is not found.
        QTest::newRow("a fish asked for as a plant")
            << QStringList{"--plant", "Неон голубой"} << 2
            << "kovri-aquarium: нет растения «Неон голубой»";
        QTest::newRow("bad arguments") << QStringList{"--fish", "Неон голубой:ten"} << 2
                                       << "kovri-aquarium: --fish: нужно НАЗВАНИЕ:ЧИСЛО";
    }

    void exitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, expected);
        const Result r = runTool(args + QStringList{QStringLiteral("--folder"), m_demo});
        QCOMPARE(r.exitCode, exitCode);
        // The expected line may be on either stream, so both are searched. The start of a line is
        // enough, which lets a row leave out the rest of a long message.
        const QStringList lines = (r.out + r.err).split(QLatin1Char('\n'));
        bool found = false;
        for (const QString &line : lines)
            found = found || line.startsWith(expected);
        QVERIFY2(found, qPrintable(r.out + r.err));
    }

    void goodListOnTheDemo()
    {
        const Result r = runTool({"--folder", m_demo, "--fish", "Неон голубой:10", "--fish",
                                  "Коридорас панда:6", "--plant", "Анубиас нана"});
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = r.out.split(QLatin1Char('\n'));
        // The ranges are what the species have in common. The neon alone takes water from 20 °C
        // and KH up to 8, as readsTheDemoRecords shows, but the others narrow this to 22 °C and 6.
        // Here contains() compares whole lines.
        QVERIFY2(lines.contains(QStringLiteral("  Температура: 22–26 °C")), qPrintable(r.out));
        QVERIFY(lines.contains(QStringLiteral("  pH: 6,0–7,0")));
        QVERIFY(lines.contains(QStringLiteral("  GH: 2–10 °dH")));
        QVERIFY(lines.contains(QStringLiteral("  KH: 1–6 °dH")));
        QVERIFY(
            lines.contains(QStringLiteral("Слои: заняты — средний, нижний; свободны — верхний")));
        // 10 × 4 cm + 6 × 5 cm of fish need more than the largest minimal volume, 50 l
        QVERIFY(lines.contains(QStringLiteral("Аквариум: не меньше 70 л")));
    }

    // A folder without a database gives exit code 2 and a message under the tool's name on
    // standard error.
    void noDatabase()
    {
        QTemporaryDir empty;
        const Result r = runTool({"--folder", empty.path(), "--fish", "Гуппи:6"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.startsWith(QStringLiteral("kovri-aquarium: ")), qPrintable(r.err));
    }

    void waterFigures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("out"); // standard output, line by line
        QTest::addColumn<QString>("err");     // the first line of standard error
        // 3 × 4 × 10^(7 − 6.8) is about 19.0. At 25 °C pKa is about 9.25, so at pH 6.8 roughly
        // 1/280 of the 0.5 mg/l is NH3, about 0.002.
        QTest::newRow("both figures safe, Russian commas")
            << QStringList{"--water", "--ph", "6,8", "--kh", "4", "--temp", "25", "--tan", "0,5"}
            << 0 << QStringList{"CO2 19,0 мг/л — норма для растений", "NH3 0,002 мг/л — безопасно"}
            << "";
        // A decimal point is accepted as well as a comma, while the output has commas. 3 × 12 ×
        // 10^(7 − 8) = 3.6; at pH 8 about 1/18.6 of the ammonia is NH3, or 0.054 mg/l.
        QTest::newRow("ammonia in hard water is one out of range")
            << QStringList{"--water", "--ph", "8.0", "--kh", "12", "--temp", "25", "--tan", "1"}
            << 1 << QStringList{"CO2 3,6 мг/л — мало для растений", "NH3 0,054 мг/л — опасно"}
            << "";
        // 3 × 3 × 10^(7 − 6) = 90. Without --temp and --tan there is no NH3 line, and that is no
        // error.
        QTest::newRow("too much CO2 alone") << QStringList{"--water", "--kh", "3", "--ph", "6"} << 1
                                            << QStringList{"CO2 90,0 мг/л — опасно для рыб"} << "";
        // Without --kh the CO2 line is left out in the same way.
        QTest::newRow("NH3 alone")
            << QStringList{"--water", "--ph", "7", "--temp", "25", "--tan", "2"} << 0
            << QStringList{"NH3 0,011 мг/л — безопасно"} << "";
        QTest::newRow("a pH typed as 68")
            << QStringList{"--water", "--ph", "68", "--kh", "4"} << 2 << QStringList{}
            << "kovri-aquarium: --ph: pH: от 3 до 11, а не 68";
        QTest::newRow("no pH") << QStringList{"--water", "--kh", "4"} << 2 << QStringList{}
                               << "kovri-aquarium: укажите pH (--ph)";
        // One of the pair without the other is refused as a whole: nothing is printed, although
        // the CO2 could be worked out from --ph and --kh.
        QTest::newRow("ammonia without a temperature")
            << QStringList{"--water", "--ph", "7", "--kh", "4", "--tan", "1"} << 2 << QStringList{}
            << "kovri-aquarium: для NH3 нужны и --temp, и --tan";
        QTest::newRow("a word for a number")
            << QStringList{"--water", "--ph", "семь", "--kh", "4"} << 2 << QStringList{}
            << "kovri-aquarium: --ph: pH: нужно число, а не «семь»";
        QTest::newRow("a value missing") << QStringList{"--water", "--ph"} << 2 << QStringList{}
                                         << "kovri-aquarium: нет значения после --ph";
        QTest::newRow("a planner option")
            << QStringList{"--water", "--fish", "Гуппи"} << 2 << QStringList{}
            << "kovri-aquarium: неизвестный параметр: --fish";
    }

    void waterFigures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QStringList, out);
        QFETCH(QString, err);
        // No --folder is given: the water figures come from the arguments alone.
        const Result r = runTool(args);
        QCOMPARE(r.exitCode, exitCode);
        QStringList lines = r.out.split(QLatin1Char('\n'));
        // Drops the empty piece that split() leaves after the last line break, so that a refused
        // line compares equal to an empty list.
        lines.removeAll(QString());
        QCOMPARE(lines, out);
        QCOMPARE(r.err.section(QLatin1Char('\n'), 0, 0), err);
    }

    void waterHelp()
    {
        // Help is given although the pH is missing, which without --help would be exit code 2.
        const Result r = runTool({"--water", "--help"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith(QStringLiteral("Использование: kovri-aquarium --water")));
        QVERIFY(r.out.contains(QStringLiteral("3 × KH × 10^(7 − pH)")));
        QVERIFY(r.out.contains(QStringLiteral("pKa = 0,09018 + 2729,92 / (273,15 + T)")));
    }

    void help()
    {
        const Result r = runTool({"--help"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith(QStringLiteral("Использование: kovri-aquarium")));
        // The help has to be in Russian throughout; each of these words would show an English text
        // left in it. The word found is the failure message.
        for (const char *english : {"Usage", "Tells", "default", "this text", "Exit status"})
            QVERIFY2(!r.out.contains(QLatin1String(english)), english);
    }

    void readsTheDemoRecords()
    {
        AquariumModule module;
        openAquariumDatabase(module, m_demo);
        QString latin;
        // The name is typed in small letters, which checks that case is ignored for Cyrillic too.
        // The record's own spelling comes back in name, and the Latin name through the last
        // argument.
        const std::optional<Species> neon =
            findSpecies(module.mainConnection(), true, QStringLiteral("неон голубой"), 10, &latin);
        QVERIFY(neon);
        QCOMPARE(latin, QStringLiteral("Paracheirodon innesi"));
        QCOMPARE(neon->name, QStringLiteral("Неон голубой"));
        QCOMPARE(neon->count, 10);
        QCOMPARE(neon->size, 4.0);
        QVERIFY(neon->schooling);
        QVERIFY(!neon->predator);
        QCOMPARE(neon->layers, int(Middle));
        QCOMPARE(neon->minVolume, 40);
        QCOMPARE(neon->water[size_t(Water::Temperature)].low, 20.0);
        QCOMPARE(neon->water[size_t(Water::Kh)].high, 8.0);
        const std::optional<Species> anubias =
            findSpecies(module.mainConnection(), false, QStringLiteral("Анубиас нана"), 5);
        QVERIFY(anubias);
        QVERIFY(!anubias->fish);
        // Asked for 5, but a plant's count is always 1.
        QCOMPARE(anubias->count, 1);
        QCOMPARE(anubias->water[size_t(Water::Kh)].low, 0.0);
        QCOMPARE(anubias->water[size_t(Water::Ph)].high, 7.5);
        // The flag picks the kind to search, so a plant is not found among the fish.
        QVERIFY(!findSpecies(module.mainConnection(), true, QStringLiteral("Анубиас нана"), 1));
    }

    void savedList()
    {
        QTemporaryDir dir;
        IniFile ini(dir.filePath(QStringLiteral("ktch.ini")));
        // No ini file exists yet: that reads as an empty list.
        QVERIFY(readList(ini).isEmpty());
        QVector<Entry> list;
        // addToList returns the entry's position in the list, whether it was added or already
        // there.
        QCOMPARE(addToList(list, {true, QStringLiteral("Paracheirodon innesi"), 10}), 0);
        QCOMPARE(addToList(list, {false, QStringLiteral("Anubias barteri"), 4}), 1);
        // The same fish in another letter case joins the first entry, 10 + 2 = 12, and keeps its
        // position. A plant added again stays at 1.
        QCOMPARE(addToList(list, {true, QStringLiteral("paracheirodon innesi"), 2}), 0);
        QCOMPARE(addToList(list, {false, QStringLiteral("Anubias barteri"), 1}), 1);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].count, 12);
        QCOMPARE(list[1].count, 1);
        QCOMPARE(addToList(list, {true, QStringLiteral("Corydoras panda"), 6}), 2);
        writeList(ini, list);
        // Read through a new IniFile, so the comparison is with the file and not with what ini
        // holds in memory.
        QCOMPARE(readList(IniFile(ini.fileName())), list);
        // Each entry is one numbered line, z1 onwards, holding kind, count and Latin name.
        QCOMPARE(ini.readString(QStringLiteral("akvarium"), QStringLiteral("z1")),
                 QStringLiteral("ryba:12:Paracheirodon innesi"));
        // A shorter list leaves nothing of the longer one behind.
        list.removeAt(0);
        writeList(ini, list);
        QCOMPARE(readList(ini), list);
        QCOMPARE(ini.readString(QStringLiteral("akvarium"), QStringLiteral("z3")), QString());
        // Lines that do not read are left out; the others stay.
        ini.writeString(QStringLiteral("akvarium"), QStringLiteral("z1"),
                        QStringLiteral("kit:1:X"));
        // The list had two entries. An unknown kind in z1 costs that line alone, and z2 is still
        // read. A negative count below is treated the same way.
        QCOMPARE(readList(ini).size(), 1);
        ini.writeString(QStringLiteral("akvarium"), QStringLiteral("z1"),
                        QStringLiteral("ryba:-3:X"));
        QCOMPARE(readList(ini).size(), 1);
    }

    // The list goes to the file in one rewrite, and a write refused part-way
    // (here a name with a line break) leaves the saved list as it was
    // rather than the new first lines over the old count.
    void savedListWrittenWhole()
    {
        QTemporaryDir dir;
        IniFile ini(dir.filePath(QStringLiteral("ktch.ini")));
        const QVector<Entry> old{{true, QStringLiteral("Corydoras panda"), 6}};
        writeList(ini, old);
        // The bad name is last, so two good entries come before the refusal; placed first, it
        // would not show what happens part-way.
        const QVector<Entry> longer{{true, QStringLiteral("Paracheirodon innesi"), 10},
                                    {false, QStringLiteral("Anubias barteri"), 1},
                                    {true, QStringLiteral("Danio\nrerio"), 5}};
        // Started after the first writeList, so that write is not counted.
        FileRewrites seen(ini.fileName());
        QVERIFY(seen.isValid());
        QVERIFY_THROWS_EXCEPTION(IniWriteError, writeList(ini, longer));
        QCOMPARE(seen.count(), 0);
        QCOMPARE(readList(IniFile(ini.fileName())), old);

        // The same list without the bad entry must go through, and on the same IniFile that
        // refused before.
        const QVector<Entry> two = longer.mid(0, 2);
        writeList(ini, two);
        QCOMPARE(seen.count(), 1);
        QCOMPARE(readList(IniFile(ini.fileName())), two);
    }
};

QTEST_GUILESS_MAIN(TestAquariumPlan)
#include "tst_aquariumplan.moc"
