// The main window keeps the size the user gave it, on the demo program folder
// and a screen of 1280 × 900: every page by the tab bar and by the category
// panel, the card views of fish and plants, the filter panels shown, at the
// first size, made larger, made narrower and maximised; the window never
// leaves the screen's available area.

#include "programfolder.h"

#include "app/categorybuttons.h"
#include "catalogues/aquariumpages.h"
#include "controls/datasetgrid.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTest>

using namespace Kovri;
using namespace AppFixture;

namespace {

MainWindow *form1()
{
    return Run::form1();
}

// What a copy of the demo folder leaves behind: the executables. The rest,
// settings, databases, pictures and plug-ins, is as the build makes it.
const QStringList executables{QStringLiteral("kovri"), QStringLiteral("rar")};

// The "Показать" commands of a page's menus: its filter panels.
void showFilters(QWidget *page)
{
    for (QAction *a : page->findChildren<QAction *>())
        if (a->text().remove(QLatin1Char('&')) == QStringLiteral("Показать"))
            a->trigger();
    QCoreApplication::processEvents();
}

// What a page's grids show: every grid whose titles fit its width
// shows all its columns, titles whole, from the left edge and without a
// scroll bar; empty when all is well.
QString gridProblems(QWidget *page)
{
    QStringList problems;
    for (DatasetGrid *grid : page->findChildren<DatasetGrid *>()) {
        if (!grid->isVisible())
            continue;
        const QString name = grid->objectName();
        const QHeaderView *header = grid->horizontalHeader();
        int titles = 0;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                titles += std::max(header->sectionSizeHint(c), DatasetGrid::minFittedWidth);
        if (grid->horizontalScrollBar()->value() != 0)
            problems << name + QStringLiteral(" is not at its left edge");
        if (titles + 60 > grid->viewport()->width())
            continue; // too narrow to ask more of it
        if (grid->horizontalScrollBar()->isVisible())
            problems << name + QStringLiteral(" scrolls sideways");
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
            if (grid->columnWidth(c) < header->sectionSizeHint(c))
                problems << name + QStringLiteral(": \"%1\" is cut").arg(title);
            if (header->sectionViewportPosition(c) + grid->columnWidth(c) >
                grid->viewport()->width())
                problems << name + QStringLiteral(": \"%1\" is out of view").arg(title);
        }
    }
    return problems.join(QStringLiteral("; "));
}

} // namespace

class TestWindowSize : public QObject
{
    Q_OBJECT

    QSize m_given;
    QString m_failure;

    // Notes the first step at which the window is not as the user left it.
    void check(const QString &step)
    {
        QCoreApplication::processEvents();
        if (!m_failure.isEmpty())
            return;
        MainWindow *f = form1();
        const QRect room = f->screen()->availableGeometry();
        if (f->size() != m_given)
            m_failure = QStringLiteral("%1: %2 × %3 instead of %4 × %5")
                            .arg(step)
                            .arg(f->width())
                            .arg(f->height())
                            .arg(m_given.width())
                            .arg(m_given.height());
        else if (!room.contains(f->frameGeometry()))
            m_failure = QStringLiteral("%1: the window leaves the screen").arg(step);
        else if (const QWidget *page = f->PageControl1->currentWidget()) {
            const QSize wanted = page->minimumSizeHint();
            if (wanted.width() > page->width() || wanted.height() > page->height())
                m_failure = QStringLiteral("%1: the page needs %2 × %3, has %4 × %5")
                                .arg(step)
                                .arg(wanted.width())
                                .arg(wanted.height())
                                .arg(page->width())
                                .arg(page->height());
        }
    }

    void clickTab(int page)
    {
        QTabBar *tabs = form1()->PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        check(QStringLiteral("tab ") + tabs->tabText(page));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void keepsItsSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("as first shown") << QSize() << false;
        QTest::newRow("made larger") << QSize(1100, 800) << false;
        QTest::newRow("made narrower") << QSize(760, 600) << false;
        QTest::newRow("maximised") << QSize() << true;
    }
    void keepsItsSize()
    {
        QFETCH(QSize, size);
        QFETCH(bool, maximised);
        ProgramFolder folder;
        folder.copyDemo(executables);
        Run run;
        QVERIFY(run.start(folder.path()));
        QVERIFY(run.waitForFadeIn());
        MainWindow *f = form1();
        const QRect room = f->screen()->availableGeometry();
        QCOMPARE(room.size(), QSize(1280, 900));
        QVERIFY(room.contains(f->frameGeometry()));
        const QSize normal = size.isValid() ? size : f->size();
        if (size.isValid()) {
            f->resize(size);
            f->move(room.center() - f->frameGeometry().center() + f->pos());
        }
        if (maximised) {
            f->showMaximized();
            QTRY_VERIFY(f->isMaximized());
        }
        QCoreApplication::processEvents();
        m_given = f->size();
        m_failure.clear();
        if (size.isValid())
            QCOMPARE(m_given, size);

        QTabWidget *pages = f->PageControl1;
        const int count = pages->count();
        // Back from the last page, then forward, as the user goes by the tabs.
        for (int page = count - 1; page >= 0; --page)
            clickTab(page);
        for (int page = 1; page < count; ++page)
            clickTab(page);

        // Every item of the category panel that opens a page.
        CategoryButtons *panel = f->CategoryButtons1;
        for (int c = 0; c < panel->categoryCount(); ++c) {
            for (int i = 0; i < panel->itemCount(c); ++i) {
                const QString caption = panel->itemCaption(c, i);
                if (caption.endsWith(QLatin1String("...")) ||
                    caption == QStringLiteral("Предварительный просмотр"))
                    continue;
                if (panel->isCollapsed(c))
                    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->categoryRect(c).center());
                QTest::mouseClick(panel, Qt::LeftButton, {}, panel->itemRect(c, i).center());
                check(panel->categoryCaption(c) + QStringLiteral(" - ") + caption);
            }
        }

        // The filter panels shown, the card views of fish and plants.
        for (int page = 0; page < count; ++page) {
            clickTab(page);
            showFilters(pages->widget(page));
            check(QStringLiteral("filter on ") + pages->tabText(page));
        }
        for (AquariumListPage *aquarium : {f->fishPage, f->aquaPlantPage}) {
            for (int page = 0; page < count; ++page)
                if (pages->widget(page)->isAncestorOf(aquarium))
                    clickTab(page);
            QVERIFY(aquarium->isVisible());
            for (bool card : {true, false, true}) {
                QTest::mouseClick(aquarium->ViewButton, Qt::LeftButton);
                QCOMPARE(aquarium->isCardView(), card);
                check(QStringLiteral("card view %1").arg(card));
            }
        }
        for (int page = count - 1; page >= 0; --page)
            clickTab(page);
        QVERIFY2(m_failure.isEmpty(), qPrintable(m_failure));

        if (maximised) {
            f->showNormal();
            QTRY_VERIFY(!f->isMaximized());
            QTRY_COMPARE(f->size(), normal);
        }
        QCOMPARE(run.messages.all(), QStringList());
    }

    // Every page's grids at the first size and maximised, with the filter
    // panels hidden and shown: the columns in view, their titles whole.
    void gridsShowTheirColumns_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("first size") << false;
        QTest::newRow("maximised") << true;
    }
    void gridsShowTheirColumns()
    {
        QFETCH(bool, maximised);
        ProgramFolder folder;
        folder.copyDemo(executables);
        Run run;
        QVERIFY(run.start(folder.path()));
        QVERIFY(run.waitForFadeIn());
        MainWindow *f = form1();
        if (maximised) {
            f->showMaximized();
            QTRY_VERIFY(f->isMaximized());
        }
        QTabWidget *pages = f->PageControl1;
        for (bool filters : {false, true}) {
            for (int page = 0; page < pages->count(); ++page) {
                QTabBar *tabs = pages->tabBar();
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
                if (filters)
                    showFilters(pages->widget(page));
                QTest::qWait(10); // the grids fit their columns once the page is laid out
                const QString problems = gridProblems(pages->widget(page));
                QVERIFY2(problems.isEmpty(),
                         qPrintable(pages->tabText(page) + QStringLiteral(": ") + problems));
            }
        }
        QCOMPARE(run.messages.all(), QStringList());
    }
};

// The tests see the screen the program is tried on: 1280 × 900 (under the
// offscreen platform, which is what they run on).
int main(int argc, char **argv)
{
    QTemporaryFile screens;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        if (!screens.open())
            return 1;
        screens.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0,
                          "width": 1280, "height": 900, "logicalDpi": 96}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    TestWindowSize test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowsize.moc"
