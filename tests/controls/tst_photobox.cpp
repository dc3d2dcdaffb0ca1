// Photos decoded for the place they are shown in, and picture files checked
// before they are stored: sizes, formats, and the texts for what is wrong.

#include "controls/photobox.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using Kovri::PictureKind;

namespace {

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
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("problem");

        const QString tooLarge = Kovri::tooLargeText.arg(12000).arg(12000);
        QTest::newRow("small JPEG keeps its size")
            << encoded({40, 30}, "JPG") << int(PictureKind::Jpeg) << QSize(100, 100)
            << QSize(40, 30) << QString();
        QTest::newRow("large JPEG fitted to its place")
            << encoded({2000, 1000}, "JPG") << int(PictureKind::Jpeg) << QSize(200, 200)
            << QSize(200, 100) << QString();
        QTest::newRow("large bitmap fitted to its place")
            << encoded({1200, 2400}, "BMP") << int(PictureKind::Any) << QSize(300, 95)
            << QSize(47, 95) << QString();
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
        QTest::newRow("truncated JPEG")
            << encoded({400, 300}, "JPG").left(40) << int(PictureKind::Jpeg) << QSize(100, 100)
            << QSize() << Kovri::notJpegText;
        QTest::newRow("bitmap too large to decode")
            << bitmapHeader(12000, 12000) << int(PictureKind::Bitmap) << QSize(100, 100) << QSize()
            << tooLarge;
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
        QCOMPARE(p.image.isNull() ? QSize() : p.image.size(), size);
    }

    // A label shows the picture within its own size, or nothing.
    void shownInALabel()
    {
        QLabel label;
        label.resize(120, 80);
        QCOMPARE(Kovri::showPicture(&label, encoded({1200, 1200}, "JPG"), PictureKind::Jpeg),
                 QString());
        QCOMPARE(label.pixmap().size(), QSize(80, 80));
        QCOMPARE(Kovri::showPicture(&label, "junk", PictureKind::Jpeg), Kovri::notJpegText);
        QVERIFY(label.pixmap().isNull());
    }

    void chosenFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message"); // %1: the file's path

        QTest::newRow("a JPEG") << "a.jpg" << encoded({4000, 3000}, "JPG") << int(PictureKind::Jpeg)
                                << QString();
        QTest::newRow("a bitmap named .jpg")
            << "b.jpg" << encoded({40, 30}, "BMP") << int(PictureKind::Jpeg)
            << QStringLiteral("Файл %1: ") + Kovri::notJpegText;
        QTest::newRow("an empty file") << "c.bmp" << QByteArray() << int(PictureKind::Bitmap)
                                       << QStringLiteral("Файл %1 пуст.");
        QTest::newRow("a damaged bitmap")
            << "d.bmp" << encoded({40, 30}, "BMP").left(30) << int(PictureKind::Bitmap)
            << QStringLiteral("Файл %1: ") + Kovri::notBitmapText;
        QTest::newRow("a missing file")
            << "" << QByteArray() << int(PictureKind::Jpeg)
            << QStringLiteral("Файл %1 не открывается: No such file or directory");
    }
    void chosenFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString path = dir.filePath(name.isEmpty() ? QStringLiteral("none.jpg") : name);
        if (!name.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        try {
            QCOMPARE(Kovri::readPictureFile(path, PictureKind(kind)), bytes);
            QCOMPARE(message, QString());
        } catch (const Kovri::PictureFileError &e) {
            QCOMPARE(e.message(), message.arg(path));
        }
    }
};

QTEST_MAIN(TestPhotoBox)
#include "tst_photobox.moc"
