/*
 * Builds fonts, mixed colours and closed outlines for other drawing code, and paints four small
 * emblems with them. The emblems are written in a 100 x 100 box that inBox maps onto the given
 * rectangle, so a rectangle that is not square stretches them, and the pens and brushes set inside
 * do not leak to the caller. Within an emblem later shapes cover earlier ones, so the order of the
 * calls is part of the picture.
 */
#include "drawing.h"

#include <QPainter>

#include <cmath>

namespace Kovri {

namespace Drawing {

QFont font(double pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // Rounded to whole pixels and held at 1 or more, since Qt refuses a pixel size of zero: 0.3
    // rounds to 0 and becomes 1.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QColor shade(const QColor &c, double f)
{
    const QColor target = f >= 0 ? QColor(Qt::white) : QColor(Qt::black);
    // The strength is capped at 1, so an f out of range gives plain white or black. A channel of
    // 0.4 becomes 0.7 at f = 0.5 and 0.3 at f = -0.25; the alpha passes through unchanged.
    const double k = std::min(1.0, std::fabs(f));
    return QColor::fromRgbF(float(c.redF() + (target.redF() - c.redF()) * k),
                            float(c.greenF() + (target.greenF() - c.greenF()) * k),
                            float(c.blueF() + (target.blueF() - c.blueF()) * k), c.alphaF());
}

QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

QPainterPath leafPath(const QPointF &base, const QPointF &tip, double width)
{
    const QPointF d = tip - base;
    const double len = std::hypot(d.x(), d.y());
    // The unit normal to the leaf's axis; when base and tip coincide it is zero, which avoids a
    // division by zero.
    const QPointF n = len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF(0, 0);
    const QPointF m1 = base + d * 0.35 + n * width * 0.75;
    const QPointF m2 = base + d * 0.35 - n * width * 0.75;
    const QPointF t1 = base + d * 0.8 + n * width * 0.35;
    const QPointF t2 = base + d * 0.8 - n * width * 0.35;
    QPainterPath path(base);
    path.cubicTo(m1, t1, tip);
    // The way back takes the mirrored control points in reverse order, so both sides match. Each
    // side swells to about 0.42 of `width`, as the curve stays inside its control points.
    path.cubicTo(t2, m2, base);
    return path;
}

void potIcon(QPainter &p, const QRectF &rect)
{
    inBox(p, rect, [&] {
        // steam
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(150, 160, 175), 7, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 2; ++i) {
            QPainterPath s;
            const double x = 40 + i * 22;
            s.moveTo(x, 28);
            s.cubicTo(x - 8, 20, x + 8, 14, x, 4);
            p.drawPath(s);
        }
        // handles, body, rim and lid knob
        p.setPen(QPen(QColor(120, 30, 24), 8, Qt::SolidLine, Qt::RoundCap));
        // The inner ends at x = 16 and 84 go under the body, which spans 14 to 86 and is painted
        // later.
        p.drawLine(QPointF(6, 50), QPointF(16, 50));
        p.drawLine(QPointF(84, 50), QPointF(94, 50));
        p.setPen(QPen(QColor(120, 30, 24), 3));
        QLinearGradient body(0, 36, 0, 96);
        body.setColorAt(0, QColor(230, 70, 52));
        body.setColorAt(1, QColor(176, 36, 28));
        p.setBrush(body);
        p.drawRoundedRect(QRectF(14, 38, 72, 56), 10, 10);
        p.setBrush(QColor(245, 245, 240));
        p.drawRoundedRect(QRectF(10, 32, 80, 10), 4, 4);
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(QRectF(44, 26, 12, 8));
    });
}

void leafIcon(QPainter &p, const QRectF &rect)
{
    inBox(p, rect, [&] {
        const QPainterPath leaf = leafPath(QPointF(14, 90), QPointF(88, 10), 34);
        QLinearGradient g(10, 90, 90, 10);
        g.setColorAt(0, QColor(40, 130, 50));
        g.setColorAt(1, QColor(120, 200, 80));
        p.setBrush(g);
        p.setPen(QPen(QColor(24, 90, 36), 4));
        p.drawPath(leaf);
        p.setPen(QPen(QColor(220, 245, 200), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 86), QPointF(76, 24));
        p.setPen(QPen(QColor(24, 90, 36), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 88), QPointF(4, 98));
    });
}

void fishIcon(QPainter &p, const QRectF &rect)
{
    inBox(p, rect, [&] {
        const QPen outline(QColor(150, 60, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(outline);
        p.setBrush(QColor(250, 140, 30));
        // The tail starts at x = 66 and the body, painted after it, ends at 76, so the joint is
        // hidden.
        p.drawPath(
            polygonPath({QPointF(66, 50), QPointF(96, 24), QPointF(90, 50), QPointF(96, 76)}));
        QLinearGradient g(0, 22, 0, 78);
        g.setColorAt(0, QColor(255, 176, 60));
        g.setColorAt(1, QColor(238, 100, 20));
        p.setBrush(g);
        QPainterPath body(QPointF(4, 50));
        body.cubicTo(QPointF(20, 14), QPointF(62, 16), QPointF(76, 50));
        body.cubicTo(QPointF(62, 84), QPointF(20, 86), QPointF(4, 50));
        p.drawPath(body);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(24, 44), 8, 8);
        p.setBrush(QColor(20, 20, 30));
        p.drawEllipse(QPointF(25, 44), 4.5, 4.5);
    });
}

void moonIcon(QPainter &p, const QRectF &rect)
{
    inBox(p, rect, [&] {
        QPainterPath disc;
        disc.addEllipse(QPointF(44, 54), 40, 40);
        QPainterPath bite;
        bite.addEllipse(QPointF(66, 42), 34, 34);
        p.setPen(QPen(QColor(170, 130, 20), 4));
        QLinearGradient g(0, 14, 0, 94);
        g.setColorAt(0, QColor(255, 230, 110));
        g.setColorAt(1, QColor(240, 180, 40));
        p.setBrush(g);
        p.drawPath(disc.subtracted(bite));
        // a star beside the crescent
        QPolygonF s;
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart, alternately at radius 15 and 6, make five points;
            // starting at -90 degrees puts the first one at the top, as y grows downwards.
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double r = (i % 2) ? 6 : 15;
            s << QPointF(78 + r * std::cos(a), 24 + r * std::sin(a));
        }
        p.setPen(QPen(QColor(40, 70, 150), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(90, 130, 220));
        p.drawPolygon(s);
    });
}

} // namespace Drawing

} // namespace Kovri
