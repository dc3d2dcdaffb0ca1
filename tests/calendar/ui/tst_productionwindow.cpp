// The year view "Производственный календарь" as the user reaches and drives it: opened from the
// holidays page for the clock's year, the days off marked on the sheet, another year typed in,
// the sheet saved as PDF (read back as text), and a data file of the folder that cannot be read.

#include "calendar/ui/holidayspage.h"
#include "calendar/ui/productionwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;

namespace {

// The colours of the sheet's marks, as the legend shows them.
const QColor holiday(0xec, 0xa8, 0x9f);
const QColor dayOff(0xf6, 0xd3, 0xcf);
const QColor worked(0xcf, 0xe4, 0xc6);
const QColor shortened(0xfb, 0xe9, 0xae);
const QColor plain(Qt::white);

QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

void typeYear(ProductionWindow &window, const QString &year)
{
    window.productionYear->setFocus();
    window.productionYear->selectAll();
    QTest::keyClicks(window.productionYear, year);
    QTest::keyClick(window.productionYear, Qt::Key_Tab);
}

} // namespace

class TestProductionWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // The page's button opens the view of the year of the page's clock; closed as the window
    // manager closes it.
    void opensFromTheHolidaysPage()
    {
        HolidaysPage page;
        page.setClock([] { return QDateTime(QDate(2024, 4, 29), QTime(10, 0)); });
        page.resize(1000, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QString title;
        int year = 0;
        QTimer::singleShot(0, [&] {
            auto *window = qobject_cast<ProductionWindow *>(QApplication::activeModalWidget());
            QVERIFY(window);
            title = window->windowTitle();
            year = window->productionYear->value();
            window->close();
        });
        page.productionButton->setFocus();
        QTest::keyClick(page.productionButton, Qt::Key_Space);
        QCOMPARE(title, QStringLiteral("Производственный календарь"));
        QCOMPARE(year, 2024);
        QCOMPARE(page.productionAction->text(), QStringLiteral("Производственный календарь..."));
        QVERIFY(page.actions().contains(page.productionAction));
    }

    void daysMarkedOnTheSheet_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QColor>("mark");
        QTest::newRow("a holiday") << QDate(2024, 5, 1) << holiday;
        QTest::newRow("a weekday off by transfer") << QDate(2024, 4, 29) << dayOff;
        QTest::newRow("a Saturday worked") << QDate(2024, 4, 27) << worked;
        QTest::newRow("a shortened day") << QDate(2024, 3, 7) << shortened;
        QTest::newRow("an ordinary Sunday") << QDate(2024, 4, 28) << dayOff;
        QTest::newRow("an ordinary Friday") << QDate(2024, 4, 26) << plain;
        QTest::newRow("December's last day off") << QDate(2024, 12, 31) << dayOff;
    }
    void daysMarkedOnTheSheet()
    {
        QFETCH(QDate, date);
        QFETCH(QColor, mark);
        ProductionWindow window(QString(), 2024);
        window.resize(1200, 860);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage sheet = window.productionView->grab().toImage();
        const QRectF cell = window.productionView->cellRect(date);
        QVERIFY(!cell.isEmpty());
        // Inside the cell, clear of its number.
        const QPoint corner = (cell.topLeft() + QPointF(3, 3)).toPoint();
        QCOMPARE(sheet.pixelColor(corner).name(), mark.name());
    }

    // Another year typed in; the sheet saved as a PDF of the year, its months' and the year's
    // counts and hours.
    void savedAsPdf()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("calendar.pdf"));
        ProductionWindow window(QString(), 2027);
        QString suggested;
        window.setFileChooser([&](QWidget *, const QString &s) {
            suggested = s;
            return target;
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        typeYear(window, QStringLiteral("2024"));
        QCOMPARE(window.year(), 2024);
        window.productionPdf->setFocus();
        QTest::keyClick(window.productionPdf, Qt::Key_Space);
        QVERIFY(suggested.endsWith(QStringLiteral("Производственный календарь 2024.pdf")));
        QVERIFY(QFile::exists(target));
        const QString text = pdfText(target);
        for (const QString &expected :
             {QStringLiteral("Производственный календарь на 2024 год"),
              QStringLiteral("постановление Правительства РФ от 10.08.2023 № 1310"),
              QStringLiteral("Январь"), QStringLiteral("Рабочих дней 17, выходных 14"),
              QStringLiteral("Часов: 136 / 122,4 / 81,6"), QStringLiteral("Декабрь"),
              QStringLiteral("I квартал 91 57 34 454"),
              QStringLiteral("Год 366 248 118 1979 1780,6 1185,4")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
    }

    // A year without a known decree says so on the sheet itself, so the print says it too.
    void yearWithoutDecreeSaysSo()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("2031.pdf"));
        ProductionWindow window(QString(), 2031);
        window.setFileChooser([&](QWidget *, const QString &) { return target; });
        QCOMPARE(window.savePdf(), target);
        QVERIFY(pdfText(target).contains(
            QStringLiteral("Постановление о переносе выходных дней на 2031 год неизвестно")));
    }

    // A data file with a bad line: the built-in data is shown, and the window says why.
    void unreadableDataFileIsSaid()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(QStringLiteral("db")));
        QFile data(dir.filePath(QStringLiteral("db/production.txt")));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write("2027: постановление\n2027-01-02 > 2027-13-04\n");
        data.close();
        ProductionWindow window(dir.path() + QLatin1Char('/'), 2027);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.productionNote->isVisible());
        QVERIFY2(window.productionNote->text().contains(QStringLiteral("строка 2 не читается")),
                 qPrintable(window.productionNote->text()));
        QVERIFY(!window.calendar().knows(2027));
    }
};

QTEST_MAIN(TestProductionWindow)
#include "tst_productionwindow.moc"
