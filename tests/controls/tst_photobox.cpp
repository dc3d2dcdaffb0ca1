// Photos decoded for the place they are shown in, and picture files checked
// before they are stored: sizes, formats, and the texts for what is wrong.

#include "controls/photobox.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using Kovri::PictureKind;

namespace {

// Builds a picture of one colour and returns it as file content in the given format. The single
// colour lets chosenFile() compare a pixel after a conversion.
QByteArray encoded(const QSize &size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Appends the lowest bytes of the value, the lowest first: 54 in 4 bytes becomes 36 00 00 00 in
// hexadecimal.
void putLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

// The header of a 24-bit bitmap of that size, without its pixels: enough
// for a reader to learn the size and try to make room for it.
QByteArray bitmapHeader(int width, int height)
{
    QByteArray out("BM");
    // The 54 bytes are the file header of 14 and the info header of 40; the pixels start behind
    // them. Rows of a bitmap are padded to a multiple of 4 bytes, which this size leaves out: at a
    // width of 12000 a row has 36000 bytes and needs no padding. 3 x 12000 x 12000 is 432,000,000,
    // which fits in 32 bits.
    putLe(out, 54 + 3u * width * height, 4);
    putLe(out, 0, 4);
    putLe(out, 54, 4);
    putLe(out, 40, 4);
    putLe(out, quint32(width), 4);
    putLe(out, quint32(height), 4);
    putLe(out, 1, 2);
    putLe(out, 24, 2);
    putLe(out, 0, 4);
    putLe(out, 3u * width * height, 4);
    putLe(out, 2835, 4);
    putLe(out, 2835, 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);
    // The few zero bytes stand where the pixels would begin, far fewer than the header announces.
    return out + QByteArray(64, '\0');
}

} // namespace

class TestPhotoBox : public QObject
{
    Q_OBJECT

private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The kind travels as an int, so the enum needs no meta-type declaration, and decode()
        // casts it back.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("problem");

        const QString tooLarge = Kovri::tooLargeText.arg(12000).arg(12000);
        // A picture smaller than its place is not enlarged.
        QTest::newRow("small JPEG keeps its size")
            << encoded({40, 30}, "JPG") << int(PictureKind::Jpeg) << QSize(100, 100)
            << QSize(40, 30) << QString();
        // The width is the tighter side: 2000 to 200 is a tenth, so the height becomes 100.
        QTest::newRow("large JPEG fitted to its place")
            << encoded({2000, 1000}, "JPG") << int(PictureKind::Jpeg) << QSize(200, 200)
            << QSize(200, 100) << QString();
        // Here the height decides: 1200 x 95 / 2400 is 47.5, and the expected width is 47, rounded
        // down so that the picture stays within its place.
        QTest::newRow("large bitmap fitted to its place")
            << encoded({1200, 2400}, "BMP") << int(PictureKind::Any) << QSize(300, 95)
            << QSize(47, 95) << QString();
        // A default QSize is invalid, and that stands for no limit.
        QTest::newRow("no room given: full size")
            << encoded({300, 200}, "BMP") << int(PictureKind::Bitmap) << QSize() << QSize(300, 200)
            << QString();
        QTest::newRow("bitmap where a JPEG is due")
            << encoded({40, 30}, "BMP") << int(PictureKind::Jpeg) << QSize(100, 100) << QSize()
            << Kovri::notJpegText;
        QTest::newRow("bitmap for a disease")
            << encoded({40, 30}, "BMP") << int(PictureKind::JpegOrBitmap) << QSize(100, 100)
            << QSize(40, 30) << QString();
        QTest::newRow("PNG for an ingredient") << encoded({40, 30}, "PNG") << int(PictureKind::Any)
                                               << QSize(100, 100) << QSize(40, 30) << QString();
        QTest::newRow("text for an ingredient")
            << QByteArray("not a picture at all") << int(PictureKind::Any) << QSize(100, 100)
            << QSize() << Kovri::notPictureText;
        // The first 40 bytes still begin like a JPEG but hold no picture. The problem text is the
        // same as for a foreign format.
        QTest::newRow("truncated JPEG")
            << encoded({400, 300}, "JPG").left(40) << int(PictureKind::Jpeg) << QSize(100, 100)
            << QSize() << Kovri::notJpegText;
        // 144 million pixels. The size is read from the header alone, and the refusal must name it
        // instead of calling the data no picture.
        QTest::newRow("bitmap too large to decode")
            << bitmapHeader(12000, 12000) << int(PictureKind::Bitmap) << QSize(100, 100) << QSize()
            << tooLarge;
        // Empty data means that there is no picture, which is not a problem: both the image and
        // the text stay empty.
        QTest::newRow("no picture")
            << QByteArray() << int(PictureKind::Jpeg) << QSize(100, 100) << QSize() << QString();
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QSize, room);
        QFETCH(QSize, size);
        QFETCH(QString, problem);
        const Kovri::DecodedPicture p = Kovri::decodePicture(bytes, PictureKind(kind), room);
        QCOMPARE(p.problem, problem);
        // A null image reports its size as 0 x 0, while a default QSize is -1 x -1, so the null
        // case is mapped to match the rows.
        QCOMPARE(p.image.isNull() ? QSize() : p.image.size(), size);
    }

    // A label shows the picture within its own size, or nothing.
    void shownInALabel()
    {
        QLabel label;
        // The label's size has to be set first, since it is the room the picture is fitted to: the
        // square of 1200 becomes 80 x 80 in 120 x 80.
        label.resize(120, 80);
        QCOMPARE(Kovri::showPicture(&label, encoded({1200, 1200}, "JPG"), PictureKind::Jpeg),
                 QString());
        QCOMPARE(label.pixmap().size(), QSize(80, 80));
        // A failed picture must also clear the one before it, or the label would go on showing a
        // picture that belongs to other data.
        QCOMPARE(Kovri::showPicture(&label, "junk", PictureKind::Jpeg), Kovri::notJpegText);
        QVERIFY(label.pixmap().isNull());
    }

    // A chosen file is stored as it is when it is of the field's kind, and
    // converted when it is a picture of another format.
    void chosenFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("stored"); // empty: the file's own bytes; else the format
        QTest::addColumn<QString>("message");   // %1: the file's path

        // Even a very large JPEG is kept byte for byte; fitting to a size is a matter of showing,
        // not of storing.
        QTest::newRow("a JPEG") << "a.jpg" << encoded({4000, 3000}, "JPG") << int(PictureKind::Jpeg)
                                << QByteArray() << QString();
        // The content decides about the format, not the file's name.
        QTest::newRow("a bitmap named .jpg becomes JPEG")
            << "b.jpg" << encoded({40, 30}, "BMP") << int(PictureKind::Jpeg) << QByteArray("jpeg")
            << QString();
        QTest::newRow("a PNG for a fish becomes JPEG")
            << "b.png" << encoded({40, 30}, "PNG") << int(PictureKind::Jpeg) << QByteArray("jpeg")
            << QString();
        QTest::newRow("a PNG for a disease becomes JPEG")
            << "b.png" << encoded({40, 30}, "PNG") << int(PictureKind::JpegOrBitmap)
            << QByteArray("jpeg") << QString();
        QTest::newRow("a bitmap for a disease stays a bitmap")
            << "b.bmp" << encoded({40, 30}, "BMP") << int(PictureKind::JpegOrBitmap) << QByteArray()
            << QString();
        QTest::newRow("a PNG for an ingredient becomes a bitmap")
            << "b.png" << encoded({40, 30}, "PNG") << int(PictureKind::Bitmap) << QByteArray("bmp")
            << QString();
        QTest::newRow("a web page is no picture")
            << "e.jpg" << QByteArray("<html>404</html>") << int(PictureKind::Jpeg) << QByteArray()
            << QStringLiteral("Файл %1: ") + Kovri::notPictureText;
        QTest::newRow("an empty file") << "c.bmp" << QByteArray() << int(PictureKind::Bitmap)
                                       << QByteArray() << QStringLiteral("Файл %1 пуст.");
        // 30 bytes end inside the 54 bytes of the headers, so the size and format cannot be read
        // in full.
        QTest::newRow("a damaged bitmap")
            << "d.bmp" << encoded({40, 30}, "BMP").left(30) << int(PictureKind::Bitmap)
            << QByteArray() << QStringLiteral("Файл %1: ") + Kovri::notPictureText;
        // An empty name tells chosenFile() to write no file. The end of the message is the
        // system's own text, so the row depends on that wording.
        QTest::newRow("a missing file")
            << "" << QByteArray() << int(PictureKind::Jpeg) << QByteArray()
            << QStringLiteral("Файл %1 не открывается: No such file or directory");
    }
    void chosenFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QByteArray, stored);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString path = dir.filePath(name.isEmpty() ? QStringLiteral("none.jpg") : name);
        if (!name.isEmpty()) {
            // The file object lives only in this block, so it is closed and its bytes are written
            // out before readPictureFile opens the path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QByteArray read;
        try {
            read = Kovri::readPictureFile(path, PictureKind(kind));
        } catch (const Kovri::PictureFileError &e) {
            // The path is filled in here because the temporary folder is not known when the rows
            // are made. A row that expects no error fails at this comparison, as its message is
            // empty.
            QCOMPARE(e.message(), message.arg(path));
            return;
        }
        // Reached only when nothing was thrown, so a row that expects an error fails here.
        QCOMPARE(message, QString());
        if (stored.isEmpty()) {
            // No conversion was due, so the bytes must be exactly those of the file, not encoded
            // anew.
            QCOMPARE(read, bytes);
            return;
        }
        // Converted: of the field's format, the same picture.
        QBuffer buffer(&read);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The format is asked before read(), while the device still stands at the start of the
        // data from which it is recognised.
        QCOMPARE(reader.format(), stored);
        const QImage image = reader.read();
        // The rows with a conversion all start from a 40 x 30 picture, so the size must be
        // unchanged, and (20, 15) is its middle.
        QCOMPARE(image.size(), QSize(40, 30));
        const QColor pixel = image.pixelColor(20, 15);
        const QColor cyan(Qt::darkCyan);
        // JPEG does not keep colours exactly, so each channel may be off by up to 7.
        QVERIFY2(qAbs(pixel.red() - cyan.red()) < 8 && qAbs(pixel.green() - cyan.green()) < 8 &&
                     qAbs(pixel.blue() - cyan.blue()) < 8,
                 qPrintable(pixel.name()));
    }

    // JPEG has no transparency: a transparent picture is stored on white,
    // not on black.
    void transparentPictureStoredOnWhite()
    {
        QImage image(10, 10, QImage::Format_ARGB32);
        // Qt's transparent colour is black with an alpha of 0, so simply dropping the alpha would
        // store a black picture.
        image.fill(Qt::transparent);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("clear.png"));
        QVERIFY(image.save(path, "PNG"));
        const QByteArray read = Kovri::readPictureFile(path, PictureKind::Jpeg);
        const QImage stored = QImage::fromData(read, "JPEG");
        QVERIFY(!stored.isNull());
        // White has a lightness of 255; the margin leaves room for the loss of JPEG.
        QVERIFY2(stored.pixelColor(5, 5).lightness() > 245,
                 qPrintable(stored.pixelColor(5, 5).name()));
    }

    // The file dialogs offer the common formats under a Russian caption,
    // then every file.
    void filterOffersTheCommonFormats()
    {
        const QString filter = Kovri::pictureFileFilter();
        // The list of patterns is left open after *.gif, so further formats may follow without
        // breaking the check.
        QVERIFY2(filter.startsWith(QStringLiteral("Рисунки (*.jpg *.jpeg *.png *.bmp *.gif")),
                 qPrintable(filter));
        // The two semicolons separate one filter from the next in a Qt file dialog.
        QVERIFY2(filter.endsWith(QStringLiteral(");;Все файлы (*)")), qPrintable(filter));
    }
};

// Needs the full QApplication, since QLabel and its pixmap cannot be used without one.
QTEST_MAIN(TestPhotoBox)
#include "tst_photobox.moc"
