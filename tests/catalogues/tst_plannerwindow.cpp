// "Мой аквариум": the list the fish and plant pages add to, the planner
// window over it, the filter "подходит к моему аквариуму" and the list kept
// in the settings file.

#include "tests/data/fixtures.h"

#include "catalogues/aquariumpages.h"
#include "catalogues/myaquarium.h"
#include "catalogues/plannerwindow.h"
#include "controls/datasetgrid.h"
#include "data/datamodules.h"
#include "data/inifile.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;

namespace {

// Ranges: hardness, pH, temperature, KH; size, schooling, predator, layer, volume.
void makeAquarium(const QString &file)
{
    // The expected texts of the cases are worked out from these rows, so a changed number changes
    // them too. The neon and the corydoras agree on water, the oscar is a predator large enough to
    // threaten both, and the zebra's pH and KH lie above the neon's. The last fish has zeros
    // throughout, which count as unknown.
    Fixture::make(
        Schema::Database::Aquarium, file, Fixture::aquaPassword,
        {"insert into a (Naz, Rus, GHSodm, GHSod, PHSodm, PHSod, Tsodm, Tsod, KHSodm, KHSod, "
         "Razmer, stay, hish, sloy, V, Data) values "
         "('Paracheirodon innesi', 'Неон', 1, 10, 5.0, 7.0, 20, 26, 1, 4, '4 см', 1, 0, "
         "'средний', 40, '2020-01-01'), "
         "('Corydoras panda', 'Коридорас', 2, 12, 6.0, 7.5, 22, 26, 1, 6, '5 см', 1, 0, "
         "'нижний', 50, '2020-01-01'), "
         "('Astronotus ocellatus', 'Оскар', 5, 20, 6.0, 8.0, 22, 28, 3, 12, '35 см', 0, 1, "
         "'средний и нижний', 400, '2020-01-01'), "
         "('Pseudotropheus zebra', 'Зебра', 10, 20, 7.5, 8.5, 24, 28, 8, 15, '12 см', 0, 0, "
         "'нижний', 200, '2020-01-01'), "
         "('Ignotus ignotus', 'Неизвестная', 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, "
         "'2020-01-01')",
         "insert into rast (Naz, Rus, GHSodm, GHSod, PHSodm, PHSod, Tsodm, Tsod, data) values "
         "('Anubias nana', 'Анубиас', 2, 15, 6.0, 7.5, 22, 28, '2020-01-01'), "
         "('Cryptocoryne durum', 'Криптокорина', 10, 20, 7.8, 8.5, 22, 28, '2020-01-01')"});
}

// Gives the rows the dataset offers at the moment, in its own order: with a filter on, only those
// that pass it.
QStringList rowsOf(const Dataset *d)
{
    QStringList names;
    for (int i = 0; i < d->recordCount(); ++i)
        names << d->valueAt(i, QStringLiteral("Rus")).toString();
    return names;
}

// The whole list is returned, so comparing it also catches a conflict that should not be there.
QStringList itemsOf(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

// Works on one module, one tank list and two catalogue pages, made once and shared by all cases.
// Fish are added through a page's own menu action or straight into the list, and the planner
// window is then compared with the list, with the settings file and with the filtered pages. Only
// the list is emptied between cases, so filters and typed tank sizes have to be undone by the case
// that set them.
class TestPlannerWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_folder;
    QString m_ini;
    std::unique_ptr<AquariumModule> m_module;
    std::unique_ptr<MyAquarium> m_tank;
    // Declared last so that they are destroyed first: the pages hold the module, and their host
    // functions reach back into this object for the list.
    std::unique_ptr<AquariumListPage> m_fish, m_plants;
    // Counts the requests to open the planner, since the test's host opens no window.
    int m_plannerOpened = 0;

    // Runs the action straight from the page's popup menu, looked up by its object name, without
    // showing the menu.
    void trigger(AquariumListPage *page, const char *action)
    {
        QAction *a = page->Popup->findChild<QAction *>(QLatin1String(action));
        QVERIFY2(a, action);
        a->trigger();
    }

    // The page adds the module's current record, so the fish has to be located first. The count is
    // the page's choice: 6 for the schooling neon, 1 for the oscar.
    void addFish(const QString &latin)
    {
        QVERIFY(m_module->a->locate(QStringLiteral("Naz"), latin));
        trigger(m_fish.get(), "AddToTank");
    }

    void clearList()
    {
        while (!m_tank->entries().isEmpty())
            m_tank->remove(0);
    }

private slots:
    void initTestCase()
    {
        m_folder = m_dir.path() + QLatin1Char('/');
        QDir(m_folder).mkdir(QStringLiteral("db"));
        makeAquarium(m_folder + QLatin1String(AquariumModule::fileName));
        m_ini = m_folder + QStringLiteral("ktch.ini");
        QFile ini(m_ini);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // A setting that is not the list's own: addsFromThePages checks that it survives when the
        // list is written into the same file.
        ini.write("[global]\r\nontop=0\r\n");
        ini.close();
        m_module = std::make_unique<AquariumModule>();
        m_module->setPassword(Fixture::aquaPassword);
        m_module->open(m_folder);
        m_tank = std::make_unique<MyAquarium>(m_module.get(), m_ini);
        PageHost host;
        // The pages get the list through a function and not as a pointer, and the function reads
        // m_tank each time it is called.
        host.myAquarium = [this] { return m_tank.get(); };
        host.openPlanner = [this] { ++m_plannerOpened; };
        m_fish = std::make_unique<AquariumListPage>(AquariumListPage::Fish, m_module.get(), host);
        m_plants =
            std::make_unique<AquariumListPage>(AquariumListPage::Plants, m_module.get(), host);
        // The plant list of the module shows only plants with a change stamp.
        QCOMPARE(m_module->rast->recordCount(), 2);
    }

    // Runs before each case, so line numbers in a case count from an empty list.
    void init() { clearList(); }

    void addsFromThePages()
    {
        // A schooling fish comes as the smallest school; added again, one more.
        addFish(QStringLiteral("Paracheirodon innesi"));
        QCOMPARE(m_tank->entries().size(), 1);
        QCOMPARE(m_tank->entries()[0].count, 6);
        addFish(QStringLiteral("Paracheirodon innesi"));
        // The second adding raises the count on the same line, 6 + 1 = 7, and makes no new line.
        QCOMPARE(m_tank->entries()[0].count, 7);
        addFish(QStringLiteral("Astronotus ocellatus"));
        QCOMPARE(m_tank->entries()[1].count, 1);
        QVERIFY(m_module->rast->locate(QStringLiteral("Naz"), QStringLiteral("Anubias nana")));
        trigger(m_plants.get(), "AddToTank");
        trigger(m_plants.get(), "AddToTank");
        // The plant was added twice but has one line, and its count stays at 1, unlike the neon's.
        QCOMPARE(m_tank->entries().size(), 3);
        QCOMPARE(m_tank->entries()[2], (Planner::Entry{false, QStringLiteral("Anubias nana"), 1}));
        // Written at once, in a section of its own.
        const IniFile ini(m_ini);
        // "kolvo" holds the number of lines, and the lines are numbered from z1. Each is kind,
        // count and Latin name with colons between, so the neon's raised count of 7 is already in
        // the file.
        QCOMPARE(ini.readString(QStringLiteral("akvarium"), QStringLiteral("kolvo")),
                 QStringLiteral("3"));
        QCOMPARE(ini.readString(QStringLiteral("akvarium"), QStringLiteral("z1")),
                 QStringLiteral("ryba:7:Paracheirodon innesi"));
        QCOMPARE(ini.readString(QStringLiteral("global"), QStringLiteral("ontop")),
                 QStringLiteral("0"));
        trigger(m_fish.get(), "OpenPlanner");
        QCOMPARE(m_plannerOpened, 1);
    }

    void survivesARestart()
    {
        addFish(QStringLiteral("Paracheirodon innesi"));
        addFish(QStringLiteral("Corydoras panda"));
        // A second list over the same file stands for the next start of the program. Nothing is
        // saved by hand first, so it can only find what each change wrote at once.
        MyAquarium again(m_module.get(), m_ini);
        QCOMPARE(again.entries(), m_tank->entries());
        // Two schooling fish at 6 each.
        QCOMPARE(again.plan().fishKept, 12);
    }

    void showsThePlan()
    {
        addFish(QStringLiteral("Paracheirodon innesi"));
        addFish(QStringLiteral("Astronotus ocellatus"));
        // The first argument is true for a fish and false for a plant.
        m_tank->add(false, QStringLiteral("Anubias nana"), 1);
        PlannerWindow w(m_tank.get());
        w.show();
        QCOMPARE(w.PlannerList->rowCount(), 3);
        QCOMPARE(w.PlannerList->item(0, 0)->text(), QStringLiteral("Неон"));
        QCOMPARE(w.PlannerList->item(2, 1)->text(), QStringLiteral("растение"));
        // Each range runs from the highest lower limit to the lowest upper one. For temperature,
        // 20–26, 22–28 and 22–28 give 22–26. For hardness, 1–10, 5–20 and 2–15 give 5–10. The
        // plant has no KH, so that range comes from the two fish alone: 1–4 and 3–12 give 3–4.
        QCOMPARE(w.RangeLabels[0]->text(), QStringLiteral("22–26 °C"));
        QCOMPARE(w.RangeLabels[1]->text(), QStringLiteral("6,0–7,0"));
        QCOMPARE(w.RangeLabels[2]->text(), QStringLiteral("5–10 °dH"));
        QCOMPARE(w.RangeLabels[3]->text(), QStringLiteral("3–4 °dH"));
        QVERIFY(!w.RangeBars[0]->isBroken());
        QCOMPARE(w.LayersLabel->text(),
                 QStringLiteral("Заняты: средний, нижний\nСвободны: верхний"));
        // The largest demand wins: the oscar's own 400 l is more than the 59 cm of fish, 6 × 4 +
        // 35. The plant is not counted among the 7.
        QCOMPARE(w.TankLabel->text(), QStringLiteral("Нужен аквариум не меньше 400 л (рыбок: 7)"));
        // A third of 35 cm is about 11,7 cm, and the neon's 4 cm lies below it.
        QCOMPARE(itemsOf(w.ConflictList),
                 QStringList{QStringLiteral("«Оскар» — хищник (35 см), «Неон» (4 см) меньше "
                                            "трети его размера")});
        QCOMPARE(w.ConflictList->item(0)->foreground().color(), QColor(200, 0, 0));
        // The lines in conflict are red, with the reasons as their hint.
        QCOMPARE(w.PlannerList->item(0, 0)->foreground().color(), QColor(200, 0, 0));
        QVERIFY(w.PlannerList->item(1, 0)->toolTip().contains(QStringLiteral("хищник")));
        // The plant has no part in the conflict, so its line has no hint.
        QCOMPARE(w.PlannerList->item(2, 0)->toolTip(), QString());
        // No calculator was connected to this window, so its line stays hidden.
        QVERIFY(w.CalculatorLabel->isHidden());
        // The window follows the list wherever it changes.
        m_tank->remove(1);
        QCOMPARE(w.PlannerList->rowCount(), 2);
        QCOMPARE(itemsOf(w.ConflictList), QStringList{QStringLiteral("Конфликтов нет")});
        // Six neons make 24 cm, less than the 40 l the species asks for by itself, so 40 l stands.
        QCOMPARE(w.TankLabel->text(), QStringLiteral("Нужен аквариум не меньше 40 л (рыбок: 6)"));
    }

    void emptyList()
    {
        PlannerWindow w(m_tank.get());
        w.show();
        QCOMPARE(w.PlannerList->rowCount(), 0);
        QCOMPARE(itemsOf(w.ConflictList), QStringList{QStringLiteral("Список пуст")});
        QCOMPARE(w.TankLabel->text(), QStringLiteral("Рыбок в списке нет"));
        QCOMPARE(w.RangeLabels[0]->text(), QStringLiteral("не задано"));
        // With no line to remove, the button is off.
        QVERIFY(!w.RemoveButton->isEnabled());
        // "Справка" and F1 ask for the planner's help page.
        QSignalSpy help(&w, &PlannerWindow::helpRequested);
        QTest::mouseClick(w.HelpButton, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A shortcut works only in the active window, so the window is shown and activated before
        // F1 is pressed.
        w.activateWindow();
        QTest::keyClick(&w, Qt::Key_F1);
        // One request from the button and one from the key.
        QCOMPARE(help.count(), 2);
    }

    void countsTypedKeyByKey()
    {
        addFish(QStringLiteral("Paracheirodon innesi"));
        PlannerWindow w(m_tank.get());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Each line has its own spin box, named "Count" and the row number.
        auto *count = w.findChild<QSpinBox *>(QStringLiteral("Count0"));
        QVERIFY(count);
        count->setFocus();
        // Selects the old number so that the new digits replace it and do not join it.
        QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(count, QStringLiteral("12"));
        QCOMPARE(m_tank->entries()[0].count, 6); // not yet: the number is still being typed
        QTest::keyClick(count, Qt::Key_Return);
        QCOMPARE(m_tank->entries()[0].count, 12);
        QCOMPARE(count->value(), 12);
        // The box must be the same object as before. If a changed count rebuilt the row, the user
        // would lose the focus after each number, and the pointer used below would no longer be
        // valid.
        QCOMPARE(w.findChild<QSpinBox *>(QStringLiteral("Count0")), count);
        QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(count, QStringLiteral("3"));
        QTest::keyClick(count, Qt::Key_Return);
        QCOMPARE(m_tank->entries()[0].count, 3);
        QCOMPARE(
            itemsOf(w.ConflictList),
            QStringList{QStringLiteral("«Неон» — стайная рыба: в списке 3, нужно не меньше 6")});
        QTest::keyClick(count, Qt::Key_Up);
        QTest::keyClick(count, Qt::Key_Up);
        QTest::keyClick(count, Qt::Key_Up);
        // Arrow steps reach the list at once, without Return: three of them take 3 to 6, the
        // smallest school, and the conflict goes.
        QCOMPARE(m_tank->entries()[0].count, 6);
        QCOMPARE(itemsOf(w.ConflictList), QStringList{QStringLiteral("Конфликтов нет")});
    }

    void removesLines()
    {
        addFish(QStringLiteral("Paracheirodon innesi"));
        addFish(QStringLiteral("Astronotus ocellatus"));
        addFish(QStringLiteral("Corydoras panda"));
        PlannerWindow w(m_tank.get());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Row 1 is the oscar, the only predator, so removing it also clears the conflict list.
        w.PlannerList->setCurrentCell(1, 0);
        QTest::mouseClick(w.RemoveButton, Qt::LeftButton);
        QCOMPARE(m_tank->entries().size(), 2);
        QCOMPARE(m_tank->entries()[1].latin, QStringLiteral("Corydoras panda"));
        QCOMPARE(itemsOf(w.ConflictList), QStringList{QStringLiteral("Конфликтов нет")});
        // The Delete key on the list does the same.
        w.PlannerList->setFocus();
        // Row 0 is the neon. Once it is gone the corydoras moves up to row 0, as checked below.
        w.PlannerList->setCurrentCell(0, 0);
        QTest::keyClick(w.PlannerList, Qt::Key_Delete);
        QCOMPARE(m_tank->entries().size(), 1);
        QCOMPARE(w.PlannerList->item(0, 0)->text(), QStringLiteral("Коридорас"));
    }

    void disjointWaterInRed()
    {
        addFish(QStringLiteral("Paracheirodon innesi"));
        addFish(QStringLiteral("Pseudotropheus zebra"));
        PlannerWindow w(m_tank.get());
        w.show();
        // Temperatures of 20–26 and 24–28 still share 24–26.
        QVERIFY(!w.RangeBars[0]->isBroken());
        QVERIFY(w.RangeBars[1]->isBroken());
        QVERIFY(!w.RangeBars[2]->isBroken()); // GH 1–10 and 10–20 meet at 10
        // KH 1–4 and 8–15 have nothing in common.
        QVERIFY(w.RangeBars[3]->isBroken());
        // The text names the two fish that set the limits: the one with the highest lower limit
        // and the one with the lowest upper limit.
        QCOMPARE(w.RangeLabels[1]->text(),
                 QStringLiteral("не пересекаются («Зебра» от 7,5, «Неон» до 7,0)"));
        const QStringList conflicts = itemsOf(w.ConflictList);
        // Looks for this one line and does not compare the whole list, because KH is broken as
        // well.
        QVERIFY2(conflicts.contains(QStringLiteral("pH: у «Зебра» от 7,5, у «Неон» до 7,0 — "
                                                   "диапазоны не пересекаются")),
                 qPrintable(conflicts.join('\n')));
    }

    void recordNoLongerThere()
    {
        m_tank->add(true, QStringLiteral("Paracheirodon innesi"), 6);
        // Added straight to the list, since addFish could not locate a name the catalogue lacks.
        m_tank->add(true, QStringLiteral("Nemo nemo"), 2);
        PlannerWindow w(m_tank.get());
        w.show();
        QCOMPARE(w.PlannerList->item(1, 0)->text(), QStringLiteral("Nemo nemo (нет в каталоге)"));
        QVERIFY(w.MissingLabel->isVisible());
        QVERIFY(w.MissingLabel->text().contains(QStringLiteral("Nemo nemo")));
        // The fish without a record adds neither to the volume nor to the number: 6 fish are
        // counted, not 8.
        QCOMPARE(w.TankLabel->text(), QStringLiteral("Нужен аквариум не меньше 40 л (рыбок: 6)"));
    }

    void calculatorVolume()
    {
        addFish(QStringLiteral("Paracheirodon innesi"));
        addFish(QStringLiteral("Corydoras panda")); // 6 × 4 + 6 × 5 cm: 54 l
        PlannerWindow w(m_tank.get());
        std::optional<double> volume;
        // Stands in for the calculator page. The function returns whatever the variable holds when
        // asked, and an empty value means nothing has been calculated yet.
        w.setCalculatorVolume([&volume] { return volume; });
        w.show();
        QVERIFY(w.CalculatorLabel->isVisible());
        QCOMPARE(w.TankLabel->text(), QStringLiteral("Нужен аквариум не меньше 54 л (рыбок: 12)"));
        QCOMPARE(w.CalculatorLabel->text(),
                 QStringLiteral("Калькулятор: расчёта ещё не было (страница «Расчет аквариума»)"));
        volume = 193.8;
        // A changed volume shows only after this call, which makes the window ask the function
        // again.
        w.calculatorChanged();
        QCOMPARE(w.CalculatorLabel->text(), QStringLiteral("Калькулятор: 193,8 л — хватает"));
        volume = 50;
        w.calculatorChanged();
        // The list needs 54 l, so 50 l falls short by 4,0 l.
        QCOMPARE(w.CalculatorLabel->text(),
                 QStringLiteral("Калькулятор: 50,0 л — мало, не хватает 4,0 л"));
    }

    // The stocking level from the volume typed key by key, the calculator's
    // when none is typed; a fish longer than a third of the tank is named;
    // what was typed is there again in a new window.
    void stockingLevel()
    {
        addFish(QStringLiteral("Paracheirodon innesi"));
        addFish(QStringLiteral("Corydoras panda")); // 6 × 4 + 6 × 5 cm
        {
            PlannerWindow w(m_tank.get());
            // Used while no volume is typed: 54 cm of fish on 60 l is 90 %.
            std::optional<double> volume = 60;
            w.setCalculatorVolume([&volume] { return volume; });
            w.show();
            QCOMPARE(w.StockingLabel->text(),
                     QStringLiteral("Заселённость: 90 % (54 см рыбок на 60 л)"));
            w.VolumeEdit->setFocus();
            QTest::keyClicks(w.VolumeEdit, QStringLiteral("108"));
            QTest::keyClicks(w.LengthEdit, QStringLiteral("60"));
            // The typed 108 l now takes the place of the calculator's 60: 54 / 108 is 50 %. The
            // length of 60 cm adds no remark yet, as both fish are far shorter than a third of it,
            // 20 cm.
            QCOMPARE(w.StockingLabel->text(),
                     QStringLiteral("Заселённость: 50 % (54 см рыбок на 108 л)"));
            addFish(QStringLiteral("Astronotus ocellatus"));
            // The open window follows the list: 54 + 35 is 89 cm, and 89 / 108 rounds to 82 %. The
            // oscar's 35 cm is more than the 20 cm allowed by a tank of 60 cm.
            QCOMPARE(w.StockingLabel->text(),
                     QStringLiteral("Заселённость: 82 % (89 см рыбок на 108 л)\n"
                                    "«Оскар» (35 см) длиннее трети аквариума (60 см)"));
            QCOMPARE(w.StockingLabel->palette().color(QPalette::WindowText), QColor(200, 0, 0));
        }
        // No calculator is connected here, so the numbers can only come from what was kept with
        // the list.
        PlannerWindow again(m_tank.get());
        again.show();
        QCOMPARE(again.VolumeEdit->text(), QStringLiteral("108"));
        QCOMPARE(again.LengthEdit->text(), QStringLiteral("60"));
        again.VolumeEdit->clear();
        // The typed sizes outlast the window, and init clears only the lines, so they are emptied
        // here for the later cases.
        m_tank->setTankText("litry", QString());
        m_tank->setTankText("dlina", QString());
    }

    void tankFilter()
    {
        // In the order of the Latin names.
        const QStringList all{"Оскар", "Коридорас", "Неизвестная", "Неон", "Зебра"};
        QCOMPARE(rowsOf(m_module->a), all);
        addFish(QStringLiteral("Paracheirodon innesi"));
        addFish(QStringLiteral("Corydoras panda"));
        trigger(m_fish.get(), "FilterShow");
        // The page itself is never shown, so isVisible() would be false. isVisibleTo() asks
        // whether the box would appear along with its page.
        QVERIFY(m_fish->TankCheckBox->isVisibleTo(m_fish.get()));
        QCOMPARE(m_fish->TankCheckBox->text(), QStringLiteral("подходит к моему аквариуму"));
        // Temperature 22–26, pH 6.0–7.0, GH 2–10, KH 1–4: the zebra's pH and KH are higher;
        // a fish of unknown values is not ruled out.
        m_fish->TankCheckBox->click();
        // The oscar passes although it is a predator of the listed fish: the filter compares water
        // only.
        QCOMPARE(rowsOf(m_module->a), (QStringList{"Оскар", "Коридорас", "Неизвестная", "Неон"}));
        // The list changes: the list of the page follows.
        m_tank->add(true, QStringLiteral("Pseudotropheus zebra"), 1);
        // With the zebra the common pH and KH are empty, so no fish of known values can fit, not
        // even those on the list.
        QCOMPARE(rowsOf(m_module->a), QStringList{"Неизвестная"});
        m_tank->remove(2);
        QCOMPARE(rowsOf(m_module->a).size(), 4);
        // With the panel's filter on too, both narrow.
        m_fish->FilterCheckBox->click();
        m_fish->NameEdit->clear();
        QTest::keyClicks(m_fish->NameEdit, QStringLiteral("on"));
        // The letters are found inside the Latin names: Astronotus and Paracheirodon contain "on".
        // The other two fish that suit the tank do not.
        QCOMPARE(rowsOf(m_module->a), (QStringList{"Оскар", "Неон"}));
        // The panel's filter off: the tank's stays.
        m_fish->FilterCheckBox->click();
        QCOMPARE(rowsOf(m_module->a).size(), 4);
        m_fish->TankCheckBox->click();
        QCOMPARE(rowsOf(m_module->a), all);
        // "Отключить" takes the tank's narrowing off as well.
        m_fish->TankCheckBox->click();
        QCOMPARE(rowsOf(m_module->a).size(), 4);
        trigger(m_fish.get(), "FilterOff");
        QVERIFY(!m_fish->TankCheckBox->isChecked());
        // One action has to undo both: the box loses its tick and the rows come back.
        QCOMPARE(rowsOf(m_module->a), all);

        // Plants have no KH: the hard-water one is out by pH and GH alone.
        m_plants->TankCheckBox->click();
        // The list is again neon and corydoras, with a common pH of 6,0–7,0. The anubias, 6,0–7,5,
        // overlaps it, while the cryptocoryne starts at 7,8.
        QCOMPARE(rowsOf(m_module->rast), QStringList{"Анубиас"});
        // Unticked again because init does not touch the filters, and the module's plant list is
        // shared by the cases.
        m_plants->TankCheckBox->click();
        QCOMPARE(rowsOf(m_module->rast).size(), 2);
    }
};

// Supplies main with a QApplication, which widgets need, and runs the private slots in the order
// they are declared.
QTEST_MAIN(TestPlannerWindow)
#include "tst_plannerwindow.moc"
