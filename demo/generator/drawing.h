#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace Kovri {

// Small drawing helpers shared by the pictures of the demo folder.
namespace Drawing {

// DejaVu Sans at a size in pixels, so that the pictures do not depend on
// the screen's resolution.
QFont font(double pixelSize, bool bold = false);

// Runs the drawing of `body` in a 100 x 100 box mapped onto `rect`.
template <typename F> void inBox(QPainter &p, const QRectF &rect, F body);

// The four emblems of the program's subjects, drawn into `rect`.
void potIcon(QPainter &p, const QRectF &rect);
void leafIcon(QPainter &p, const QRectF &rect);
void fishIcon(QPainter &p, const QRectF &rect);
void moonIcon(QPainter &p, const QRectF &rect);

// A colour made lighter (f > 0) or darker (f < 0) by mixing with white or
// black; f from -1 to 1.
QColor shade(const QColor &c, double f);

// A closed path through the points.
QPainterPath polygonPath(std::initializer_list<QPointF> points);
// A leaf shape from `base` to `tip`, `width` at its widest.
QPainterPath leafPath(const QPointF &base, const QPointF &tip, double width);

} // namespace Drawing

} // namespace Kovri

#include <QPainter>

namespace Kovri {

template <typename F> void Drawing::inBox(QPainter &p, const QRectF &rect, F body)
{
    p.save();
    p.translate(rect.topLeft());
    p.scale(rect.width() / 100.0, rect.height() / 100.0);
    body();
    p.restore();
}

} // namespace Kovri
