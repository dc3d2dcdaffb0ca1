// "Уход за аквариумом": the intervals typed and kept in the settings file,
// a water change recorded on a chosen day, overdue work in red, and the
// journal's water change counting as done.

#include "tests/data/fixtures.h"
#include "tests/support/carefolders.h"
#include "tests/support/carewindows.h"
#include "tests/support/keys.h"

#include "catalogues/care/tankupkeep.h"
#include "catalogues/planner/journalrecords.h"
#include "catalogues/tankupkeepwindow.h"
#include "data/datamodules.h"
#include "data/inifile.h"

#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;
using namespace Kovri::Care;

namespace {

using TestCare::day;
using TestKeys::pressEnter;

const QDate today = day("2027-01-02");

} // namespace

class TestTankUpkeepWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_folder;
    std::unique_ptr<AquariumModule> m_module;

    QString ini() const { return m_folder + QStringLiteral("ktch.ini"); }

    std::unique_ptr<TankUpkeepWindow> window()
    {
        auto w = std::make_unique<TankUpkeepWindow>(m_module.get(), ini());
        TestCare::showCountingFrom(w.get(), today);
        return w;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        m_folder = m_dir.path() + QLatin1Char('/');
        QDir(m_folder).mkdir(QStringLiteral("db"));
        Fixture::make(Schema::Database::Aquarium,
                      m_folder + QLatin1String(AquariumModule::fileName), Fixture::aquaPassword);
        QFile file(ini());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[global]\r\nontop=0\r\n");
        file.close();
        m_module = std::make_unique<AquariumModule>();
        m_module->setPassword(Fixture::aquaPassword);
        m_module->open(m_folder);
    }

    void upkeepRecordedAndDue()
    {
        Care::recordUpkeep(*m_module->mainConnection(), TankWork::FilterCleaning,
                           day("2026-11-20"));
        const auto w = window();
        // Nothing scheduled yet: nothing due.
        QCOMPARE(w->UpkeepList->item(0, 3)->text(), QStringLiteral("—"));
        QCOMPARE(w->UpkeepList->item(1, 2)->text(), QStringLiteral("20.11.2026"));

        // Every 7 days for the water, 30 for the filter, typed into the boxes.
        QSpinBox *water = w->findChild<QSpinBox *>(QStringLiteral("WaterChangeDaysBox"));
        QSpinBox *filter = w->findChild<QSpinBox *>(QStringLiteral("FilterDaysBox"));
        QVERIFY(water && filter);
        water->setFocus(Qt::TabFocusReason);
        QTest::keyClick(water, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(water, QStringLiteral("7"));
        filter->setFocus(Qt::TabFocusReason);
        QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(filter, QStringLiteral("30"));
        QCOMPARE(readTankSchedule(IniFile(ini())).waterChange, 7);
        QCOMPARE(readTankSchedule(IniFile(ini())).filterCleaning, 30);
        // Never changed: due today; the filter 43 days ago: overdue, red.
        QCOMPARE(w->UpkeepList->item(0, 3)->text(), QStringLiteral("сегодня"));
        QCOMPARE(w->UpkeepList->item(1, 3)->text(), QStringLiteral("просрочено на 13 дней"));
        QCOMPARE(w->UpkeepList->item(1, 3)->foreground().color(), QColor(200, 0, 0));

        // The water changed three days ago, the day typed beside the button.
        w->UpkeepDateEdit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w->UpkeepDateEdit, QStringLiteral("30122026"));
        pressEnter(w->WaterChangedButton);
        QCOMPARE(w->UpkeepList->item(0, 2)->text(), QStringLiteral("30.12.2026"));
        QCOMPARE(w->UpkeepList->item(0, 3)->text(), QStringLiteral("через 4 дня (06.01)"));

        // A later water change in the journal counts.
        Planner::JournalEntry change;
        change.when = QDateTime(day("2027-01-01"), QTime(18, 0));
        change.waterChange = 30;
        Planner::addJournalEntry(*m_module->mainConnection(), change);
        w->refresh();
        QCOMPARE(w->UpkeepList->item(0, 3)->text(), QStringLiteral("через 6 дней (08.01)"));
        QCOMPARE(w->UpkeepHistory->item(0)->text(),
                 QStringLiteral("01.01.2027 — подмена воды (журнал)"));

        // The work recorded here can be removed; the filter stays overdue.
        w->UpkeepHistory->setCurrentRow(1);
        pressEnter(w->RemoveUpkeepButton);
        QCOMPARE(w->UpkeepHistory->count(), 2);
        QCOMPARE(w->UpkeepList->item(1, 3)->text(), QStringLiteral("просрочено на 13 дней"));
    }
};

QTEST_MAIN(TestTankUpkeepWindow)
#include "tst_tankupkeepwindow.moc"
