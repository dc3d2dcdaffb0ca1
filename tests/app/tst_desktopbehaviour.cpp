// How the program behaves as a desktop program: Qt's own texts in Russian,
// message boxes under the program's title, the notes kept however their
// window closes, one running copy per program folder.

#include "programfolder.h"
#include "tests/support/keys.h"

#include "app/categorybuttons.h"
#include "app/helpwindow.h"
#include "app/noteswindow.h"
#include "app/runninginstance.h"
#include "controls/messages.h"
#include "controls/translation.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocalServer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTest>
#include <QTextBrowser>

using namespace Kovri;
using namespace AppFixture;
using TestKeys::typeKeys;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString withoutAccelerator(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

class TestDesktopBehaviour : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(loadQtTranslation()); }

    // The question box of the grids (and every other) answers in Russian.
    void questionBoxSpeaksRussian()
    {
        const auto box = makeQuestionBox(nullptr, QStringLiteral("Удалить запись?"));
        QCOMPARE(withoutAccelerator(box->button(QMessageBox::Yes)->text()), QStringLiteral("Да"));
        QCOMPARE(withoutAccelerator(box->button(QMessageBox::No)->text()), QStringLiteral("Нет"));
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
    }

    // Every message box carries the program's title once it has started.
    void messageBoxesCarryTheProgramsTitle()
    {
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        Run run;
        QVERIFY(run.start(folder.path()));
        QCOMPARE(messageTitle(), QStringLiteral("Zelvora"));
        const auto box = makeQuestionBox(nullptr, QStringLiteral("?"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Zelvora"));
    }

    // Closed by the window manager the notes are saved as "скрыть" saves
    // them; a file that cannot be written keeps the window and its text.
    void notesSavedWhenTheirWindowCloses_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("written") << true;
        QTest::newRow("mem.ini cannot be written") << false;
    }

    void notesSavedWhenTheirWindowCloses()
    {
        QFETCH(bool, writable);
        ProgramFolder folder;
        if (!writable)
            QDir(folder.path()).mkdir(QStringLiteral("mem.ini"));
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        Run run;
        QVERIFY(run.start(folder.path()));
        NotesWindow *notes = app().Form6;
        Run::form1()->StatusBar1DblClick();
        QVERIFY(notes->isVisible());
        notes->Memo1->setFocus();
        typeKeys(notes->Memo1, QStringLiteral("Полить фиалки"));
        QVERIFY(notes->close() == writable); // as the window manager's close button asks it
        if (writable) {
            QVERIFY(!notes->isVisible());
            QStringEncoder encode("windows-1251");
            QCOMPARE(fileBytes(folder.file(QStringLiteral("mem.ini"))),
                     QByteArray(encode(QStringLiteral("Полить фиалки\r\n"))));
            QCOMPARE(run.messages.all(), QStringList());
        } else {
            QVERIFY(notes->isVisible());
            QCOMPARE(notes->Memo1->toPlainText(), QStringLiteral("Полить фиалки"));
            QCOMPARE(run.messages.errors().size(), 1);
            QVERIFY(run.messages.errors().first().contains(QStringLiteral("mem.ini")));
        }
    }

    // A whole run that ends with the notes typed and still open keeps them;
    // a run that changed nothing leaves mem.ini as it was.
    void notesTypedBeforeExitAreKept_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("typed") << QStringLiteral("Купить корм");
        QTest::newRow("nothing typed") << QString();
    }

    void notesTypedBeforeExitAreKept()
    {
        QFETCH(QString, typed);
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        const QByteArray before("\xcf\xf0\xe5\xe6\xed\xe5\xe5\r\n"); // "Прежнее" in Windows-1251
        folder.writeFile(QStringLiteral("mem.ini"), before);
        Run run;
        bool typedIn = false;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            MainWindow *f = app().Form1;
            if (!f || !f->firstShowDone() || !f->isVisible())
                return;
            if (!typedIn) {
                typedIn = true;
                f->StatusBar1DblClick();
                NotesWindow *notes = app().Form6;
                notes->Memo1->moveCursor(QTextCursor::End);
                if (!typed.isEmpty()) {
                    QTest::keyClick(notes->Memo1, Qt::Key_Return);
                    typeKeys(notes->Memo1, typed);
                }
                return;
            }
            f->close();
        });
        driver.start(5);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
        guard.start(30000);
        QCOMPARE(runProgram(folder.path(), {"/noibi"}), 0);
        QVERIFY(guard.isActive());
        QStringEncoder encode("windows-1251");
        const QByteArray expected =
            typed.isEmpty() ? before
                            : QByteArray(encode(QStringLiteral("Прежнее\r\n") + typed + "\r\n"));
        QCOMPARE(fileBytes(folder.file(QStringLiteral("mem.ini"))), expected);
    }

    // The help stands over the main window, finds a text from its search
    // box (again from the top after the last one) and closes with Escape.
    void helpWindowOverTheProgram()
    {
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        QDir(folder.path()).mkpath(QStringLiteral("db/help"));
        folder.writeFile(QStringLiteral("db/help/kovri.html"),
                         QStringLiteral("<html><body><p>Бланшировать: обдать кипятком.</p>"
                                        "<p>Пассеровать: слегка обжарить.</p>"
                                        "<p>Бланшировать овощи перед заморозкой.</p></body></html>")
                             .toUtf8());
        Run run;
        QVERIFY(run.start(folder.path()));
        MainWindow *main = Run::form1();
        main->findChild<QAction *>(QStringLiteral("N17"))->trigger();
        HelpWindow *help = main->helpWindow();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->parentWidget(), static_cast<QWidget *>(main));
        QVERIFY(help->isWindow());
        QCOMPARE(help->focusWidget(), static_cast<QWidget *>(help->searchBox()));

        typeKeys(help->searchBox(), QStringLiteral("бланш"));
        QTest::keyClick(help->searchBox(), Qt::Key_Return);
        const int first = help->browser()->textCursor().selectionStart();
        QCOMPARE(help->browser()->textCursor().selectedText(), QStringLiteral("Бланш"));
        QTest::keyClick(help->searchBox(), Qt::Key_Return);
        const int second = help->browser()->textCursor().selectionStart();
        QVERIFY(second > first);
        QTest::keyClick(help->searchBox(), Qt::Key_Return); // wraps to the top
        QCOMPARE(help->browser()->textCursor().selectionStart(), first);
        help->searchBox()->clear();
        typeKeys(help->searchBox(), QStringLiteral("фламбировать"));
        QVERIFY(!help->findNext());

        QTest::keyClick(help->searchBox(), Qt::Key_Escape);
        QVERIFY(!help->isVisible());
        QCOMPARE(run.messages.all(), QStringList());
    }

    // F10 opens the menu bar on "Файл", from any page.
    void f10OpensTheMenuBar()
    {
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        Run run;
        QVERIFY(run.start(folder.path()));
        MainWindow *main = Run::form1();
        QVERIFY(!main->menuBar()->activeAction());
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QTest::keyClick(main, Qt::Key_F10);
        QAction *active = main->menuBar()->activeAction();
        QVERIFY(active);
        QCOMPARE(active->objectName(), QStringLiteral("N1"));
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                          : static_cast<QWidget *>(main->menuBar()),
                        Qt::Key_Escape);
    }

    // Every menu shows accelerator letters, one per command and none twice in
    // a menu; Alt and the letter open a menu, the letter in an open menu
    // runs its command.
    void menusShowAcceleratorLetters()
    {
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        Run run;
        QVERIFY(run.start(folder.path()));
        MainWindow *main = Run::form1();
        std::function<void(const QList<QAction *> &, const QString &)> check =
            [&check](const QList<QAction *> &actions, const QString &where) {
                QSet<QChar> letters;
                for (QAction *a : actions) {
                    if (a->isSeparator() || a->text().isEmpty())
                        continue;
                    const QString text = a->text();
                    const qsizetype at = text.indexOf(QLatin1Char('&'));
                    QVERIFY2(at >= 0 && at + 1 < text.size() && text.at(at + 1).isLetter(),
                             qPrintable(where + QStringLiteral(" / ") + text));
                    QVERIFY2(!letters.contains(text.at(at + 1).toLower()),
                             qPrintable(where + QStringLiteral(" / ") + text));
                    letters.insert(text.at(at + 1).toLower());
                    if (a->menu())
                        check(a->menu()->actions(), withoutAccelerator(text));
                }
            };
        check(main->menuBar()->actions(), QStringLiteral("menu bar"));
        // The captions read as before.
        QStringList titles;
        for (QAction *a : main->menuBar()->actions())
            titles << withoutAccelerator(a->text());
        QCOMPARE(titles, (QStringList{"Файл", "Справка", "Управление", "Примочки"}));

        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        // Alt+У: "Управление"
        QTest::sendKeyEvent(QTest::Click, main, Qt::Key(0x0423), QStringLiteral("у"),
                            Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(open);
        QCOMPARE(withoutAccelerator(open->title()), QStringLiteral("Управление"));
        QTest::keyClick(open, Qt::Key_Escape);
    }

    // The category panel takes the focus, shows where it is, and answers
    // the arrows, Enter and Space as clicks would.
    void categoryPanelByKeyboard()
    {
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        Run run;
        QVERIFY(run.start(folder.path(), {}, 1));
        MainWindow *main = Run::form1();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        CategoryButtons *panel = main->CategoryButtons1;
        QCOMPARE(panel->focusPolicy(), Qt::StrongFocus);
        main->PageControl1->setFocus();
        QVERIFY(!panel->hasFocus());
        const QImage unfocused = panel->grab().toImage();
        panel->setFocus(Qt::TabFocusReason);
        QVERIFY(panel->hasFocus());
        QVERIFY2(panel->grab().toImage() != unfocused, "the focus is not drawn");

        // To the first bar, "Кулинария", and down through its items.
        QTest::keyClick(panel, Qt::Key_Home);
        QCOMPARE(panel->focusCategory(), int(MainWindow::Cooking));
        QCOMPARE(panel->focusItem(), -1);
        if (panel->isCollapsed(MainWindow::Cooking))
            QTest::keyClick(panel, Qt::Key_Right);
        QVERIFY(!panel->isCollapsed(MainWindow::Cooking));
        QTest::keyClick(panel, Qt::Key_Down);
        QTest::keyClick(panel, Qt::Key_Down);
        QCOMPARE(panel->focusItem(), 1); // "Справочники"
        QTest::keyClick(panel, Qt::Key_Return);
        QCOMPARE(main->PageControl1->currentIndex(), int(MainWindow::References));
        QTest::keyClick(panel, Qt::Key_Up);
        QTest::keyClick(panel, Qt::Key_Space);
        QCOMPARE(main->PageControl1->currentIndex(), int(MainWindow::AllRecipes));

        // Left folds the category up and leaves the focus on its bar; Enter
        // on the next bar opens it.
        QTest::keyClick(panel, Qt::Key_Left);
        QVERIFY(panel->isCollapsed(MainWindow::Cooking));
        QCOMPARE(panel->focusItem(), -1);
        QTest::keyClick(panel, Qt::Key_Down);
        QCOMPARE(panel->focusCategory(), int(MainWindow::PlantGrowing));
        QTest::keyClick(panel, Qt::Key_Enter);
        QVERIFY(!panel->isCollapsed(MainWindow::PlantGrowing));
        QTest::keyClick(panel, Qt::Key_Down);
        QTest::keyClick(panel, Qt::Key_Return);
        QCOMPARE(main->PageControl1->currentIndex(), int(MainWindow::Houseplants));
        QCOMPARE(run.messages.all(), QStringList());
    }

    // A second start on the same folder hands over to the first and brings
    // it forward; another folder, or a socket left by a killed copy, does
    // not stop a start.
    void oneRunningCopyPerProgramFolder()
    {
        QTemporaryDir a, b;
        RunningInstance first(a.path());
        int raised = 0;
        QVERIFY(first.listen([&raised] { ++raised; }));

        RunningInstance second(a.path() + QStringLiteral("/."));
        QCOMPARE(RunningInstance::serverName(a.path() + QStringLiteral("/.")),
                 RunningInstance::serverName(a.path()));
        QVERIFY(second.handOverToRunning());
        QTRY_COMPARE(raised, 1);

        RunningInstance other(b.path());
        QVERIFY(RunningInstance::serverName(b.path()) != RunningInstance::serverName(a.path()));
        QVERIFY(!other.handOverToRunning());
        QCOMPARE(raised, 1);
    }

    void socketOfAKilledCopyIsReplaced()
    {
        QTemporaryDir folder;
        const QString name = RunningInstance::serverName(folder.path());
        // A copy killed while listening leaves its socket file behind: make
        // one by listening and leaking the file on purpose.
        {
            QLocalServer stale;
            stale.setSocketOptions(QLocalServer::UserAccessOption);
            QVERIFY(stale.listen(name));
            const QString file = stale.fullServerName();
            const QString kept = file + QStringLiteral(".kept");
            QVERIFY(QFile::rename(file, kept));
            stale.close();
            QVERIFY(QFile::rename(kept, file));
        }
        RunningInstance starting(folder.path());
        QVERIFY(!starting.handOverToRunning());
        int raised = 0;
        QVERIFY(starting.listen([&raised] { ++raised; }));
        RunningInstance later(folder.path());
        QVERIFY(later.handOverToRunning());
        QTRY_COMPARE(raised, 1);
    }
};

QTEST_MAIN(TestDesktopBehaviour)
#include "tst_desktopbehaviour.moc"
