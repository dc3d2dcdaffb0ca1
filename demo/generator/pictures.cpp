/*
 * Draws the moon phases, zodiac signs, star ratings, tooltip icons and the two title pictures, and
 * turns finished images into BMP, JPEG or PNG bytes. A picture is written as a lambda in
 * final-size coordinates and handed to supersampled, which paints it on an enlarged canvas and
 * shrinks the result. For the moon, a band number becomes an age in days through moonBandAge, and
 * litPart turns that age into the outline of the lit area. The encoders first drop the alpha
 * channel, then share one helper that answers a failed write with an empty array. Nothing is kept
 * between calls, so they may come in any order.
 */
#include "pictures.h"

#include "drawing.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace Kovri {

namespace DemoPictures {

namespace {

// In days. It closes band 26, which is shorter than the others (28.84 to 29.53), and scales an age
// to an angle in litPart.
constexpr double synodicMonth = 29.53;

// Upper bounds of bands 1 to 25, in days; band 26 runs to the month's end.
constexpr double bandBounds[moonBandCount - 1] = {
    1.15,  2.31,  3.46,  4.62,  5.77,  6.92,  8.08,  9.23,  10.38, 11.54, 12.69, 13.85, 15,
    16.15, 17.31, 18.46, 19.62, 20.77, 21.92, 23.08, 24.23, 25.38, 26.54, 27.69, 28.84};

const QColor moonDark(62, 68, 88);
const QColor moonLit(250, 238, 178);
const QColor moonSea(226, 214, 160);
const QColor navy(30, 50, 110);

// The lit part of a disc of radius r about `centre` at the given age.
QPainterPath litPart(const QPointF &centre, double r, double age)
{
    // The angle is 0 at new moon and pi at full moon. At a quarter of the month, about 7.38 days,
    // the cosine is 0 and the terminator becomes a straight vertical line, giving a half disc.
    const double theta = 2 * M_PI * age / synodicMonth;
    const double c = std::cos(theta);
    const bool waxing = age < synodicMonth / 2;
    const int steps = 120;
    QPolygonF outline;
    // The limb from top to bottom, then the terminator (a half ellipse of
    // half-width r * cos(theta)) back up.
    for (int i = 0; i <= steps; ++i) {
        const double y = -r + 2 * r * i / steps;
        // At the poles r * r - y * y is zero, and rounding could push it just below; the clamp
        // keeps sqrt from returning NaN.
        const double s = std::sqrt(std::max(0.0, r * r - y * y));
        outline << QPointF(centre.x() + (waxing ? s : -s), centre.y() + y);
    }
    // Runs upwards so that limb and terminator join into one loop instead of crossing each other.
    for (int i = steps; i >= 0; --i) {
        const double y = -r + 2 * r * i / steps;
        const double s = std::sqrt(std::max(0.0, r * r - y * y));
        // While c is positive the terminator bulges towards the lit limb and leaves a crescent;
        // once c is negative it passes the centre line and the lit part grows beyond half.
        outline << QPointF(centre.x() + (waxing ? c * s : -c * s), centre.y() + y);
    }
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

// Pointed star of five rays about `c`.
QPainterPath star(const QPointF &c, double outer, double inner)
{
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which points up because y grows downwards, and advances 36
        // degrees a step, alternating tips (even i) and notches (odd i).
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = (i % 2) ? inner : outer;
        poly << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

// A negative quality leaves the writer's own default in place. Callers recognise a failed write by
// the empty result.
QByteArray encode(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return bytes;
}

// The four emblems side by side on a soft round plate each.
void drawEmblems(QPainter &p, const QRectF &area)
{
    // Dividing by 4.6 instead of 4 keeps the gaps positive. For the 203 x 48 area of the title
    // picture d is about 44.1, which leaves gaps of about 8.8.
    const double d = std::min(area.height(), area.width() / 4.6);
    const double gap = (area.width() - 4 * d) / 3;
    const QColor plates[4] = {QColor(255, 238, 222), QColor(226, 244, 226), QColor(222, 238, 252),
                              QColor(236, 232, 250)};
    for (int i = 0; i < 4; ++i) {
        const QRectF r(area.left() + i * (d + gap), area.top() + (area.height() - d) / 2, d, d);
        p.setPen(Qt::NoPen);
        p.setBrush(plates[i]);
        p.drawEllipse(r);
        const QRectF icon = r.adjusted(d * 0.16, d * 0.16, -d * 0.16, -d * 0.16);
        switch (i) {
        case 0:
            Drawing::potIcon(p, icon);
            break;
        case 1:
            Drawing::leafIcon(p, icon);
            break;
        case 2:
            Drawing::fishIcon(p, icon);
            break;
        default:
            Drawing::moonIcon(p, icon);
            break;
        }
    }
}

// The program's picture: title, the four emblems and what the book holds.
QImage programPicture(const QSize &size, bool roomForProgress)
{
    return supersampled(
        size,
        [&](QPainter &p) {
            const double w = size.width();
            QLinearGradient sky(0, 0, 0, size.height());
            sky.setColorAt(0, QColor(238, 248, 248));
            sky.setColorAt(1, Qt::white);
            p.fillRect(QRectF(0, 0, w, size.height()), sky);
            // a teal band along the top edge
            p.fillRect(QRectF(0, 0, w, 4), QColor(0, 128, 128));

            p.setPen(QColor(0, 96, 104));
            p.setFont(Drawing::font(17, true));
            p.drawText(QRectF(0, 10, w, 28), Qt::AlignHCenter | Qt::AlignVCenter,
                       QStringLiteral("Zelvora"));
            p.setPen(QColor(90, 100, 110));
            p.setFont(Drawing::font(10));
            p.drawText(QRectF(0, 36, w, 16), Qt::AlignHCenter | Qt::AlignVCenter,
                       QStringLiteral("рецепты · цветы · аквариум · праздники"));
            drawEmblems(p, QRectF(30, 56, w - 60, 48));
            // The flag changes nothing but this closing line. The emblems end at y = 104, so the
            // 130 pixel high version keeps its last 26 rows free.
            if (!roomForProgress) {
                p.setPen(QPen(QColor(0, 128, 128, 90), 1));
                p.drawLine(QPointF(30, size.height() - 3), QPointF(w - 30, size.height() - 3));
            }
        },
        4, Qt::white);
}

} // namespace

// Accepts one past the last band: 27 gives the month's end, which moonBandAge needs for band 26.
// Band 2 reads the first table entry, 1.15.
double moonBandStart(int band)
{
    if (band <= 1)
        return 0;
    if (band > moonBandCount)
        return synodicMonth;
    return bandBounds[band - 2];
}

// Band 1 gives (0 + 1.15) / 2 = 0.575 days, band 26 gives (28.84 + 29.53) / 2 = 29.185.
double moonBandAge(int band)
{
    return (moonBandStart(band) + moonBandStart(band + 1)) / 2;
}

QImage moonPhase(int band)
{
    const double age = moonBandAge(band);
    return supersampled(QSize(60, 60), [age](QPainter &p) {
        const QPointF centre(30, 30);
        const double r = 26;
        p.setPen(Qt::NoPen);
        p.setBrush(moonDark);
        p.drawEllipse(centre, r, r);
        const QPainterPath lit = litPart(centre, r, age);
        p.setBrush(moonLit);
        p.drawPath(lit);
        // a few darker seas, seen only where the sun lights them
        p.save();
        p.setClipPath(lit);
        p.setBrush(moonSea);
        p.drawEllipse(QPointF(22, 20), 7, 5.5);
        p.drawEllipse(QPointF(35, 17), 5, 4);
        p.drawEllipse(QPointF(38, 31), 6, 7);
        p.drawEllipse(QPointF(24, 36), 4.5, 4);
        p.drawEllipse(QPointF(32, 45), 3, 2.5);
        p.restore();
    });
}

// The glyph table in zodiacSign is matched to this list by position, so a change of order here
// must be made there too.
QStringList zodiacNames()
{
    return {QStringLiteral("Близнецы"), QStringLiteral("Весы"),    QStringLiteral("Водолей"),
            QStringLiteral("Дева"),     QStringLiteral("Козерог"), QStringLiteral("Лев"),
            QStringLiteral("Овен"),     QStringLiteral("Рак"),     QStringLiteral("Рыбы"),
            QStringLiteral("Скорпион"), QStringLiteral("Стрелец"), QStringLiteral("Телец")};
}

QImage zodiacSign(int place)
{
    // The signs' characters in the order of zodiacNames().
    static const char16_t glyphs[12] = {0x264A, 0x264E, 0x2652, 0x264D, 0x2651, 0x264C,
                                        0x2648, 0x264B, 0x2653, 0x264F, 0x2650, 0x2649};
    const QString name = zodiacNames().value(place - 1);
    const QString glyph = QString(QChar(glyphs[(place - 1) % 12]));
    return supersampled(QSize(89, 105), [&](QPainter &p) {
        const QPointF c(44.5, 43);
        QRadialGradient fill(c - QPointF(10, 12), 48);
        fill.setColorAt(0, QColor(244, 248, 255));
        fill.setColorAt(1, QColor(200, 216, 244));
        p.setBrush(fill);
        p.setPen(QPen(navy, 1.6));
        p.drawEllipse(c, 38, 38);
        // faint stars about the rim
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 140, 200));
        const double angles[] = {0.3, 1.2, 2.0, 2.7, 3.5, 4.4, 5.1, 5.8};
        for (double a : angles)
            p.drawPath(star(c + QPointF(31 * std::cos(a), 31 * std::sin(a)), 2.4, 1.0));
        p.setPen(navy);
        p.setFont(Drawing::font(44));
        p.drawText(QRectF(c.x() - 36, c.y() - 34, 72, 68), Qt::AlignCenter, glyph);
        p.setFont(Drawing::font(12, true));
        p.drawText(QRectF(0, 84, 89, 19), Qt::AlignCenter, name);
    });
}

// Stars with an index below `stars` are gold: 3 gives three gold and two grey, 0 or less gives
// five grey, 5 or more five gold.
QImage rating(int stars)
{
    return supersampled(QSize(97, 20), [stars](QPainter &p) {
        for (int i = 0; i < 5; ++i) {
            const QPainterPath s = star(QPointF(10 + i * 19, 10.5), 9, 3.7);
            if (i < stars) {
                QLinearGradient gold(0, 2, 0, 18);
                gold.setColorAt(0, QColor(255, 214, 70));
                gold.setColorAt(1, QColor(240, 154, 16));
                p.setBrush(gold);
                p.setPen(QPen(QColor(176, 110, 10), 0.9));
            } else {
                p.setBrush(QColor(238, 238, 238));
                p.setPen(QPen(QColor(170, 170, 170), 0.9));
            }
            p.drawPath(s);
        }
    });
}

// Numbers 0 to 2 pick the pot, leaf and fish; any other number draws the moon.
QImage hint(int n)
{
    return supersampled(QSize(16, 16), [n](QPainter &p) {
        const QRectF r(0.5, 0.5, 15, 15);
        switch (n) {
        case 0:
            Drawing::potIcon(p, r);
            break;
        case 1:
            Drawing::leafIcon(p, r);
            break;
        case 2:
            Drawing::fishIcon(p, r);
            break;
        default:
            Drawing::moonIcon(p, r);
            break;
        }
    });
}

QImage loadingScreen()
{
    return programPicture(QSize(263, 130), true);
}

QImage aboutPicture()
{
    return programPicture(QSize(263, 110), false);
}

QByteArray toBmp(const QImage &image)
{
    return encode(image.convertToFormat(QImage::Format_RGB32), "bmp");
}

QByteArray toJpeg(const QImage &image, int quality)
{
    return encode(image.convertToFormat(QImage::Format_RGB32), "jpeg", quality);
}

QByteArray toPng(const QImage &image)
{
    return encode(image.convertToFormat(QImage::Format_RGB32), "png");
}

QImage supersampled(const QSize &size, const std::function<void(QPainter &)> &paint, int factor,
                    const QColor &background)
{
    QImage big(size * factor, QImage::Format_RGB32);
    big.fill(background);
    {
        // The inner block destroys the painter, which ends the drawing on `big` before the image
        // is read for scaling.
        QPainter p(&big);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        p.scale(factor, factor);
        paint(p);
    }
    // Both sides were enlarged by the same factor, so ignoring the aspect ratio distorts nothing
    // and the result has exactly the requested size.
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace DemoPictures

} // namespace Kovri
