// "Журнал аквариума": a test typed key by key in the Russian way, refused
// out of range, written at close, the chart's band from the planner, and
// the window on a screen of 1024 × 768.

#include "tests/data/fixtures.h"
#include "tests/support/keys.h"

#include "catalogues/journalwindow.h"
#include "catalogues/myaquarium.h"
#include "catalogues/pagehost.h"
#include "catalogues/planner/journalrecords.h"
#include "data/datamodules.h"

#include <QChartView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

using namespace Kovri;
using Planner::Measure;

// Drives the journal window with simulated keys over an aquarium database made in a temporary
// folder, and checks what the window shows against what is read back from the database. One module
// and one tank list of two fish are made at the start and shared by the cases. The journal is
// emptied before each case but the tank list is not, so a case that changes the list has to put it
// back. The screen is settled in main, before the application object exists, because the size test
// depends on it.
class TestJournalWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Ends in a slash, so file names are appended to it directly.
    QString m_folder;
    std::unique_ptr<AquariumModule> m_module;
    // Holds a pointer to the module, so it is declared after it: members are destroyed in reverse
    // order, and the list goes first.
    std::unique_ptr<MyAquarium> m_tank;

    // Reads the table anew on each call instead of asking the window, so a check on it proves that
    // the entry was really written.
    QVector<Planner::JournalEntry> stored()
    {
        return Planner::readJournal(*m_module->mainConnection());
    }

    // Finds the box by its object name, so renaming a widget in the window breaks the cases here.
    // The keys go in at the cursor and do not replace text already there.
    void type(JournalWindow &w, const char *edit, const QString &text)
    {
        auto *e = w.findChild<QLineEdit *>(QLatin1String(edit));
        QVERIFY2(e, edit);
        e->setFocus();
        QTest::keyClicks(e, text);
    }

    // The focus moves to the button first, as it would for a user at the keyboard. The box typed
    // in last has therefore lost the focus by the time Return arrives.
    void pressAdd(JournalWindow &w)
    {
        auto *add = w.findChild<QPushButton *>(QStringLiteral("AddButton"));
        add->setFocus();
        QTest::keyClick(add, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        // Set before any window is made: widgets take the default locale when they are created,
        // and the cases type and expect decimal commas.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        m_folder = m_dir.path() + QLatin1Char('/');
        QDir(m_folder).mkdir(QStringLiteral("db"));
        Fixture::make(
            Schema::Database::Aquarium, m_folder + QLatin1String(AquariumModule::fileName),
            Fixture::aquaPassword,
            {"insert into a (Naz, Rus, GHSodm, GHSod, PHSodm, PHSod, Tsodm, Tsod, Razmer, stay, "
             "Data) values "
             "('Paracheirodon innesi', 'Неон', 1, 10, 5.0, 7.0, 20, 26, '4 см', 1, '2020-01-01'), "
             "('Corydoras panda', 'Коридорас', 2, 12, 6.0, 7.5, 22, 26, '5 см', 1, '2020-01-01')"});
        QFile ini(m_folder + QStringLiteral("ktch.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[global]\r\nontop=0\r\n");
        ini.close();
        m_module = std::make_unique<AquariumModule>();
        m_module->setPassword(Fixture::aquaPassword);
        m_module->open(m_folder);
        m_tank =
            std::make_unique<MyAquarium>(m_module.get(), m_folder + QStringLiteral("ktch.ini"));
        m_tank->add(true, QStringLiteral("Paracheirodon innesi"), 10);
        m_tank->add(true, QStringLiteral("Corydoras panda"), 6);
    }

    // QtTest runs this before every case. The loop walks a list read beforehand, so deleting rows
    // does not disturb it, and an empty journal needs no special care.
    void init()
    {
        for (const Planner::JournalEntry &e : stored())
            Planner::removeJournalEntry(*m_module->mainConnection(), e.id);
    }

    // "6,8" typed key by key is 6.8; the figures show as the test is typed.
    void typesATestTheRussianWay()
    {
        JournalWindow w(m_module.get(), m_tank.get());
        w.show();
        type(w, "PhEdit", QStringLiteral("6,8"));
        type(w, "KhEdit", QStringLiteral("4"));
        type(w, "TempEdit", QStringLiteral("25,5"));
        type(w, "AmmoniaEdit", QStringLiteral("0,25"));
        TestKeys::typeInto(w.NoteEdit, QStringLiteral("Внесено удобрение"));
        // Checked before Add, which empties the boxes. The CO2 figure agrees with the usual 3 × KH
        // × 10^(7 − pH): 3 × 4 × 10^0,2 is about 19,0. At pH 6,8 and 25,5 °C some 0,37 % of the
        // ammonia is free, and 0,25 × 0,0037 rounds to 0,001.
        QCOMPARE(
            w.DerivedLabel->text(),
            QStringLiteral("CO2 19,0 мг/л — норма для растений    NH3 0,001 мг/л — безопасно"));
        pressAdd(w);
        const QVector<Planner::JournalEntry> e = stored();
        QCOMPARE(e.size(), 1);
        QCOMPARE(e[0].value(Measure::Ph), std::optional<double>(6.8));
        QCOMPARE(e[0].value(Measure::Temperature), std::optional<double>(25.5));
        QCOMPARE(e[0].value(Measure::Ammonia), std::optional<double>(0.25));
        // A box left empty is stored as no value, not as zero.
        QVERIFY(!e[0].value(Measure::Gh));
        QCOMPARE(e[0].note, QStringLiteral("Внесено удобрение"));
        // Written, the line is empty again and the journal shows the test.
        QVERIFY(w.ValueEdits[int(Measure::Ph)]->text().isEmpty());
        QCOMPARE(w.JournalList->rowCount(), 1);
        // One column stands before the measures, so a measure's column is its enum number plus
        // one. The table shows two decimals whatever was typed.
        QCOMPARE(w.JournalList->item(0, 1 + int(Measure::Ph))->text(), QStringLiteral("6,80"));
        w.close();
    }

    // A value out of its range is not written: the message names it, the
    // box keeps its text and the focus, nothing is stored.
    void refusesOutOfRange()
    {
        JournalWindow w(m_module.get(), m_tank.get());
        w.show();
        type(w, "PhEdit", QStringLiteral("68"));
        // A good value beside the bad one: the entry is refused whole, not written with the pH
        // left out.
        type(w, "NitrateEdit", QStringLiteral("20"));
        pressAdd(w);
        QCOMPARE(stored().size(), 0);
        QVERIFY(w.MessageLabel->isVisible());
        QCOMPARE(w.MessageLabel->text(), QStringLiteral("pH: от 3 до 11, а не 68"));
        QCOMPARE(w.ValueEdits[int(Measure::Ph)]->text(), QStringLiteral("68"));
        // pressAdd had moved the focus to the button, so finding it on the pH box shows that the
        // refusal moved it back.
        QCOMPARE(w.focusWidget(), w.ValueEdits[int(Measure::Ph)]);
        // Mended, it is written.
        QTest::keyClick(w.ValueEdits[int(Measure::Ph)], Qt::Key_Backspace);
        QTest::keyClicks(w.ValueEdits[int(Measure::Ph)], QStringLiteral("7,0"));
        // A single Backspace has removed all of "68", so the refused text must come back selected.
        // Were it not, the "6" would stay and the box would read "67,0".
        QCOMPARE(w.ValueEdits[int(Measure::Ph)]->text(), QStringLiteral("7,0"));
        pressAdd(w);
        QCOMPARE(stored().size(), 1);
        QVERIFY(!w.MessageLabel->isVisible());
        w.close();
    }

    // Nothing typed vanishes: closing writes the test; a wrong value keeps
    // the window open; "Очистить" forgets on purpose.
    void closingWritesWhatWasTyped()
    {
        {
            JournalWindow w(m_module.get(), m_tank.get());
            w.show();
            type(w, "NitrateEdit", QStringLiteral("15"));
            // close() returns true only when the window accepts the closing. The Add button was
            // never pressed, so the entry comes from the closing itself.
            QVERIFY(w.close());
            QCOMPARE(stored().size(), 1);
            QCOMPARE(stored()[0].value(Measure::Nitrate), std::optional<double>(15));
        }
        {
            JournalWindow w(m_module.get(), m_tank.get());
            w.show();
            type(w, "TempEdit", QStringLiteral("45"));
            QVERIFY(!w.close());
            QVERIFY(w.isVisible());
            QCOMPARE(w.ValueEdits[int(Measure::Temperature)]->text(), QStringLiteral("45"));
            // Still the one entry of the first window: the refused closing wrote nothing.
            QCOMPARE(stored().size(), 1);
            auto *clear = w.findChild<QPushButton *>(QStringLiteral("ClearButton"));
            clear->setFocus();
            QTest::keyClick(clear, Qt::Key_Return);
            // With the boxes cleared there is nothing to refuse and nothing to write, so the
            // window closes and the count stays at one.
            QVERIFY(w.close());
            QCOMPARE(stored().size(), 1);
        }
    }

    // The pH chart's band is the list's common pH (neon 5,0–7,0 with
    // corydoras 6,0–7,5: 6,0–7,0); a pH of 7,6 lies outside it.
    void chartBandFromThePlanner()
    {
        for (const char *ph : {"6,5", "7,6"}) {
            Planner::JournalEntry e;
            // The first character tells the two tests apart: 6,5 is dated three days ago and 7,6
            // yesterday.
            e.when = QDateTime::currentDateTime().addDays(ph[0] == '6' ? -3 : -1);
            e.values[size_t(Measure::Ph)] = *Planner::readNumber(QLatin1String(ph));
            Planner::addJournalEntry(*m_module->mainConnection(), e);
        }
        JournalWindow w(m_module.get(), m_tank.get());
        w.show();
        QCOMPARE(w.ChartValue->currentData().toInt(), int(Measure::Ph));
        // The band is optional and must be there before the next lines look into it.
        QVERIFY(w.band());
        QCOMPARE(w.band()->low, 6.0);
        QCOMPARE(w.band()->high, 7.0);
        // The list changed: the band follows.
        m_tank->remove(1);
        // With the corydoras gone only the neon's 5,0–7,0 is left, so the lower edge drops from
        // 6,0 to 5,0.
        QCOMPARE(w.band()->low, 5.0);
        // Puts the shared list back as initTestCase left it, for the cases that follow.
        m_tank->add(true, QStringLiteral("Corydoras panda"), 6);
        // Nitrate has no band.
        w.ChartValue->setFocus();
        QTest::keyClicks(w.ChartValue, QStringLiteral("NO3"));
        QCOMPARE(w.ChartValue->currentData().toInt(), int(Measure::Nitrate));
        QVERIFY(!w.band());
        QTemporaryDir out;
        // The ending of the name decides the kind of file: the same call writes a picture here and
        // a PDF next.
        QVERIFY(w.saveChart(out.filePath(QStringLiteral("ph.png"))));
        QVERIFY(w.saveChart(out.filePath(QStringLiteral("ph.pdf"))));
        QFile pdf(out.filePath(QStringLiteral("ph.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(!QImage(out.filePath(QStringLiteral("ph.png"))).isNull());
        w.close();
    }

    // "Сохранить..." asks the host's file choice, opens where the chart was
    // last saved, and a name typed without an ending takes the kind chosen.
    void saveOpensWhereTheChartWasSaved()
    {
        QTemporaryDir out;
        QStringList proposed;
        ModalRuns runs;
        // Stands in for the file dialog, which would otherwise wait for a user. It refers to the
        // folder and the list above, so both are declared before the window and outlive it.
        runs.chooseSaveFile = [&](QWidget *, const QString &name, const QString &filters,
                                  QString *selected) {
            proposed << name;
            if (!filters.contains(QLatin1String("*.png")))
                return QString();
            *selected = QStringLiteral("PNG (*.png)");
            // Given without an ending: ph.png can only appear if the window adds the ending of the
            // kind put into *selected.
            return out.filePath(QStringLiteral("ph"));
        };
        JournalWindow w(m_module.get(), m_tank.get(), runs);
        w.show();
        // Saved twice, because only the second proposal can show that the folder of the first save
        // was remembered.
        for (int i = 0; i < 2; ++i) {
            w.SaveButton->setFocus();
            QTest::keyClick(w.SaveButton, Qt::Key_Return);
        }
        QVERIFY(!QImage(out.filePath(QStringLiteral("ph.png"))).isNull());
        QCOMPARE(proposed.size(), 2);
        QVERIFY(QFileInfo(proposed[0]).absoluteDir() != QDir(out.path()));
        QCOMPARE(QFileInfo(proposed[1]).absoluteDir(), QDir(out.path()));
        w.close();
    }

    // On a screen of 1024 × 768 the window opens inside the screen, at its
    // first size and maximised, with every box and button whole in it.
    void fitsASmallScreen()
    {
        JournalWindow w(m_module.get(), m_tank.get());
        const QRect room = w.screen()->availableGeometry();
        // Holds on the screen that main describes. Under another platform named in the environment
        // it fails unless that screen has the same size.
        QCOMPARE(room.size(), QSize(1024, 768));
        for (const bool maximised : {false, true}) {
            if (maximised)
                w.showMaximized();
            else
                w.show();
            // The sizes are final only once the window is really on the screen.
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY2(room.contains(w.geometry()),
                     qPrintable(QStringLiteral("%1 × %2").arg(w.width()).arg(w.height())));
            QVERIFY(w.minimumSizeHint().width() <= room.width());
            QVERIFY(w.minimumSizeHint().height() <= room.height());
            QList<QWidget *> parts{w.WhenEdit,    w.NoteEdit,          w.AddButton,
                                   w.ClearButton, w.WaterChangeButton, w.RemoveButton,
                                   w.ChartValue,  w.PrintButton,       w.SaveButton,
                                   w.JournalList, w.JournalChart};
            for (QLineEdit *e : w.ValueEdits)
                parts << e;
            for (QWidget *part : parts) {
                // A part may sit inside nested containers, so its corner is mapped into the
                // window's coordinates before the comparison.
                const QRect at(part->mapTo(&w, QPoint()), part->size());
                QVERIFY2(w.rect().contains(at), qPrintable(part->objectName()));
                // Lying inside the window is not enough: a part squeezed below its minimum would
                // show its text cut off.
                QVERIFY2(part->width() >= part->minimumSizeHint().width(),
                         qPrintable(part->objectName()));
            }
            w.hide();
        }
    }
};

// The window is tried on the smallest screen it is meant for.
int main(int argc, char **argv)
{
    // Declared outside the branch because the file is deleted with this object and has to last
    // while the application runs.
    QTemporaryFile screens;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        if (!screens.open())
            return 1;
        screens.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0,
                          "width": 1024, "height": 768, "logicalDpi": 96}]})");
        // The platform plugin opens the file by name, so the text must have left the buffer by
        // then.
        screens.flush();
        // Must come before QApplication, which loads the platform plugin as it is constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    TestJournalWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_journalwindow.moc"
