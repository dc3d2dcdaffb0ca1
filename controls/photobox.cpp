/*
 * Decodes stored pictures for display and turns picture files into bytes for a record's field.
 * decodePicture() tries the formats of a kind in order and yields the first image or a problem
 * text, which showPicture() passes on to a label and its caller. For storing, readPictureFile()
 * uses the same decoder as a test and falls back on converted() for other formats, and
 * storePictureFile() posts the result. Showing reports a problem by return value, storing by
 * PictureFileError.
 */
#include "controls/photobox.h"

#include "data/dataset.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

namespace Kovri {

namespace {

// The order is the order of the attempts. An empty name lets the reader detect the format from the
// content.
QList<QByteArray> formatsOf(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Jpeg:
        return {"jpeg"};
    case PictureKind::Bitmap:
        return {"bmp"};
    case PictureKind::JpegOrBitmap:
        return {"jpeg", "bmp"};
    case PictureKind::Any:
        return {"bmp", QByteArray()};
    }
    return {};
}

QString notOfKindText(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Jpeg:
        return notJpegText;
    case PictureKind::Bitmap:
        return notBitmapText;
    case PictureKind::JpegOrBitmap:
        return notJpegNorBitmapText;
    case PictureKind::Any:
        break;
    }
    return notPictureText;
}

// Whether a picture of that size is beyond what the reader may allocate.
bool beyondAllocationLimit(const QSize &size)
{
    // The limit is in megabytes, 0 meaning none, and a pixel is counted as 4 bytes. With a limit
    // of 256 (268,435,456 bytes), 8000 × 8000 needs 256,000,000 and passes, while 9000 × 9000
    // needs 324,000,000 and does not. The 64-bit product keeps large sides from overflowing an
    // int.
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return limitBytes > 0 && qint64(size.width()) * size.height() * 4 > limitBytes;
}

} // namespace

DecodedPicture decodePicture(const QByteArray &bytes, PictureKind kind, const QSize &room)
{
    DecodedPicture out;
    if (bytes.isEmpty())
        return out;
    QSize tooLarge;
    for (const QByteArray &format : formatsOf(kind)) {
        // Each attempt gets its own buffer, since a failed reader may have moved the position in
        // the last one.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        // Only the format asked for, whatever the data claims.
        reader.setDecideFormatFromContent(format.isEmpty());
        if (!reader.canRead())
            continue;
        // The size comes from the header, before any pixels are decoded. In a room of 200 × 200, a
        // picture of 4000 × 3000 is read as 200 × 150. One of 5000 × 10 in 100 × 100 would get
        // height 0, which expandedTo() raises to 1. A room with a zero side sets no limit.
        const QSize full = reader.size();
        if (full.isValid() && room.isValid() && !room.isEmpty() &&
            (full.width() > room.width() || full.height() > room.height()))
            reader.setScaledSize(full.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        QImage image = reader.read();
        if (!image.isNull()) {
            out.image = std::move(image);
            return out;
        }
        // Formats that cannot decode scaled (bitmaps) need room for the whole.
        if (full.isValid() && beyondAllocationLimit(full))
            tooLarge = full;
    }
    // Excess size is the more exact reason, so it wins over the wrong kind.
    out.problem = tooLarge.isValid() ? tooLargeText.arg(tooLarge.width()).arg(tooLarge.height())
                                     : notOfKindText(kind);
    return out;
}

QString showPicture(QLabel *label, const QByteArray &bytes, PictureKind kind, QSize room)
{
    if (!room.isValid())
        room = label->size();
    const DecodedPicture picture = decodePicture(bytes, kind, room);
    // Tests the image rather than the problem: empty bytes give no problem, yet the old picture
    // must go.
    if (picture.image.isNull())
        label->clear();
    else
        label->setPixmap(QPixmap::fromImage(picture.image));
    return picture.problem;
}

QString pictureFileFilter()
{
    // The usual formats of cameras, scanners and the web, as far as this
    // build of Qt reads them; JPEG first, as most photos are.
    static const char *const common[][2] = {{"jpeg", "*.jpg *.jpeg"}, {"png", "*.png"},
                                            {"bmp", "*.bmp"},         {"gif", "*.gif"},
                                            {"webp", "*.webp"},       {"tiff", "*.tif *.tiff"}};
    // A mask is offered only if Qt has a reader for it. With just JPEG and PNG the first entry is
    // "Рисунки (*.jpg *.jpeg *.png)"; ";;" separates the entries of a file dialog's filter.
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList masks;
    for (const auto &format : common)
        if (readable.contains(QByteArray(format[0])))
            masks << QLatin1String(format[1]);
    return QStringLiteral("Рисунки (%1);;Все файлы (*)").arg(masks.join(QLatin1Char(' ')));
}

namespace {

// The picture of any format Qt reads, encoded as `format` ("jpeg", "bmp").
QByteArray converted(const QByteArray &bytes, const char *format, const QString &fileName)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A photo turned by its camera tag is stored the way it is seen.
    reader.setAutoTransform(true);
    // Asked before read(), because a failed read leaves no image to take the size from for the
    // message.
    const QSize size = reader.size();
    QImage image = reader.read();
    if (image.isNull()) {
        const QString problem = size.isValid() && beyondAllocationLimit(size)
                                    ? tooLargeText.arg(size.width()).arg(size.height())
                                    : notPictureText;
        throw PictureFileError(QStringLiteral("Файл %1: %2").arg(fileName, problem));
    }
    if (image.hasAlphaChannel()) {
        // JPEG and the stored bitmaps have no transparency: white shows
        // through, as on the page.
        QImage flat(image.size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so the white must be laid down before the picture
        // is drawn over it.
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    QByteArray out;
    QBuffer target(&out);
    target.open(QIODevice::WriteOnly);
    QImageWriter writer(&target, format);
    writer.setQuality(90);
    if (!writer.write(image))
        throw PictureFileError(
            QStringLiteral("Файл %1 не удалось перевести в %2: %3")
                .arg(fileName, QString::fromLatin1(format).toUpper(), writer.errorString()));
    return out;
}

} // namespace

QByteArray readPictureFile(const QString &fileName, PictureKind kind)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureFileError(
            QStringLiteral("Файл %1 не открывается: %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    // Must come before decoding: decodePicture() reports no problem for empty bytes, so ok() would
    // accept an empty file.
    if (bytes.isEmpty())
        throw PictureFileError(QStringLiteral("Файл %1 пуст.").arg(fileName));
    // Decoded small: what counts is that it decodes, not its pixels.
    const DecodedPicture picture = decodePicture(bytes, kind, QSize(64, 64));
    if (picture.ok())
        return bytes;
    // For Any the decoder has already tried whatever Qt can detect, so a conversion could gain
    // nothing.
    if (kind == PictureKind::Any)
        throw PictureFileError(QStringLiteral("Файл %1: %2").arg(fileName, picture.problem));
    return converted(bytes, kind == PictureKind::Bitmap ? "bmp" : "jpeg", fileName);
}

void storePictureFile(Dataset &dataset, const QString &field, const QString &fileName,
                      PictureKind kind, const std::function<void()> &alsoSet)
{
    // Reading and converting come before edit(), so an unusable file throws while the record is
    // still untouched. alsoSet() runs before post(), so its values go in with the picture.
    const QByteArray bytes = readPictureFile(fileName, kind);
    dataset.edit();
    PendingEdit guard(dataset);
    dataset.setBlob(field, bytes);
    if (alsoSet)
        alsoSet();
    dataset.post();
}

} // namespace Kovri
