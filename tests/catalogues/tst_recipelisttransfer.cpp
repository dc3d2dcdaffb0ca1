// Recipes into and out of the recipe list as a user moves them: an address
// pasted with Ctrl+V or a saved page dropped on the list opens the import
// on it, and the export writes the current recipe as a page the import
// reads back.

#include "recipeimportpage.h"
#include "tests/app/programfolder.h"
#include "tests/support/keys.h"
#include "tests/support/recipesprogram.h"

#include "catalogues/recipeimportwindow.h"
#include "catalogues/recipespage.h"
#include "catalogues/webrecipe/recipepage.h"
#include "controls/datasetgrid.h"
#include "data/datamodules.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Kovri;
using namespace AppFixture;

namespace {

// Runs the whole program on a kitchen folder of its own for each test and moves recipes through
// the list by clipboard, drop and export. For the first two, importOpenedBy() runs the command,
// works the import window if one opens, and returns what it saw as a Shown. The tests compare that
// with the expected source and, for pasting, with the number of records in the list. The export
// test instead replaces the save dialog and parses the written file directly.
RecipesPage *recipes()
{
    return Run::form1()->TabSheet1;
}

// Looked up on each call, since every test starts the program anew and a kept pointer would go
// stale.
RecipesModule *kitchen()
{
    return Kovri::app().DataModule1;
}

// The defaults describe a command that opened no import window.
struct Shown
{
    bool opened = false;
    QString source; // what the import window was opened on
    QString name;   // the recipe it read
};

// Runs `command`; an import window it opens is looked at and then saved
// (its recipe read) or closed (nothing read).
Shown importOpenedBy(const std::function<void()> &command)
{
    Shown shown;
    // A local timer rather than a static single shot: it ends with this function, so it cannot
    // fire later into variables that are gone.
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *w = qobject_cast<RecipeImportWindow *>(QApplication::activeModalWidget());
        // The timer looks only once; without an import window at that moment the defaults are
        // returned.
        if (!w)
            return;
        shown.opened = true;
        shown.source = w->findChild<QLineEdit *>(QStringLiteral("EditSource"))->text();
        shown.name = w->findChild<QLineEdit *>(QStringLiteral("EditName"))->text();
        auto *save = w->findChild<QPushButton *>(QStringLiteral("ButtonSave"));
        // Both branches end the window. If it stayed open, its modal loop would keep the command
        // from returning.
        if (save->isEnabled()) {
            save->setFocus();
            QTest::keyClick(save, Qt::Key_Return);
        } else {
            w->close();
        }
    });
    // Started before the command, because a window opened modally holds command() until it closes;
    // the timer then fires inside that window's event loop.
    look.start(0);
    command();
    // A window opened after a drop: once the drop has ended.
    QTest::qWait(50);
    return shown;
}

// Sends the drag events straight to the list's viewport, without a real mouse drag. The caller
// keeps ownership of the data.
void drop(QMimeData *data)
{
    QWidget *viewport = recipes()->DBGridEh1->viewport();
    const QPoint at = viewport->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // A refused drag gets no drop, as in a real one; sendEvent() itself would deliver the drop
    // regardless.
    if (!enter.isAccepted())
        return;
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);
}

} // namespace

class TestRecipeListTransfer : public QObject
{
    Q_OBJECT

    ProgramFolder *m_folder = nullptr;
    // Set by startOnAllRecipes(); its messages are checked at the end of each test.
    Run *m_run = nullptr;
    QString m_page;

private slots:
    void init()
    {
        m_folder = kitchenFolder();
        // The name is joined on directly, so this relies on path() ending in a slash. The blank in
        // the name makes the pasted path a harder case.
        m_page = m_folder->path() + QStringLiteral("Щи ленивые.html");
        QFile f(m_page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(::page);
        f.close();
        startOnAllRecipes(m_run, *m_folder);
    }

    void cleanup() { stopProgram(m_run, m_folder); }

    void pastedAddress_data()
    {
        QTest::addColumn<QString>("text"); // "PAGE" stands for the saved page's path
        // An empty source means that no import window may open.
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("read");
        QTest::newRow("a saved page's path") << "PAGE"
                                             << "PAGE" << true;
        // The blanks and the scheme must go: the source box is to show the bare path.
        QTest::newRow("its file address, blanks around") << "  file://PAGE \n"
                                                         << "PAGE" << true;
        // The window opens on the address but gets no recipe, so it is closed and nothing is
        // added.
        QTest::newRow("a web address") << "https://127.0.0.1:1/shchi.html"
                                       << "https://127.0.0.1:1/shchi.html" << false;
        QTest::newRow("other text") << "Щи ленивые"
                                    << "" << false;
        QTest::newRow("a file that is no page") << "PAGE.txt"
                                                << "" << false;
    }

    void pastedAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, source);
        QFETCH(bool, read);
        // Qt Test calls the _data function before init(), when m_page is not yet set, so the path
        // is filled in here.
        text.replace(QStringLiteral("PAGE"), m_page);
        source.replace(QStringLiteral("PAGE"), m_page);
        // The .txt file really exists, so it is turned down for what it is, not for being missing.
        QFile::copy(m_page, m_page + QStringLiteral(".txt"));
        QGuiApplication::clipboard()->setText(text);
        DatasetGrid *list = recipes()->DBGridEh1;
        list->setFocus();
        const int before = kitchen()->recept->recordCount();
        const Shown shown =
            importOpenedBy([&] { QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier); });
        QCOMPARE(shown.opened, !source.isEmpty());
        QCOMPARE(shown.source, source);
        if (read) {
            QCOMPARE(shown.name, QStringLiteral("Щи ленивые"));
            // Saved: the new recipe is the list's current one.
            QCOMPARE(kitchen()->recept->recordCount(), before + 1);
            QCOMPARE(kitchen()->recept->text(QStringLiteral("naz")), QStringLiteral("Щи ленивые"));
        } else {
            QCOMPARE(kitchen()->recept->recordCount(), before);
        }
        // Text that is no address is passed over without a message.
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    void droppedPage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a page file") << "file" << true;
        QTest::newRow("a web address") << "web" << true;
        QTest::newRow("a file that is no page") << "txt" << false;
    }

    void droppedPage()
    {
        QFETCH(QString, kind);
        QFETCH(bool, opens);
        QFile::copy(m_page, m_page + QStringLiteral(".txt"));
        const QUrl url =
            kind == QLatin1String("web")
                ? QUrl(QStringLiteral("https://127.0.0.1:1/shchi.html"))
                : QUrl::fromLocalFile(kind == QLatin1String("txt") ? m_page + QStringLiteral(".txt")
                                                                   : m_page);
        // May live on the stack: importOpenedBy() returns only after the drop and the window are
        // done with.
        QMimeData data;
        data.setUrls({url});
        const Shown shown = importOpenedBy([&] { drop(&data); });
        QCOMPARE(shown.opened, opens);
        // Only the page file yields a recipe; for the web address it is enough that the window
        // opened.
        if (kind == QLatin1String("file"))
            QCOMPARE(shown.name, QStringLiteral("Щи ленивые"));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    void exportedPageReadsBack()
    {
        Dataset *r = kitchen()->recept;
        // The export takes the list's current record, so the recipe has to be made current first.
        QVERIFY(r->locate(QStringLiteral("naz"), QStringLiteral("Гуляш")));
        QString proposed;
        const QString file = m_folder->path() + QStringLiteral("out/гуляш");
        QDir().mkpath(m_folder->path() + QStringLiteral("out"));
        // Stands in for the save dialog and answers with a name that has no ending. The locals
        // captured by reference are alive while trigger() runs.
        recipes()->host().modal.chooseSaveFile = [&](QWidget *, const QString &name,
                                                     const QString &, QString *) {
            proposed = name;
            return file;
        };
        recipes()->findChild<QAction *>(QStringLiteral("NExportRecipe"))->trigger();
        QVERIFY(proposed.endsWith(QStringLiteral("/Гуляш.html")));
        // A name without an ending takes ".html".
        QFile written(file + QStringLiteral(".html"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const WebRecipe::PageReading reading = WebRecipe::readPage(written.readAll());
        // Checked before the recipe is used below, since a page without one would leave nothing to
        // look at.
        QCOMPARE(reading.recipesFound, 1);
        QCOMPARE(reading.recipe->name, QStringLiteral("Гуляш"));
        QCOMPARE(reading.recipe->cuisines, QStringList{QStringLiteral("Русская")});
        // Every composition row must survive the export, so the expected number comes from the
        // database.
        QCOMPARE(reading.recipe->ingredients.size(),
                 kitchen()
                     ->kitchen
                     ->scalar(QStringLiteral("select count(*) from sostav where recept = :r"),
                              {{QStringLiteral("r"), r->value(QStringLiteral("recept"))}})
                     .toInt());
        QCOMPARE(m_run->messages.all(), QStringList());
    }
};

QTEST_MAIN(TestRecipeListTransfer)
#include "tst_recipelisttransfer.moc"
