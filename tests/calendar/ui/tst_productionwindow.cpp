// The year view "Производственный календарь" as the user reaches and drives it: opened from the
// holidays page for the clock's year, the days off marked on the sheet, another year typed in,
// the sheet saved as PDF (read back as text), a file of newer decrees loaded into the folder, and
// a data file of the folder that cannot be read.

#include "calendar/ui/holidayspage.h"
#include "calendar/ui/productionwindow.h"
#include "controls/messages.h"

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
              QStringLiteral("Часов (40/36/24 ч): 136 / 122,4 / 81,6"), QStringLiteral("Декабрь"),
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

    // "Загрузить постановление...": a file of newer decrees handed on by hand goes into the
    // folder's db/production.txt beside what is there, and the sheet turns to its year; a file
    // that does not read, or a folder file that does not, leaves everything as it was.
    void loadsADecree_data()
    {
        QTest::addColumn<QByteArray>("mine");     // db/production.txt before
        QTest::addColumn<QByteArray>("incoming"); // the file chosen
        QTest::addColumn<QByteArray>("after");    // db/production.txt after; empty: as before
        QTest::addColumn<QString>("said");
        const QByteArray decree = "2027: постановление на пробу\n2027-01-02 > 2027-05-04\n";
        QTest::newRow("into an empty folder")
            << QByteArray() << decree << decree << "Производственный календарь дополнен: 2027 год.";
        QTest::newRow("beside a year of the user's")
            << QByteArray("2015: своё\n2015-01-03 > 2015-01-09\n") << decree
            << QByteArray("2015: своё\n2015-01-03 > 2015-01-09\n\n") + decree
            << "Производственный календарь дополнен: 2027 год.";
        QTest::newRow("two years")
            << QByteArray() << decree + "2028: ещё\n2028-01-01 > 2028-05-02\n"
            << decree + "\n2028: ещё\n2028-01-01 > 2028-05-02\n"
            << "Производственный календарь дополнен: 2027 и 2028 годы.";
        QTest::newRow("a bad line")
            << QByteArray() << QByteArray("2027: x\n2027-02-30 сокращённый\n") << QByteArray()
            << "строка 2 не читается";
        QTest::newRow("the folder's file does not read")
            << QByteArray("2015: своё\n2015-01-03 > 2015-01-04\n") << decree << QByteArray()
            << "прежний файл";
    }
    void loadsADecree()
    {
        QFETCH(QByteArray, mine);
        QFETCH(QByteArray, incoming);
        QFETCH(QByteArray, after);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QDir().mkpath(folder + QStringLiteral("db"));
        const QString data = folder + QStringLiteral("db/production.txt");
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        const auto read = [](const QString &path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        if (!mine.isEmpty())
            write(data, mine);
        const QString chosen = dir.filePath(QStringLiteral("decree.txt"));
        write(chosen, incoming);

        ProductionWindow window(folder, 2026);
        window.setOpenChooser([&](QWidget *, const QString &) { return chosen; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Kovri::MessageRecorder messages;
        window.productionLoad->setFocus();
        QTest::keyClick(window.productionLoad, Qt::Key_Space);
        const QStringList shown = messages.all();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(said), qPrintable(shown.first()));
        if (after.isEmpty()) {
            QCOMPARE(messages.errors().size(), 1);
            QCOMPARE(read(data), mine);
            QCOMPARE(window.year(), 2026);
            QVERIFY(!window.calendar().knows(2027));
        } else {
            QCOMPARE(read(data), after);
            QCOMPARE(window.year(), after.contains("2028:") ? 2028 : 2027);
            QVERIFY(window.calendar().knows(2027));
            QCOMPARE(window.calendar().day(QDate(2027, 5, 4)).kind,
                     Kovri::Calendar::WorkDay::MovedDayOff);
            QVERIFY(!window.productionNote->isVisible());
        }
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
