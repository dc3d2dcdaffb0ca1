#pragma once

#include "data/errors.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <stdexcept>

class QLabel;

// The catalogues' photos: decoding a stored picture for the place it is
// shown in, checking a picture file the user chose, and storing it in a
// picture field of a record.
//
// A picture is decoded at the size it is shown (QImageReader's scaled
// reading), so a photo of 7000 × 7000 pixels costs the memory of the label,
// not of the photo, and is never drawn beyond its place. A picture that does
// not decode gives an empty image and a problem text that says why: data
// that is not a picture of the expected kind, or a picture too large to
// decode at all.
namespace Kovri {

class Dataset;

enum class PictureKind
{
    Jpeg,         // photos of fish, plants and houseplant varieties
    Bitmap,       // Windows bitmaps
    JpegOrBitmap, // disease photos: JPEG first, then a bitmap
    Any           // ingredient pictures: a bitmap first, then any format Qt reads
};

// The program's texts for what is wrong with a picture.
inline const QString notJpegText = QStringLiteral("Изображение не является рисунком JPEG.");
inline const QString notBitmapText = QStringLiteral("Изображение не является рисунком BMP.");
inline const QString notJpegNorBitmapText =
    QStringLiteral("Изображение не является ни JPEG, ни точечным рисунком.");
inline const QString notPictureText = QStringLiteral("Изображение не является рисунком.");
// %1 × %2: the picture's width and height in pixels.
inline const QString tooLargeText =
    QStringLiteral("Изображение слишком велико (%1 × %2 точек), его нельзя показать.");

// What decoding a picture gave.
struct DecodedPicture
{
    QImage image;    // null when there was no picture or it did not decode
    QString problem; // empty when decoded (or when `bytes` was empty)
    bool ok() const { return problem.isEmpty(); }
};

// Decodes `bytes` as `kind`. With a valid `room` the picture is decoded
// scaled down to fit it, proportions kept; a smaller picture keeps its size.
// Empty bytes give a null image and no problem.
DecodedPicture decodePicture(const QByteArray &bytes, PictureKind kind, const QSize &room = {});

// Shows the picture in `label`, fitted to `room` (the label's own size when
// `room` is not valid), or clears the label when there is none or it does
// not decode. Returns the problem, empty when none.
QString showPicture(QLabel *label, const QByteArray &bytes, PictureKind kind, QSize room = {});

// A picture file that cannot be used; message() names the file and says
// what is wrong with it.
class PictureFileError : public FileError
{
public:
    using FileError::FileError;
};

// The file dialog's filter for choosing a picture: the common picture
// formats this program reads, in one entry "Рисунки (*.jpg *.jpeg *.png
// …)", then "Все файлы (*)".
QString pictureFileFilter();

// The bytes to store of a picture file the user chose, for a field that
// holds `kind`. A file that decodes as `kind` is stored as it is; a picture
// of another format is converted: to JPEG for Jpeg and JpegOrBitmap (a
// transparent background becomes white), to BMP for Bitmap; Any takes every
// picture as it is. Raises PictureFileError when the file is no picture, or
// one too large to convert.
QByteArray readPictureFile(const QString &fileName, PictureKind kind);

// Stores a chosen picture file in `field` of the current record of
// `dataset`: reads it as readPictureFile does, puts the record into edit,
// sets the field,
// runs `alsoSet` (a change stamp, say) and posts. When anything fails the
// record is left as it was.
void storePictureFile(Dataset &dataset, const QString &field, const QString &fileName,
                      PictureKind kind, const std::function<void()> &alsoSet = {});

} // namespace Kovri
