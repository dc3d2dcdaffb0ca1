// The graphic hint window: where it goes on the desktop, what a paint draws,
// and that the widgets' tooltips reach it.

#include "controls/hintwindow.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace Kovri;

namespace {

// Pure red marks the picture; the text is dark blue.
const QColor pictureColour(255, 0, 0);
const QColor textColour(0, 64, 128);

// The findings of one paint. The flags start false and are only ever set, so one matching pixel is
// enough.
struct Painted
{
    bool pictureAtLeft = false;  // red pixels at x < 20
    bool textBeforeLeft = false; // text pixels at x < 20
    bool textAfterLeft = false;  // text pixels at x >= 20
};

// Renders the widget into an image through grab(), which runs its paint code at once. The window's
// lastPaintHadPicture() and lastPictureNumber() therefore describe the same paint as the returned
// flags.
Painted paint(HintWindow &w)
{
    const QImage image = w.grab().toImage();
    Painted p;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == pictureColour && x < 20)
                p.pictureAtLeft = true;
            // Anti-aliased text: blue clearly above red and green.
            const bool text = c.blue() < 200 && c.blue() > c.red() + 40 && c.blue() > c.green();
            // The text colour (0, 64, 128) passes: 128 is below 200, above 0 + 40 and above 64.
            // Half blended with white, about (128, 160, 192), it still passes. White fails on blue
            // 255, and the pure red of the picture fails because its blue is 0.
            if (text)
                (x < HintWindow::textLeft ? p.textBeforeLeft : p.textAfterLeft) = true;
        }
    }
    return p;
}

// The picture is 16 pixels wide, so it fits in the 20 columns left of the text. BMP keeps the
// colour exactly, which paint() needs as it compares with pure red.
void writePicture(const QString &file)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(pictureColour);
    QVERIFY(picture.save(file, "BMP"));
}

} // namespace

class TestHintWindow : public QObject
{
    Q_OBJECT

private slots:
    void boundsOnDesktop_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("bounds");
        const QRect desktop(0, 0, 1280, 1024);
        // The expected bounds are 20 wider and 4 higher than the given rectangle: 80 x 16 becomes
        // 100 x 20. The move to fit the desktop is worked out with the enlarged size.
        QTest::newRow("room around it") << QRect(100, 100, 80, 16) << QRect(100, 100, 100, 20);
        // 1250 + 100 is 1350, which is 70 past 1280, so the left edge moves to 1180.
        QTest::newRow("near the right edge: moved left with its 20 extra pixels")
            << QRect(1250, 100, 80, 16) << QRect(1180, 100, 100, 20);
        // 1015 + 20 is 1035, which is 11 past 1024, so the top moves to 1004.
        QTest::newRow("near the bottom: moved up")
            << QRect(100, 1015, 80, 16) << QRect(100, 1004, 100, 20);
        QTest::newRow("left of the desktop") << QRect(-30, 100, 80, 16) << QRect(0, 100, 100, 20);
        // Fitting the right edge alone would put the left one at 1280 - 1320 = -40. The left limit
        // must have the last word, which gives 0 and lets the right side run over.
        QTest::newRow("wider than the desktop: the left edge wins")
            << QRect(10, 100, 1300, 16) << QRect(0, 100, 1320, 20);
        // 1180 + 100 is 1280 and 1004 + 20 is 1024, so the window ends exactly at the desktop's
        // edges. The row catches an error of one pixel in the comparison.
        QTest::newRow("exactly fitting stays")
            << QRect(1180, 1004, 80, 16) << QRect(1180, 1004, 100, 20);
    }

    void boundsOnDesktop()
    {
        QFETCH(QRect, rect);
        QFETCH(QRect, bounds);
        QCOMPARE(HintWindow::boundsOnDesktop(rect, QRect(0, 0, 1280, 1024)), bounds);
    }

    void activateShowsTheTextOnTop()
    {
        HintWindow w;
        w.ActivateHint(QRect(40, 50, 90, 16), QStringLiteral("Расчет солнца"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.text(), QStringLiteral("Расчет солнца"));
        // The size grows from 90 x 16 to 110 x 20, and the position stays as long as the test
        // screen has room for it.
        QCOMPARE(w.geometry(), QRect(40, 50, 110, 20));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        // The hint must not take the focus from the window the user is working in.
        QVERIFY(w.testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(w.font().family(), QStringLiteral("Arial"));
        QVERIFY(w.font().bold());
    }

    // With only hint2.bmp present some paints show it and the others show
    // the text alone; the text always starts at x = 20.
    void onlyOnePicturePresent()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QDir(folder).mkdir(QStringLiteral("pics"));
        writePicture(folder + QStringLiteral("pics/hint2.bmp"));
        // The folder is static state of the class, so it outlives this test, while the directory
        // goes with dir. A test that depends on pictures has to set its own folder.
        HintWindow::setProgramFolder(folder);
        HintWindow w;
        w.ActivateHint(w.CalcHintRect(QPoint(10, 10), QStringLiteral("Фото")),
                       QStringLiteral("Фото"));
        int withPicture = 0;
        int without = 0;
        // The picture number differs from paint to paint, so the loop runs until both outcomes
        // were seen three times, and gives up after 200 paints.
        for (int i = 0; i < 200 && (withPicture < 3 || without < 3); ++i) {
            const Painted p = paint(w);
            QCOMPARE(p.pictureAtLeft, w.lastPaintHadPicture());
            // Only number 2 has a file here, so a paint has a picture exactly when that number was
            // picked.
            QCOMPARE(w.lastPaintHadPicture(), w.lastPictureNumber() == 2);
            QVERIFY(p.textAfterLeft);
            QVERIFY(!p.textBeforeLeft);
            ++(w.lastPaintHadPicture() ? withPicture : without);
            QTest::qWait(1); // the next paint starts from another clock value
        }
        QVERIFY(withPicture >= 3);
        QVERIFY(without >= 3);
    }

    void unreadablePictures()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QDir(folder).mkdir(QStringLiteral("pics"));
        // The files hint0.bmp to hint3.bmp are all made unreadable, so a single paint is enough
        // whichever of them it picks. Each file is closed at the end of its turn, so its content
        // is on disk before the window paints.
        for (int n = 0; n < 4; ++n) {
            QFile f(folder + QStringLiteral("pics/hint%1.bmp").arg(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("BM not really a bitmap");
        }
        HintWindow::setProgramFolder(folder);
        HintWindow w;
        w.ActivateHint(w.CalcHintRect(QPoint(10, 10), QStringLiteral("скрыть")),
                       QStringLiteral("скрыть"));
        const Painted p = paint(w);
        QVERIFY(!w.lastPaintHadPicture());
        QVERIFY(!p.pictureAtLeft);
        QVERIFY(p.textAfterLeft);
    }

    void tooltipOfAWidget_data()
    {
        QTest::addColumn<QString>("ownTip");
        QTest::addColumn<QString>("parentTip");
        QTest::addColumn<QString>("shown");
        QTest::newRow("its own") << "скрыть"
                                 << "панель"
                                 << "скрыть";
        QTest::newRow("none: the parent's") << ""
                                            << "панель"
                                            << "панель";
        QTest::newRow("none at all") << ""
                                     << ""
                                     << "";
    }

    void tooltipOfAWidget()
    {
        QFETCH(QString, ownTip);
        QFETCH(QString, parentTip);
        QFETCH(QString, shown);
        HintInstaller *installer = HintInstaller::install(QDir::tempPath() + "/");
        QVERIFY(installer);
        // Hides a hint that an earlier row may have left, so that only this row's event can make
        // one visible.
        installer->hideHint();
        QWidget parent;
        parent.setToolTip(parentTip);
        QWidget child(&parent);
        child.setToolTip(ownTip);
        child.setGeometry(0, 0, 50, 20);
        parent.show();
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), child.mapToGlobal(QPoint(5, 5)));
        // sendEvent delivers the event before it returns, so the outcome can be checked without
        // waiting.
        QApplication::sendEvent(&child, &tip);
        HintWindow *w = installer->hintWindow();
        // The window pointer may be null when no hint was shown, and that counts as not visible.
        QCOMPARE(w && w->isVisible(), !shown.isEmpty());
        if (!shown.isEmpty()) {
            QCOMPARE(w->text(), shown);
            // A press hides it again.
            QTest::mousePress(&child, Qt::LeftButton);
            QVERIFY(!w->isVisible());
        }
    }
};

QTEST_MAIN(TestHintWindow)
#include "tst_hintwindow.moc"
