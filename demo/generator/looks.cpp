/*
 * Reads drawing settings out of JSON with fallbacks, blends colours, orders indices and paints an
 * underwater backdrop. The readers never report an error: a missing key or a value of the wrong
 * type yields the fallback. Scatter in the backdrop comes from Dice, which is seeded from a name,
 * so the same name and size give the same picture.
 */
#include "looks.h"

#include "drawing.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <cmath>

namespace Kovri {

namespace Looks {

QColor colour(const QJsonValue &v, const QColor &fallback)
{
    if (!v.isString())
        return fallback;
    // A string that does not parse as a colour gives an invalid QColor, which also ends in the
    // fallback.
    const QColor c = QColor::fromString(v.toString());
    return c.isValid() ? c : fallback;
}

QColor colour(const QJsonObject &o, const char *key, const QColor &fallback)
{
    return colour(o.value(QLatin1String(key)), fallback);
}

double number(const QJsonObject &o, const char *key, double fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // Only a JSON number counts; the string "3" gives the fallback.
    return v.isDouble() ? v.toDouble() : fallback;
}

QString text(const QJsonObject &o, const char *key, const QString &fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : fallback;
}

bool flag(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toBool(false);
}

// Lays over on top of base, recursing only where both sides hold an object. Base {a:{x:1,y:2}}
// with over {a:{y:3}} gives {a:{x:1,y:3}}; arrays and explicit nulls replace the old value whole.
QJsonObject merged(const QJsonObject &base, const QJsonObject &over)
{
    QJsonObject out = base;
    for (auto it = over.begin(); it != over.end(); ++it) {
        const QJsonValue old = out.value(it.key());
        if (old.isObject() && it.value().isObject())
            out.insert(it.key(), merged(old.toObject(), it.value().toObject()));
        else
            out.insert(it.key(), it.value());
    }
    return out;
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    // Keeps each channel between those of a and b, so fromRgbF gets values in range.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QList<int> outsideIn(int count)
{
    QList<int> order;
    for (int i = 0; i < count; ++i)
        order << i;
    // Sorts by distance from the middle, farthest first; the stable sort keeps the lower index
    // first on ties. For count 5 the middle is 2, giving 0, 4, 1, 3, 2.
    std::stable_sort(order.begin(), order.end(), [count](int a, int b) {
        return std::fabs(a - (count - 1) / 2.0) > std::fabs(b - (count - 1) / 2.0);
    });
    return order;
}

// The first four hash bytes are read as little-endian, so the seed does not depend on the
// machine's byte order.
Dice::Dice(const QString &name)
    : Dice(qFromLittleEndian<quint32>(
          QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).constData()))
{
}

double Dice::next()
{
    // xorshift32: plain integer steps, the same everywhere
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // Dropping the low 8 bits leaves 24, so the result runs from 0 up to but not including 1.
    return (m_state >> 8) / double(1 << 24);
}

void waterBackground(QPainter &p, const QSizeF &size, double sandY, const QString &name)
{
    const double w = size.width(), h = size.height();
    QLinearGradient water(0, 0, 0, sandY);
    water.setColorAt(0, QColor(236, 246, 250));
    water.setColorAt(1, QColor(206, 232, 240));
    p.fillRect(QRectF(0, 0, w, h), water);
    // soft light from above
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawPath(Drawing::polygonPath({QPointF(w * 0.12, 0), QPointF(w * 0.26, 0),
                                     QPointF(w * 0.42, sandY), QPointF(w * 0.22, sandY)}));
    p.drawPath(Drawing::polygonPath({QPointF(w * 0.6, 0), QPointF(w * 0.68, 0),
                                     QPointF(w * 0.84, sandY), QPointF(w * 0.72, sandY)}));
    QPainterPath sand(QPointF(0, sandY));
    sand.cubicTo(QPointF(w * 0.3, sandY - 8), QPointF(w * 0.65, sandY + 6), QPointF(w, sandY - 4));
    sand.lineTo(w, h);
    sand.lineTo(0, h);
    sand.closeSubpath();
    QLinearGradient sandFill(0, sandY - 8, 0, h);
    sandFill.setColorAt(0, QColor(238, 226, 198));
    sandFill.setColorAt(1, QColor(222, 204, 168));
    p.setBrush(sandFill);
    p.drawPath(sand);
    // Every draw advances the same sequence, so adding, removing or reordering draws changes all
    // that follow, bubbles included.
    Dice dice(name);
    for (int i = 0; i < 14; ++i) {
        const double x = dice.between(6, w - 6);
        const double y = dice.between(sandY + 6, h - 4);
        const double r = dice.between(1.5, 4.5);
        const int g = int(dice.between(150, 200));
        p.setBrush(QColor(g, g - 8, g - 24));
        p.drawEllipse(QPointF(x, y), r * 1.3, r);
    }
    // a few bubbles rising at the edges
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.4));
    const double bx = dice.next() < 0.5 ? w * 0.06 : w * 0.93;
    for (int i = 0; i < 5; ++i) {
        const double r = 2 + (i % 3);
        // Radii cycle 2, 3, 4, 2, 3 while each bubble sits 34 higher than the last.
        p.drawEllipse(QPointF(bx + dice.between(-4, 4), sandY - 20 - i * 34), r, r);
    }
}

} // namespace Looks

} // namespace Kovri
