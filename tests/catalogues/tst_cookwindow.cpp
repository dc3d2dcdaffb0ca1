// "Что приготовить?" as the user drives it from the recipe list: the
// ingredients found as typed and ticked, the recipes fewest missing first,
// "всегда есть" kept in ktch.ini, and a result shown on "Все рецепты".

#include "tests/app/programfolder.h"
#include "tests/support/keys.h"
#include "tests/support/recipesprogram.h"

#include "catalogues/cookwindow.h"
#include "catalogues/recipespage.h"
#include "data/inifile.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

using namespace Kovri;
using namespace AppFixture;

namespace {

RecipesPage *page()
{
    return Run::form1()->TabSheet1;
}

CookWindow *window()
{
    return page()->findChild<CookWindow *>(QStringLiteral("CookWindow"));
}

void openWindow()
{
    auto *action = page()->findChild<QAction *>(QStringLiteral("N53"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Что приготовить?..."));
    action->trigger();
    QVERIFY(window() && window()->isVisible());
}

QStringList results()
{
    QStringList out;
    QTreeWidget *t = window()->TreeResults;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        out << t->topLevelItem(i)->text(0) + QStringLiteral(" — ") + t->topLevelItem(i)->text(1);
    return out;
}

QStringList shownIngredients()
{
    QStringList out;
    QTreeWidget *t = window()->TreeIngredients;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        if (!t->topLevelItem(i)->isHidden())
            out << t->topLevelItem(i)->text(0);
    return out;
}

QTreeWidgetItem *ingredient(const QString &name)
{
    QTreeWidget *t = window()->TreeIngredients;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        if (t->topLevelItem(i)->text(0) == name)
            return t->topLevelItem(i);
    return nullptr;
}

// A click on the check box of the item's column.
void clickCheck(QTreeWidgetItem *item, int column)
{
    QTreeWidget *t = window()->TreeIngredients;
    t->scrollToItem(item);
    const QRect cell = t->visualItemRect(item);
    const int left = t->header()->sectionViewportPosition(column);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(left + 10, cell.center().y()));
}

} // namespace

class TestCookWindow : public QObject
{
    Q_OBJECT

    ProgramFolder *m_folder = nullptr;
    Run *m_run = nullptr;

private slots:
    void init()
    {
        m_folder = kitchenFolder();
        startOnAllRecipes(m_run, *m_folder);
    }

    void cleanup() { stopProgram(m_run, m_folder); }

    // Typed in any form, found, ticked with Enter; the list orders the
    // recipes by how few ingredients they lack.
    void typedAndTicked()
    {
        openWindow();
        CookWindow *w = window();
        QCOMPARE(shownIngredients(), (QStringList{"Говядина", "Капуста", "Морковь", "Соль"}));
        // Nothing ticked: nothing at hand to cook from, and the window says
        // what would fill the list.
        QCOMPARE(results(), QStringList{});
        QVERIFY(w->LabelNone->isVisible());
        QVERIFY(w->LabelNone->text().startsWith(QStringLiteral("Отметьте, что есть дома")));
        w->EditFind->setFocus();
        TestKeys::typeKeys(w->EditFind, QStringLiteral("говядины"));
        QCOMPARE(shownIngredients(), QStringList{"Говядина"});
        QTest::keyClick(w->EditFind, Qt::Key_Return);
        QCOMPARE(w->EditFind->text(), QString());
        QCOMPARE(shownIngredients().size(), 4);
        QCOMPARE(ingredient("Говядина")->checkState(0), Qt::Checked);
        QVERIFY(!w->LabelNone->isVisible());
        QCOMPARE(results(), (QStringList{"Харчо — всё есть", "Гуляш — не хватает: морковь",
                                         "Щи — не хватает: капуста"}));
        TestKeys::typeKeys(w->EditFind, QStringLiteral("моркови"));
        QTest::keyClick(w->EditFind, Qt::Key_Return);
        QCOMPARE(results().mid(0, 2), (QStringList{"Гуляш — всё есть", "Харчо — всё есть"}));
        // At most none missing.
        w->SpinMissing->setFocus();
        w->SpinMissing->selectAll();
        QTest::keyClicks(w->SpinMissing, QStringLiteral("0"));
        QCOMPARE(results(), (QStringList{"Гуляш — всё есть", "Харчо — всё есть"}));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // "Всегда есть" counts without a tick and is kept in ktch.ini, also for
    // the next run of the window.
    void alwaysAtHandKept()
    {
        openWindow();
        clickCheck(ingredient("Соль"), 1);
        QCOMPARE(ingredient("Соль")->checkState(1), Qt::Checked);
        QCOMPARE(ingredient("Соль")->checkState(0), Qt::Unchecked);
        QCOMPARE(results().first(), QStringLiteral("Старый рецепт — всё есть"));
        QCOMPARE(IniFile(m_folder->path() + QStringLiteral("ktch.ini"))
                     .readString(QStringLiteral("Cook"), QStringLiteral("AlwaysAtHand")),
                 QStringLiteral("Соль"));
        window()->close();
        delete window();
        openWindow();
        QCOMPARE(ingredient("Соль")->checkState(1), Qt::Checked);
        QCOMPARE(results().first(), QStringLiteral("Старый рецепт — всё есть"));
        clickCheck(ingredient("Соль"), 1);
        QCOMPARE(IniFile(m_folder->path() + QStringLiteral("ktch.ini"))
                     .readString(QStringLiteral("Cook"), QStringLiteral("AlwaysAtHand")),
                 QString());
        QCOMPARE(results(), QStringList{});
    }

    // Enter on a result shows the recipe on "Все рецепты", also one the
    // list's filter hid.
    void resultShownOnThePage()
    {
        RecipesPage *p = page();
        p->Panel34->show();
        p->CheckBox1->click();
        QTest::mouseClick(p->Edit1, Qt::LeftButton);
        TestKeys::typeKeys(p->Edit1, QStringLiteral("щи"));
        QCOMPARE(Kovri::app().DataModule1->recept->recordCount(), 2);
        openWindow();
        CookWindow *w = window();
        clickCheck(ingredient("Говядина"), 0);
        QTreeWidget *t = w->TreeResults;
        t->setFocus();
        t->setCurrentItem(t->topLevelItem(1)); // Гуляш
        QCOMPARE(t->currentItem()->text(0), QStringLiteral("Гуляш"));
        QTest::keyClick(t, Qt::Key_Return);
        Dataset *r = Kovri::app().DataModule1->recept;
        QCOMPARE(r->text(QStringLiteral("naz")), QStringLiteral("Гуляш"));
        QVERIFY(!p->CheckBox1->isChecked());
        QCOMPARE(Run::form1()->PageControl1->currentIndex(), int(MainWindow::AllRecipes));
        QCOMPARE(m_run->messages.all(), QStringList());
    }
};

QTEST_MAIN(TestCookWindow)
#include "tst_cookwindow.moc"
