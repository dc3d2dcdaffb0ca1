// The program writes its numbers the Russian way whatever the system's
// locale: a group of thousands set off by a space, a decimal comma.

#include "programfolder.h"

#include "catalogues/recipespage.h"
#include "controls/datasetgrid.h"

#include <QLabel>
#include <QTest>

using namespace Kovri;
using namespace AppFixture;

class TestRussianNumbers : public QObject
{
    Q_OBJECT
private slots:
    // The system's locale stands in the default locale of the process.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void recipeFiguresUnderAnEnglishSystem()
    {
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(Kitchen);
        const QString kitchen = folder.file(QLatin1String(RecipesModule::fileName));
        {
            auto c = Fixture::open(kitchen, Fixture::kitchenPassword, QStringLiteral("more"));
            // Grams weigh themselves; beef at 400 kcal, cabbage 300.5 g.
            c->exec(QStringLiteral("insert into vesizm (izm, ingr, gramm) values (1, null, 1)"));
            c->exec(QStringLiteral("update ingr set cena = 400 where ingr = 2"));
            c->exec(
                QStringLiteral("update sostav set kolvo = 300.5 where recept = 1 and ingr = 1"));
        }
        Run run;
        QVERIFY(run.start(folder.path()));
        RecipesPage *page = Run::form1()->TabSheet1;
        QVERIFY(app().DataModule1->recept->locate(QStringLiteral("recept"), 1));
        QCoreApplication::processEvents();

        const QString space = QChar(0x00A0);
        // 300.5 g at 27 and 400 g at 400 kcal per 100 g: 81 + 1600 in 700.5 g.
        QCOMPARE(page->LabelCalories->text(),
                 QStringLiteral("≈ 1") + space + QStringLiteral("681 ккал, 240 ккал на 100 г"));
        DatasetGrid *composition = page->DBGridEh2;
        QStringList quantities;
        for (int row = 0; row < composition->model()->rowCount(); ++row)
            quantities << composition->model()
                              ->index(row, composition->columnOf(QStringLiteral("kolvo")))
                              .data()
                              .toString();
        QVERIFY2(quantities.contains(QStringLiteral("300,5")), qPrintable(quantities.join('|')));
        QCOMPARE(run.messages.all(), QStringList());
    }
};

QTEST_MAIN(TestRussianNumbers)
#include "tst_russiannumbers.moc"
