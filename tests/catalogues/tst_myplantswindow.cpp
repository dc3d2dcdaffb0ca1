// "Мои растения": what is due today, overdue (red) and next; "Полито" on a
// chosen day; a plant added from the catalogue with the intervals of its
// care texts; the dialog's close keeping what was typed; a species the
// catalogue lost.

#include "tests/data/fixtures.h"
#include "tests/support/carefolders.h"
#include "tests/support/carewindows.h"
#include "tests/support/keys.h"

#include "catalogues/care/plantrecords.h"
#include "catalogues/myplantswindow.h"
#include "data/datamodules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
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

class TestMyPlantsWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_folder;
    std::unique_ptr<HouseplantsModule> m_module;
    int m_case = 0;

    Connection &db() { return *m_module->mainConnection(); }

    qint64 plant(const QString &name, const SeasonDays &watering, const SeasonDays &feeding = {})
    {
        MyPlant p;
        p.species = 1;
        p.speciesName = QStringLiteral("Фикус Бенджамина");
        p.name = name;
        p.added = day("2026-11-01");
        p.watering = watering;
        p.feeding = feeding;
        return addMyPlant(db(), p);
    }

    // The window over the test's file, counting from `today`; `runDialog`
    // stands in for the user at the plant dialog.
    std::unique_ptr<MyPlantsWindow> window(std::function<void(QDialog *)> runDialog = {})
    {
        ModalRuns modal;
        modal.runDialog = std::move(runDialog);
        modal.chooseFile = [](QWidget *, const QString &) { return QString(); };
        auto w = std::make_unique<MyPlantsWindow>(m_module.get(), modal);
        TestCare::showCountingFrom(w.get(), today);
        return w;
    }

    int rowOf(MyPlantsWindow &w, const QString &name)
    {
        for (int r = 0; r < w.PlantList->rowCount(); ++r)
            if (w.PlantList->item(r, 0)->text() == name)
                return r;
        return -1;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // A fresh file for every case, so that each starts with its own plants.
    void init()
    {
        m_module.reset();
        m_folder = TestCare::moduleFolder(m_dir, QString::number(++m_case));
        Fixture::make(
            Schema::Database::Flora, m_folder + QLatin1String(HouseplantsModule::fileName),
            Fixture::aquaPassword,
            {"insert into flora (flora, rus, lat, Poliv, poch) values "
             "(1, 'Фикус Бенджамина', 'Ficus benjamina', 'Летом раз в неделю, зимой раз в две "
             "недели.', 'С марта по сентябрь раз в две недели. Зимой не подкармливают.'), "
             "(2, 'Эхеверия изящная', 'Echeveria elegans', 'Летом примерно раз в 7–10 дней, "
             "зимой в прохладе — раз в 3–4 недели.', 'С апреля по август раз в месяц.')",
             "insert into pic (kod, flora, naz) values (7, 1, 'Кинки')"});
        m_module = std::make_unique<HouseplantsModule>();
        m_module->setPassword(Fixture::aquaPassword);
        m_module->open(m_folder);
    }

    // Overdue first and in red, due today next, then what comes later; a
    // plant without a schedule says so.
    void dueOverdueAndNext()
    {
        const qint64 late = plant(QStringLiteral("У окна"), {7, 14});
        const qint64 now = plant(QStringLiteral("В спальне"), {7, 14});
        const qint64 later = plant(QStringLiteral("На кухне"), {7, 14});
        plant(QStringLiteral("Без ухода"), {});
        recordCare(db(), late, Work::Watering, day("2026-12-15"));
        recordCare(db(), now, Work::Watering, day("2026-12-19"));
        recordCare(db(), later, Work::Watering, day("2026-12-30"));
        const auto w = window();
        QCOMPARE(w->PlantList->rowCount(), 4);
        QCOMPARE(w->PlantList->item(0, 0)->text(), QStringLiteral("У окна"));
        QCOMPARE(w->PlantList->item(0, 3)->text(), QStringLiteral("просрочено на 4 дня"));
        QCOMPARE(w->PlantList->item(0, 3)->foreground().color(), QColor(200, 0, 0));
        QCOMPARE(w->PlantList->item(1, 0)->text(), QStringLiteral("В спальне"));
        QCOMPARE(w->PlantList->item(1, 3)->text(), QStringLiteral("сегодня"));
        QVERIFY(w->PlantList->item(1, 3)->font().bold());
        QVERIFY(w->PlantList->item(1, 3)->foreground().color() != QColor(200, 0, 0));
        QCOMPARE(w->PlantList->item(2, 3)->text(), QStringLiteral("через 11 дней (13.01)"));
        QCOMPARE(w->PlantList->item(3, 3)->text(), QStringLiteral("—"));
        QCOMPARE(w->SummaryLabel->text(), QStringLiteral("Сегодня: 1; просрочено: 1."));
    }

    // The day beside "Полито" is typed as a date; the care counts from it
    // and the history shows it.
    void wateredOnAChosenDay()
    {
        plant(QStringLiteral("У окна"), {7, 14});
        const auto w = window();
        QCOMPARE(w->PlantList->item(0, 3)->text(), QStringLiteral("просрочено на 62 дня"));
        // Tabbed into, the edit selects its day; each full part moves on.
        w->CareDateEdit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w->CareDateEdit, QStringLiteral("29122026"));
        QCOMPARE(w->CareDateEdit->date(), day("2026-12-29"));
        pressEnter(w->WateredButton);
        QCOMPARE(w->PlantList->item(0, 3)->text(), QStringLiteral("через 10 дней (12.01)"));
        QCOMPARE(w->HistoryList->count(), 1);
        QCOMPARE(w->HistoryList->item(0)->text(), QStringLiteral("29.12.2026 — полито"));
        // Today, as the day edit starts.
        w->close();
        const auto again = window();
        QCOMPARE(again->CareDateEdit->date(), today);
        pressEnter(again->FedButton);
        pressEnter(again->WateredButton);
        QCOMPARE(again->PlantList->item(0, 3)->text(), QStringLiteral("через 14 дней (16.01)"));
        QCOMPARE(again->HistoryList->count(), 3);
        QCOMPARE(again->HistoryList->item(2)->text(), QStringLiteral("29.12.2026 — полито"));
        QCOMPARE(careHistory(db(), readMyPlants(db())[0].id).size(), 3);
    }

    // A plant added from the catalogue: choosing the species fills in the
    // intervals its care texts give; the name is typed; Enter saves.
    void addedFromTheCatalogue()
    {
        bool ran = false;
        const auto w = window([&ran](QDialog *d) {
            ran = true;
            auto *dialog = static_cast<MyPlantDialog *>(d);
            dialog->show();
            dialog->SpeciesBox->setFocus();
            // The species by its first letter, as a closed list takes keys.
            TestKeys::typeKeys(dialog->SpeciesBox, QStringLiteral("Э"));
            QCOMPARE(dialog->SpeciesBox->currentText(), QStringLiteral("Эхеверия изящная"));
            QCOMPARE(dialog->WaterSummerBox->value(), 7);
            QCOMPARE(dialog->WaterWinterBox->value(), 21);
            QCOMPARE(dialog->FeedSummerBox->value(), 30);
            QCOMPARE(dialog->FeedWinterBox->value(), 0);
            TestKeys::typeInto(dialog->NameEdit, QStringLiteral("Розочка"));
            TestKeys::typeInto(dialog->RoomEdit, QStringLiteral("Гостиная"));
            pressEnter(dialog->SaveButton);
            QVERIFY(!dialog->isVisible());
        });
        pressEnter(w->AddButton);
        QVERIFY(ran);
        QCOMPARE(w->PlantList->rowCount(), 1);
        QCOMPARE(w->PlantList->item(0, 0)->text(), QStringLiteral("Розочка"));
        QCOMPARE(w->PlantList->item(0, 1)->text(), QStringLiteral("Эхеверия изящная"));
        QCOMPARE(w->PlantList->item(0, 2)->text(), QStringLiteral("Гостиная"));
        // On the list from today, never watered: due today.
        QCOMPARE(w->PlantList->item(0, 3)->text(), QStringLiteral("сегодня"));
        const MyPlant stored = readMyPlants(db()).value(0);
        QCOMPARE(stored.watering, (SeasonDays{7, 21}));
        QCOMPARE(stored.feeding, (SeasonDays{30, std::nullopt}));
        QCOMPARE(stored.added, today);
    }

    // What was typed into the dialog is saved when the window manager
    // closes it; "Отмена" forgets it on purpose.
    void closingTheDialogKeepsWhatWasTyped_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("closed by the window manager") << false;
        QTest::newRow("cancelled") << true;
    }
    void closingTheDialogKeepsWhatWasTyped()
    {
        QFETCH(bool, cancel);
        const qint64 id = plant(QStringLiteral("У окна"), {7, 14});
        const auto w = window([cancel](QDialog *d) {
            auto *dialog = static_cast<MyPlantDialog *>(d);
            dialog->show();
            TestKeys::typeInto(dialog->RoomEdit, QStringLiteral("Балкон"));
            dialog->WaterSummerBox->setFocus();
            QTest::keyClick(dialog->WaterSummerBox, Qt::Key_Up);
            if (cancel)
                pressEnter(dialog->CancelButton);
            else
                dialog->close();
            QVERIFY(!dialog->isVisible());
        });
        pressEnter(w->EditButton);
        const MyPlant stored = readMyPlants(db()).value(0);
        QCOMPARE(stored.id, id);
        QCOMPARE(stored.room, cancel ? QString() : QStringLiteral("Балкон"));
        QCOMPARE(stored.watering.springSummer, std::optional<int>(cancel ? 7 : 8));
        QCOMPARE(w->PlantList->item(0, 2)->text(), stored.room);
    }

    // A species deleted from the catalogue: the plant stays with its name,
    // schedule and history, and says the catalogue no longer has it; its
    // dialog still shows the species and saves.
    void speciesDeletedFromTheCatalogue()
    {
        const qint64 id = plant(QString(), {7, 14});
        recordCare(db(), id, Work::Watering, day("2026-12-30"));
        db().exec(QStringLiteral("delete from flora where flora = 1"));
        bool ran = false;
        const auto w = window([&ran](QDialog *d) {
            ran = true;
            auto *dialog = static_cast<MyPlantDialog *>(d);
            dialog->show();
            QCOMPARE(dialog->SpeciesBox->currentText(),
                     QStringLiteral("Фикус Бенджамина (нет в справочнике)"));
            TestKeys::typeInto(dialog->NameEdit, QStringLiteral("Старый"));
            pressEnter(dialog->SaveButton);
        });
        QCOMPARE(w->PlantList->item(0, 0)->text(), QStringLiteral("Фикус Бенджамина"));
        QCOMPARE(w->PlantList->item(0, 1)->text(),
                 QStringLiteral("Фикус Бенджамина (нет в справочнике)"));
        QCOMPARE(w->PlantList->item(0, 3)->text(), QStringLiteral("через 11 дней (13.01)"));
        QCOMPARE(w->HistoryList->count(), 1);
        QVERIFY(w->ScheduleLabel->text().contains(QStringLiteral("больше нет в справочнике")));
        pressEnter(w->EditButton);
        QVERIFY(ran);
        QCOMPARE(w->PlantList->item(0, 0)->text(), QStringLiteral("Старый"));
        const MyPlant stored = readMyPlants(db()).value(0);
        QCOMPARE(stored.species, 1);
        QCOMPARE(stored.speciesName, QStringLiteral("Фикус Бенджамина"));
    }
};

QTEST_MAIN(TestMyPlantsWindow)
#include "tst_myplantswindow.moc"
