#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

namespace Kovri {

// The pictures of the demo program folder, drawn here with QPainter. Every
// function draws the same pixels on every run: no clock, no random numbers,
// text only in DejaVu Sans.
namespace DemoPictures {

// --- the calendar database ------------------------------------------------

// The moon's age bands of the phase pictures: band p (1 to 26) runs from
// bandStart(p) to bandStart(p + 1) days; the last one ends with the
// synodic month (29.53 days).
constexpr int moonBandCount = 26;
double moonBandStart(int band);
// The age the picture of a band shows: the middle of the band.
double moonBandAge(int band);
// The lit part of the disc at the band's age as seen from the northern
// hemisphere (waxing lit on the right), 60 x 60 on white.
QImage moonPhase(int band);

// The twelve signs in the order the holidays page looks them up (their
// Russian names in alphabetical order).
QStringList zodiacNames();
// The sign at place 1 to 12 of that order: its glyph in a circle and its
// name, 89 x 105 on white.
QImage zodiacSign(int place);

// --- the recipes database -------------------------------------------------

// A small picture of an ingredient, 64 x 64 on white, chosen by its name
// and, for names not known here, by its kind of product. Null when neither
// is known.
QImage ingredient(const QString &name, const QString &kind);
// The same drawing in a box of any size, for the still lifes; nothing for a
// name not known here.
void drawIngredient(QPainter &p, const QRectF &box, const QString &name);

// --- pics/ ------------------------------------------------------------------

// The rating picture of a recipe: `stars` gold stars of five, 97 x 20.
QImage rating(int stars);
// The tooltip pictures hint0 to hint3, 16 x 16.
QImage hint(int n);

// The pictures of the left panel, pics/<name>.jpg.
struct PanelPicture
{
    QString name;
    std::function<QImage()> draw;
};
QList<PanelPicture> panelPictures();

// The loading screen (263 x 130, room left for the label and the progress
// bar at the bottom) and the about box picture (263 x 110).
QImage loadingScreen();
QImage aboutPicture();

// --- encoders ---------------------------------------------------------------

QByteArray toBmp(const QImage &image);
QByteArray toJpeg(const QImage &image, int quality = 90);
QByteArray toPng(const QImage &image);

// Draws `paint` on a white image `factor` times larger than `size` (the
// painter is scaled, so `paint` works in the final coordinates) and scales
// it down smoothly: clean edges on very small pictures.
QImage supersampled(const QSize &size, const std::function<void(QPainter &)> &paint, int factor = 4,
                    const QColor &background = Qt::white);

} // namespace DemoPictures

} // namespace Kovri
