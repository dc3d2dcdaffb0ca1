// Fish and the signs of their diseases, drawn from the descriptions in
// aquarium/fish_looks.json and aquarium/disease_looks.json.
//
// A fish is laid out in its own units: the nose at x = 0, the root of the
// tail at x = 1, the body's middle line at y = 0. Positions along the body
// ("at", "from", "to") are fractions of that length; heights across it
// ("y", "y0", "y1") are fractions of the depth at that place, 0 at the back
// and 1 at the belly, so that stripes follow the body's outline.

#include "looks.h"

#include "drawing.h"
#include "pictures.h"

#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace Kovri {

namespace Looks {

namespace {

using Drawing::shade;

// drawFish writes out the fish's centre and the room for it in pixels of this size, so a change
// here needs new numbers there too.
const QSize fishSize(400, 300);

QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
}

// The outline of the body and the places along it.
struct Body
{
    double h = 0.36;   // depth at the deepest point, in lengths
    double back = 0.5; // the share of the depth above the middle line
    double m = 0.4;    // where the back is highest
    double mb = 0.4;   // where the belly is lowest
    double ped = 0.32; // the depth at the tail's root, of the greatest
    double nose = 0.6; // 0.5 a round head, 1 a pointed one
    double noseY = 0;  // the mouth above (-) or below (+) the middle line
    double flat = 0;   // a flat belly, 0 to 1
    double swell = 0;  // a swollen belly
    double thin = 0;   // a sunken belly
    double bend = 0;   // a bent spine

    // The share of the full depth at `u`, from 0 at the nose to 1 at `m` and down to `ped` at the
    // tail's root. `u` is clamped, so places beyond the tail's root keep its depth. `m` must be
    // above 0, because it divides in the front part.
    static double profile(double u, double m, double ped, double nose)
    {
        u = std::clamp(u, 0.0, 1.0);
        if (u <= m) {
            const double t = (m - u) / m;
            // With m = 0.4 and nose = 0.5, u = 0.2 gives t = 0.5 and the root of 0.75, about 0.87;
            // a larger exponent makes the head slimmer. The max keeps rounding from handing pow a
            // negative base, which would give NaN.
            return std::pow(std::max(0.0, 1 - t * t), nose);
        }
        const double t = (u - m) / (1 - m);
        // Half a cosine wave, level at both ends so that no kink shows at `m`. Midway between `m`
        // and the tail, ped = 0.32 gives 0.32 + 0.68 * 0.5 = 0.66.
        return ped + (1 - ped) * 0.5 * (1 + std::cos(M_PI * t));
    }
    // The height of the middle line at `u`. The mouth's offset fades with the square of the
    // distance and is gone at `m`, while the bend is an arch that leaves the nose and the tail's
    // root in place. Both scale with the depth, and positive values go down, since y grows
    // downwards.
    double centre(double u) const
    {
        const double front = std::max(0.0, 1 - u / std::max(0.05, m));
        return noseY * h * front * front + bend * h * std::sin(M_PI * u);
    }
    double top(double u) const { return centre(u) - h * back * profile(u, m, ped, nose); }
    double bottom(double u) const
    {
        // The belly has its own lowest point `mb`. Flatness stretches the profile and cuts it at
        // full depth: with flat = 0.5, each place whose share is 0.67 or more reaches the full
        // depth, which makes the level stretch.
        double s = profile(u, mb, ped, nose);
        if (flat > 0)
            s = std::min(1.0, s * (1 + flat));
        // A bell curve around u = 0.45, close to 0 at the nose and the tail. It is applied after
        // the cap at 1, so a swollen belly can hang below the normal depth: swell = 0.5 makes it
        // one and a half times as deep there.
        const double bump = std::exp(-std::pow((u - 0.45) / 0.22, 2));
        return centre(u) + h * (1 - back) * s * (1 + swell * bump - thin * bump);
    }
    // Turns a place on the body into a point. `y` is not clamped: below 0 or above 1 it runs on
    // past the outline, which the marks use to reach beyond the edge before the clip cuts them.
    double at(double u, double y) const { return top(u) + (bottom(u) - top(u)) * y; }
    // The outline runs from the nose along the back to the tail's root and returns along the
    // belly. The root is left as a straight upright edge; the tail starts a little further
    // forward, at 0.97, so no gap opens there.
    QPainterPath path() const
    {
        QPainterPath p(QPointF(0, centre(0)));
        const int steps = 120;
        for (int i = 1; i <= steps; ++i) {
            const double u = double(i) / steps;
            p.lineTo(u, top(u));
        }
        for (int i = steps; i >= 0; --i) {
            const double u = double(i) / steps;
            p.lineTo(u, bottom(u));
        }
        p.closeSubpath();
        return p;
    }
};

// A fin on the back (up = true) or under the belly from `from` to `to`:
// `height` at its peak, the peak at `peak` along the base (beyond 1 sweeps
// it backwards), `round` from a pointed (0) to a rounded (1) outline.
QPainterPath finPath(const Body &b, bool up, double from, double to, double height, double peak,
                     double round)
{
    auto edge = [&](double u) { return up ? b.top(u) : b.bottom(u); };
    const double dir = up ? -1 : 1;
    // Both ends of the base sit 0.02 inside the body, which is painted over the fins on the back
    // and belly and so hides the seam.
    const QPointF a(from, edge(from) - dir * 0.02);
    const QPointF e(to, edge(to) - dir * 0.02);
    const double pu = from + (to - from) * peak;
    // The height is measured from the outline at the peak, or at the nearer end when the peak lies
    // beyond the base: from 0.4 to 0.6 with peak 1.2 puts the tip at x = 0.64, measured from the
    // edge at 0.6. `from` must not exceed `to`, as std::clamp requires.
    const QPointF tip(pu, edge(std::clamp(pu, from, to)) + dir * height);
    QPainterPath p(a);
    p.cubicTo(QPointF(a.x() + (tip.x() - a.x()) * (0.2 - 0.2 * round),
                      a.y() + dir * height * (0.6 + 0.4 * round)),
              QPointF(tip.x() - (to - from) * 0.25 * round, tip.y()), tip);
    const QPointF back(to + (to - from) * 0.15 * round, edge(to) + dir * height * 0.35 * round);
    p.cubicTo(QPointF(tip.x() + (to - from) * 0.3 * round, tip.y() + dir * -height * 0.1), back, e);
    p.closeSubpath();
    return p;
}

QPainterPath tailPath(const Body &b, const QJsonObject &t, double spreadDefault)
{
    const QString kind = text(t, "kind", QStringLiteral("fork"));
    const double len = number(t, "size", 0.3);
    const double spread = number(t, "spread", spreadDefault);
    const double yc = b.centre(1) + (b.top(1) + b.bottom(1) - 2 * b.centre(1)) / 2;
    const double d = (b.bottom(1) - b.top(1)) / 2;
    // The root starts at 0.97, inside the body, and every shape below runs from `top` round the
    // outer edge to `bot`, so the closing line stays under the body.
    const QPointF top(0.97, yc - d), bot(0.97, yc + d);
    const QPointF upTip(1 + len, yc - spread / 2), lowTip(1 + len, yc + spread / 2);
    QPainterPath p(top);
    if (kind == QLatin1String("round") || kind == QLatin1String("veil")) {
        const double droop = kind == QLatin1String("veil") ? spread * 0.25 : 0;
        p.cubicTo(QPointF(1 + len * 0.4, yc - spread * 0.55),
                  QPointF(1 + len * 1.05, yc - spread * 0.45), QPointF(1 + len, yc + droop));
        p.cubicTo(QPointF(1 + len * 0.95, yc + spread * 0.55 + droop),
                  QPointF(1 + len * 0.4, yc + spread * 0.6 + droop), bot);
    } else if (kind == QLatin1String("fan") || kind == QLatin1String("truncate")) {
        const double bulge = kind == QLatin1String("fan") ? len * 0.18 : len * 0.03;
        p.lineTo(upTip);
        p.quadTo(QPointF(1 + len + bulge, yc), lowTip);
        p.lineTo(bot);
    } else if (kind == QLatin1String("sword")) {
        p.lineTo(QPointF(1 + len, yc - spread * 0.45));
        p.quadTo(QPointF(1 + len * 1.05, yc), QPointF(1 + len, yc + spread * 0.2));
        const double sword = number(t, "sword", 0.5);
        p.lineTo(QPointF(1 + len + sword, yc + spread * 0.3));
        p.lineTo(QPointF(1 + len + sword * 0.9, yc + spread * 0.42));
        p.lineTo(bot);
    } else if (kind == QLatin1String("point")) {
        p.quadTo(QPointF(1 + len * 0.5, yc - spread * 0.5), QPointF(1 + len, yc));
        p.quadTo(QPointF(1 + len * 0.5, yc + spread * 0.5), bot);
    } else { // fork and lyre
        // Any kind not named above ends up here and is drawn as a fork. The middle of the hind
        // edge lies at 1 + len * (1 - notch * 0.6): for size 0.3 that is 1.21 with a fork's notch
        // of 0.5, against tips at 1.3, and 1.165 with a lyre's 0.75, against tips at 1.405.
        const bool lyre = kind == QLatin1String("lyre");
        const double notch = number(t, "notch", lyre ? 0.75 : 0.5);
        const double reach = lyre ? 1.35 : 1.0;
        p.cubicTo(QPointF(1 + len * 0.3, yc - d * 1.2), QPointF(1 + len * 0.7, yc - spread * 0.42),
                  QPointF(1 + len * reach, yc - spread / 2));
        p.quadTo(QPointF(1 + len * (1 - notch * 0.3), yc - spread * 0.12),
                 QPointF(1 + len * (1 - notch * 0.6), yc));
        p.quadTo(QPointF(1 + len * (1 - notch * 0.3), yc + spread * 0.12),
                 QPointF(1 + len * reach, yc + spread / 2));
        p.cubicTo(QPointF(1 + len * 0.7, yc + spread * 0.42), QPointF(1 + len * 0.3, yc + d * 1.2),
                  bot);
    }
    p.closeSubpath();
    return p;
}

// Ragged edges for frayed fins: bites out of the outline.
QPainterPath frayed(const QPainterPath &fin, Dice &dice, double size)
{
    // Each bite is an ellipse centred on the outline, so about half of it cuts into the fin. The
    // dice belong to the caller and move on with each bite, so the fins painted earlier decide the
    // tears of the later ones.
    QPainterPath bites;
    for (int i = 0; i < 18; ++i) {
        const QPointF pt = fin.pointAtPercent(dice.next());
        bites.addEllipse(pt, size * dice.between(0.5, 1.4), size * dice.between(0.8, 2));
    }
    return fin.subtracted(bites);
}

// Draws one fish from its description. The constructor turns the description into measures and
// colours, paint() lays the parts over each other, and the shape methods are shared with
// allShapes() so that measuring and painting agree. It keeps references to the painter and the
// description, which must both outlive it. The coordinates are body lengths; the caller sets the
// scale.
struct Painter
{
    QPainter &p;
    const QJsonObject &look;
    Body b;
    QColor body, back, belly, outline, fins;
    double line = 0.006; // outline width, in lengths
    Dice dice;
    double fray = 0;

    Painter(QPainter &painter, const QJsonObject &l, const QString &name)
        : p(painter), look(l), dice(name)
    {
        b.h = number(l, "h", b.h);
        b.back = number(l, "upper", b.back);
        b.m = number(l, "m", b.m);
        // Read after `m`, because the belly's lowest place follows the back's highest one unless
        // the description gives its own.
        b.mb = number(l, "mb", b.m);
        b.ped = number(l, "ped", b.ped);
        b.nose = number(l, "nose", b.nose);
        b.noseY = number(l, "noseY", 0);
        b.flat = number(l, "flat", 0);
        b.swell = number(l, "swell", 0);
        b.thin = number(l, "thin", 0);
        b.bend = number(l, "bend", 0);
        body = colour(l, "colour", QColor(200, 204, 208));
        back = colour(l, "back", shade(body, -0.25));
        belly = colour(l, "belly", shade(body, 0.55));
        // Paleness is applied after these colours are settled and before the outline and the
        // default fins are derived, so those pale along with the body. Fin and outline colours
        // given in the description stay as they are.
        const double pale = number(l, "pale", 0);
        if (pale > 0) {
            body = shade(body, pale);
            back = shade(back, pale);
            belly = shade(belly, pale);
        }
        outline = colour(l, "outline", shade(back, -0.45));
        fins = colour(l, "fins", withAlpha(shade(body, 0.3), 0.55));
        fray = number(l, "fray", 0);
    }

    QJsonObject fin(const char *key) const { return look.value(QLatin1String(key)).toObject(); }
    // For parts that a fish lacks unless described, the second back fin and the adipose fin. An
    // object means present unless it says "none"; a plain true is enough to get the default shape;
    // a missing key means absent. The first back fin works the other way round and is drawn unless
    // marked "none".
    bool has(const char *key) const
    {
        const QJsonValue v = look.value(QLatin1String(key));
        return v.isObject() ? !flag(v.toObject(), "none") : v.toBool(false);
    }
    // The factor for the height of the back and belly fins, 45 percent when they are held clamped;
    // the tail has its own factors and the pectoral fin ignores it.
    double clamp() const { return flag(look, "clamped") ? 0.45 : 1.0; }

    // Rays from `origin` to the outline of `fin`, a darker edge, a spot.
    void paintFin(const QPainterPath &shapeIn, const QJsonObject &f, const QPointF &origin)
    {
        QPainterPath shape = fray > 0 ? frayed(shapeIn, dice, fray) : shapeIn;
        const QColor c = colour(f, "colour", fins);
        p.setPen(QPen(withAlpha(shade(c, -0.35), std::max(0.5, double(c.alphaF()))), line * 0.8));
        p.setBrush(c);
        p.drawPath(shape);
        p.save();
        p.setClipPath(shape);
        p.setPen(QPen(withAlpha(shade(c, -0.3), 0.45), line * 0.6));
        for (int i = 0; i <= 24; ++i)
            p.drawLine(origin, shape.pointAtPercent(i / 24.0));
        p.setPen(Qt::NoPen);
        // Here `from` and `to` are places along the body, not shares of the fin, and the height of
        // -2 to 2 simply exceeds the fin. A tail's bands pass through here too, but values from 0
        // to 1 touch only its root; paintTail then draws them by the tail's own length.
        for (const QJsonValue &v : f.value(QLatin1String("bands")).toArray()) {
            const QJsonObject band = v.toObject();
            p.setBrush(colour(band, "colour", Qt::black));
            p.drawRect(
                QRectF(QPointF(number(band, "from", 0), -2), QPointF(number(band, "to", 1), 2)));
        }
        const QColor edge = colour(f, "edge");
        if (edge.isValid()) {
            // The clip cuts the outer half of the line, so an edgeWidth of 0.05 shows as 0.025.
            p.setPen(QPen(edge, number(f, "edgeWidth", 0.05), Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(shape);
        }
        const QColor spot = colour(f, "spot");
        if (spot.isValid()) {
            const QRectF r = shape.boundingRect();
            p.setPen(Qt::NoPen);
            p.setBrush(spot);
            const double sy = number(f, "spotY", 0.35);
            p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * sy), r.width() * 0.28,
                          r.height() * 0.3);
        }
        const QColor tip = colour(f, "tip");
        if (tip.isValid()) {
            const QRectF r = shape.boundingRect();
            p.setPen(Qt::NoPen);
            p.setBrush(tip);
            // The tip is the far side of the fin: its lower end when the fin lies below the middle
            // line, else its upper end. The ellipse is centred on that border and the clip keeps
            // the inner half.
            const bool below = r.center().y() > 0;
            p.drawEllipse(QPointF(r.center().x() + r.width() * 0.1, below ? r.bottom() : r.top()),
                          r.width() * 0.45, r.height() * 0.3);
        }
        if (fray > 0) {
            p.setPen(QPen(QColor(255, 255, 255, 170), line * 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(shape);
        }
        p.restore();
    }

    void paintTail()
    {
        const QJsonObject t = fin("tail");
        QJsonObject tt = t;
        if (clamp() < 1) {
            // The folded measures go into a copy, so that the shape and the bands below agree
            // while the colours are still read from the original. At h = 0.36 the default spread
            // of 0.324 shrinks to 0.178 and the size of 0.3 to 0.24.
            tt.insert(QStringLiteral("spread"), number(t, "spread", b.h * 0.9) * 0.55);
            tt.insert(QStringLiteral("size"), number(t, "size", 0.3) * 0.8);
        }
        const QPainterPath shape = tailPath(b, tt, b.h * 0.9);
        const QPointF origin(0.9, b.at(1, 0.5));
        paintFin(shape, t, origin);
        p.save();
        p.setClipPath(shape);
        p.setPen(Qt::NoPen);
        const double len = number(tt, "size", 0.3);
        for (const QJsonValue &v : t.value(QLatin1String("bands")).toArray()) {
            const QJsonObject band = v.toObject();
            p.setBrush(colour(band, "colour", Qt::black));
            const double f0 = number(band, "from", 0), f1 = number(band, "to", 1);
            const double y0 = number(band, "y0", -1), y1 = number(band, "y1", 1);
            // `from` and `to` are shares of the tail's length, while y0 and y1 are body lengths
            // from the middle line.
            p.drawRect(QRectF(QPointF(1 + f0 * len, y0), QPointF(1 + f1 * len, y1)));
        }
        const double spread = number(tt, "spread", b.h * 0.9);
        for (const char *lobe : {"upper", "lower"}) {
            const QColor c = colour(t, lobe);
            if (!c.isValid())
                continue;
            const double s = lobe[0] == 'u' ? -1 : 1;
            p.setPen(QPen(c, number(t, "lobeWidth", spread * 0.16), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(0.98, b.at(1, 0.5)),
                       QPointF(1 + len * 1.3, b.at(1, 0.5) + s * spread * 0.56));
            p.setPen(Qt::NoPen);
        }
        const QColor spots = colour(t, "spots");
        if (spots.isValid()) {
            p.setBrush(spots);
            // The spots have their own dice, seeded from the tail's length, so drawing them does
            // not change the tears of the fins painted later.
            Dice d(quint32(len * 1e6) + 7);
            for (int i = 0; i < 26; ++i)
                p.drawEllipse(QPointF(1 + d.between(0.15, 1.1) * len,
                                      b.at(1, 0.5) + d.between(-0.5, 0.5) * spread),
                              len * 0.05, len * 0.05);
        }
        p.restore();
    }

    // Used for painting and for measuring the fish. The fallback values come from the callers, and
    // paint() and allShapes() must pass the same ones or the picture is fitted to a different fin.
    QPainterPath dorsalShape(const char *key, double from, double to, double height) const
    {
        const QJsonObject f = fin(key);
        return finPath(b, true, number(f, "from", from), number(f, "to", to),
                       number(f, "h", height) * clamp(), number(f, "peak", 0.35),
                       number(f, "round", 0.2));
    }

    QPainterPath analShape() const
    {
        const QJsonObject f = fin("anal");
        return finPath(b, false, number(f, "from", 0.62), number(f, "to", 0.82),
                       number(f, "h", 0.1) * clamp(), number(f, "peak", 0.3),
                       number(f, "round", 0.2));
    }

    void paintDorsal(const char *key, double from, double to, double height)
    {
        const QJsonObject f = fin(key);
        const double mid = (number(f, "from", from) + number(f, "to", to)) / 2;
        paintFin(dorsalShape(key, from, to, height), f, QPointF(mid, b.at(mid, 0.3)));
    }

    void paintAnal()
    {
        const QJsonObject f = fin("anal");
        const double mid = (number(f, "from", 0.62) + number(f, "to", 0.82)) / 2;
        paintFin(analShape(), f, QPointF(mid, b.at(mid, 0.7)));
    }

    // Called twice: the far fin goes down before the body and is set back by 0.02 so that it shows
    // behind the near one, which is painted last.
    void paintVentral(bool far)
    {
        const QJsonObject f = fin("ventral");
        if (flag(f, "none"))
            return;
        const double at = number(f, "at", 0.4);
        const double size = number(f, "size", 0.1) * clamp();
        const QString kind = text(f, "kind", QStringLiteral("fin"));
        const QPointF base(at + (far ? 0.02 : 0), b.bottom(at) - 0.01);
        const QColor c = colour(f, "colour", fins);
        if (kind == QLatin1String("thread")) {
            const double len = number(f, "length", 0.6) * clamp();
            QPainterPath thread(base);
            // The threads of the two sides end at different heights, 0.36 and 0.44 of the length,
            // so both can be seen. drawFish reserves room for the lower one with the same 0.44.
            thread.cubicTo(base + QPointF(len * 0.2, len * 0.25),
                           base + QPointF(len * 0.6, len * 0.4),
                           base + QPointF(len, len * (far ? 0.36 : 0.44)));
            p.setBrush(Qt::NoBrush);
            p.setPen(
                QPen(withAlpha(c, 0.95), number(f, "width", 0.014), Qt::SolidLine, Qt::RoundCap));
            p.drawPath(thread);
            return;
        }
        const QPainterPath shape =
            Drawing::leafPath(base, base + QPointF(size * 0.7, size), size * 0.3);
        paintFin(shape, f, base);
    }

    void paintPectoral()
    {
        const QJsonObject f = fin("pectoral");
        if (flag(f, "none"))
            return;
        const double at = number(f, "at", 0.24);
        const double size = number(f, "size", 0.12);
        const QPointF base(at, b.at(at, number(f, "y", 0.62)));
        const QPainterPath shape = Drawing::leafPath(
            base, base + QPointF(size, size * number(f, "droop", 0.45)), size * 0.3);
        paintFin(shape, f, base);
    }

    void paintBody(const QPainterPath &shape)
    {
        const QRectF r = shape.boundingRect();
        QLinearGradient g(0, r.top(), 0, r.bottom());
        const double glass = flag(look, "glass") ? 0.35 : 1;
        g.setColorAt(0, withAlpha(back, glass));
        g.setColorAt(0.45, withAlpha(body, glass));
        g.setColorAt(1, withAlpha(belly, glass));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(shape);
        p.save();
        // The clip holds until the restore and lets the marks, plates and scales run over the
        // outline without spilling onto the water.
        p.setClipPath(shape);
        if (flag(look, "glass")) {
            // the backbone and ribs show through; the head and gut are not clear
            p.setPen(QPen(QColor(150, 150, 160, 200), 0.012));
            p.drawLine(QPointF(0.22, b.at(0.22, 0.45)), QPointF(1, b.at(1, 0.5)));
            p.setPen(QPen(QColor(170, 170, 180, 150), 0.005));
            for (double u = 0.3; u < 0.98; u += 0.035) {
                p.drawLine(QPointF(u, b.at(u, 0.47)), QPointF(u + 0.03, b.at(u, 0.05)));
                p.drawLine(QPointF(u, b.at(u, 0.47)), QPointF(u + 0.03, b.at(u, 0.95)));
            }
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 196, 186));
            QPainterPath head;
            head.addRect(QRectF(-0.1, -1, 0.3, 2));
            p.drawPath(head);
            p.setBrush(QColor(214, 200, 176));
            p.drawEllipse(QPointF(0.25, b.at(0.25, 0.72)), 0.06, b.h * 0.2);
        }
        for (const QJsonValue &v : look.value(QLatin1String("marks")).toArray())
            paintMark(v.toObject());
        if (flag(look, "plates")) {
            // the two rows of bony plates of an armoured catfish
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(withAlpha(shade(back, -0.3), 0.6), line * 0.8));
            QPainterPath seam;
            for (int i = 0; i <= 40; ++i) {
                const double u = 0.26 + 0.74 * i / 40.0;
                if (i == 0)
                    seam.moveTo(u, b.at(u, 0.5));
                else
                    seam.lineTo(u, b.at(u, 0.5));
            }
            p.drawPath(seam);
            for (double u = 0.3; u < 0.98; u += 0.055) {
                QPainterPath plate(QPointF(u, b.at(u, 0.02)));
                plate.quadTo(QPointF(u + 0.02, b.at(u, 0.25)), QPointF(u, b.at(u, 0.5)));
                plate.quadTo(QPointF(u + 0.02, b.at(u, 0.75)), QPointF(u, b.at(u, 0.98)));
                p.drawPath(plate);
            }
        }
        const QColor scales = colour(look, "scales");
        // Raised scales are drawn even when no colour is given, in a half-clear darker tone of the
        // body.
        if (scales.isValid() || number(look, "raised", 0) > 0)
            paintScales(scales.isValid() ? scales : withAlpha(shade(body, -0.4), 0.5));
        // a soft sheen along the back
        QLinearGradient sheen(0, r.top(), 0, r.center().y());
        sheen.setColorAt(0, QColor(255, 255, 255, 0));
        sheen.setColorAt(0.6, QColor(255, 255, 255, 60));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(sheen);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(0.48, b.at(0.48, 0.28)), 0.36, b.h * 0.12);
        p.restore();
        // The outline comes after the clip is lifted; inside it only the inner half of the line
        // would show.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(outline, 0.8), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(shape);
    }

    // A band of the body between `from` and `to`, from depth y0 to y1, the
    // ends moved by `slant` lengths from top to bottom.
    QPainterPath area(double from, double to, double y0, double y1, double slant = 0) const
    {
        // Both long sides follow the body's curve in 40 steps. The slant moves x only, in
        // proportion to y, while the depth is taken at the place before the move: with slant = 0.1
        // the lower end at y1 = 1 lies 0.1 nearer the tail than the upper end at y0 = 0.
        QPainterPath a;
        const int steps = 40;
        for (int i = 0; i <= steps; ++i) {
            const double u = from + (to - from) * i / steps;
            const QPointF pt(u + slant * y0, b.at(u, y0));
            if (i == 0)
                a.moveTo(pt);
            else
                a.lineTo(pt);
        }
        for (int i = steps; i >= 0; --i) {
            const double u = from + (to - from) * i / steps;
            a.lineTo(u + slant * y1, b.at(u, y1));
        }
        a.closeSubpath();
        return a;
    }

    // Paints one entry of the list; a kind not known here paints nothing. The fallback ranges
    // reach past the body, to 1.02 along it and from -0.2 to 1.2 across, and count on the clip set
    // in paintBody.
    void paintMark(const QJsonObject &m)
    {
        const QString kind = text(m, "kind");
        const QColor c = colour(m, "colour", Qt::black);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const double from = number(m, "from", 0), to = number(m, "to", 1.02);
        const double y0 = number(m, "y0", -0.2), y1 = number(m, "y1", 1.2);
        if (kind == QLatin1String("area")) {
            p.drawPath(area(from, to, y0, y1, number(m, "slant", 0)));
        } else if (kind == QLatin1String("line")) {
            const double y = number(m, "y", 0.45), y2 = number(m, "y2", y);
            const double w = number(m, "width", 0.04);
            QPainterPath l;
            const int steps = 40;
            for (int i = 0; i <= steps; ++i) {
                const double t = double(i) / steps;
                const double u = from + (to - from) * t;
                const QPointF pt(u, b.at(u, y + (y2 - y) * t));
                if (i == 0)
                    l.moveTo(pt);
                else
                    l.lineTo(pt);
            }
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(l);
        } else if (kind == QLatin1String("band") || kind == QLatin1String("bands")) {
            const int count = int(number(m, "count", 1));
            const double at = number(m, "at", 0.4), last = number(m, "last", at);
            const double w = number(m, "width", 0.06), slant = number(m, "slant", 0);
            for (int i = 0; i < count; ++i) {
                // Four bands from 0.2 to 0.8 land at 0.2, 0.4, 0.6 and 0.8. A single band stays at
                // `at`, which also avoids dividing by zero.
                const double u = count > 1 ? at + (last - at) * i / (count - 1) : at;
                p.drawPath(area(u - w / 2, u + w / 2, y0, y1, slant));
            }
        } else if (kind == QLatin1String("stripes")) {
            const int count = int(number(m, "count", 3));
            const double w = number(m, "width", 0.03);
            const double s0 = number(m, "first", 0.2), s1 = number(m, "last", 0.8);
            const double wave = number(m, "wave", 0);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
            for (int k = 0; k < count; ++k) {
                const double y = count > 1 ? s0 + (s1 - s0) * k / (count - 1) : s0;
                QPainterPath l;
                for (int i = 0; i <= 60; ++i) {
                    const double u = from + (to - from) * i / 60.0;
                    // The wave is added in body lengths, not in shares of the depth, and completes
                    // about six turns along the body; `k` shifts each stripe so they do not run in
                    // step.
                    const QPointF pt(u, b.at(u, y) + wave * std::sin(u * 40 + k));
                    if (i == 0)
                        l.moveTo(pt);
                    else
                        l.lineTo(pt);
                }
                p.drawPath(l);
            }
        } else if (kind == QLatin1String("spot")) {
            const double u = number(m, "at", 0.5);
            const double r = number(m, "r", 0.05);
            const QPointF centre(u, b.at(u, number(m, "y", 0.45)));
            const QColor ring = colour(m, "ring");
            if (ring.isValid()) {
                p.setBrush(ring);
                p.drawEllipse(centre, r * 1.35, r * 1.35 * number(m, "tall", 1));
                p.setBrush(c);
            }
            p.drawEllipse(centre, r, r * number(m, "tall", 1));
        } else if (kind == QLatin1String("dots")) {
            const double step = number(m, "step", 0.05);
            const double r = number(m, "r", 0.012);
            // The seed comes from step, size and colour, so the pattern stays fixed for a mark,
            // and two marks that differ in one of these can scatter differently.
            Dice d(quint32(step * 1e5 + r * 1e7) + quint32(c.rgb()));
            // `step` must be above 0 or the loops would not end.
            for (double u = from; u <= to; u += step) {
                // Dividing by the depth turns a distance in lengths into a share of it: step 0.05
                // on a fish with h = 0.36 moves y by 0.125 a row.
                for (double y = y0; y <= y1; y += step / b.h * 0.9) {
                    const double ju = u + d.between(-0.3, 0.3) * step;
                    const double jy = y + d.between(-0.2, 0.2) * step / b.h;
                    p.drawEllipse(QPointF(ju, b.at(ju, jy)), r * d.between(0.7, 1.3),
                                  r * d.between(0.7, 1.3));
                }
            }
        } else if (kind == QLatin1String("poly")) {
            QPolygonF poly;
            for (const QJsonValue &pt : m.value(QLatin1String("points")).toArray()) {
                const QJsonArray xy = pt.toArray();
                poly << QPointF(xy.at(0).toDouble(),
                                b.at(xy.at(0).toDouble(), xy.at(1).toDouble()));
            }
            p.drawPolygon(poly);
        } else if (kind == QLatin1String("marble")) {
            const int count = int(number(m, "count", 10));
            Dice d(quint32(count * 977) + quint32(c.rgb()));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(c, number(m, "width", 0.02), Qt::SolidLine, Qt::RoundCap));
            for (int i = 0; i < count; ++i) {
                const double u = d.between(from, to);
                const double y = d.between(y0, y1);
                QPainterPath l(QPointF(u, b.at(u, y)));
                l.cubicTo(QPointF(u + 0.05, b.at(u, y) + d.between(-0.06, 0.06)),
                          QPointF(u + 0.1, b.at(u, y) + d.between(-0.06, 0.06)),
                          QPointF(u + 0.16, b.at(u + 0.16, y + d.between(-0.3, 0.3))));
                p.drawPath(l);
            }
        }
    }

    void paintScales(const QColor &c)
    {
        const double raised = number(look, "raised", 0);
        const double step = raised > 0 ? 0.055 : 0.04;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, line * (raised > 0 ? 1.2 : 0.6)));
        int row = 0;
        for (double y = 0.05; y < 1.0; y += 0.12, ++row) {
            // Every second row starts half a step later, so the scales overlap like tiles.
            for (double u = 0.28 + (row % 2) * step / 2; u < 0.98; u += step) {
                const QPointF centre(u, b.at(u, y));
                const double r = step * 0.55;
                QPainterPath arc;
                // Angles run counterclockwise from the right, so -70 to 70 degrees is the side
                // towards the tail. arcMoveTo starts the path on the arc; without it a line from
                // the origin would be drawn.
                arc.arcMoveTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -70);
                arc.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -70, 140);
                p.drawPath(arc);
                if (raised > 0) {
                    p.save();
                    p.setPen(Qt::NoPen);
                    p.setBrush(withAlpha(shade(body, 0.5), 0.7));
                    p.drawEllipse(centre + QPointF(r * 0.6, 0), r * 0.25, r * 0.5);
                    p.restore();
                }
            }
        }
    }

    // Scales standing out from the outline, as seen on a pine cone.
    void paintRaisedEdge()
    {
        // Runs before paintBody and without a clip: the body hides the roots of the triangles, and
        // only the points, `raised` lengths beyond the outline, stay visible.
        const double raised = number(look, "raised", 0);
        if (raised <= 0)
            return;
        p.setPen(QPen(withAlpha(outline, 0.9), line * 0.8));
        p.setBrush(shade(body, 0.15));
        for (double u = 0.3; u < 0.95; u += 0.05) {
            for (bool up : {true, false}) {
                const double y = up ? b.top(u) : b.bottom(u);
                const double s = up ? -1 : 1;
                p.drawPath(Drawing::polygonPath({QPointF(u - 0.02, y - s * 0.004),
                                                 QPointF(u + 0.03, y + s * raised),
                                                 QPointF(u + 0.025, y - s * 0.01)}));
            }
        }
    }

    void paintHead()
    {
        const QJsonObject eye = look.value(QLatin1String("eye")).toObject();
        const double eu = number(eye, "at", 0.12);
        const double scale = number(look, "eyeScale", 1);
        const double r = number(eye, "r", 0.045) * scale;
        // An enlarged eye is also moved up by a fifth of its radius: r = 0.045 at eyeScale 1.5
        // becomes 0.0675 and rises by 0.0135.
        const QPointF ec(eu, b.at(eu, number(eye, "y", 0.4)) - (scale > 1 ? r * 0.2 : 0));
        // the gill cover
        const double gu = number(look, "gill", eu + 0.12);
        const QColor gills = colour(look, "gills");
        if (gills.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(gills);
            // The width grows with the size and the height only with its root: size 4 makes the
            // gills four times as wide and twice as high.
            const double size = number(look, "gillSize", 1);
            p.drawEllipse(QPointF(gu + 0.015 * size, b.at(gu, 0.55)), 0.025 * size,
                          (b.bottom(gu) - b.top(gu)) * 0.3 * std::sqrt(size));
        }
        if (!flag(look, "noGill")) {
            QPainterPath g(QPointF(gu - 0.01, b.at(gu, 0.12)));
            g.quadTo(QPointF(gu + 0.035, b.at(gu, 0.5)), QPointF(gu - 0.02, b.at(gu, 0.9)));
            p.setBrush(Qt::NoBrush);
            p.setPen(
                QPen(withAlpha(shade(back, -0.3), 0.55), line * 1.1, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(g);
        }
        p.setPen(QPen(withAlpha(shade(back, -0.4), 0.7), line * 0.7));
        p.setBrush(colour(eye, "iris", QColor(236, 226, 190)));
        p.drawEllipse(ec, r, r);
        const QColor ring = colour(eye, "ring");
        if (ring.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(ring);
            QPainterPath top;
            top.moveTo(ec);
            // The arc from 0 to 180 degrees passes over the top, so the ring's colour fills the
            // upper half of the eye. The pupil is painted afterwards and stays whole.
            top.arcTo(QRectF(ec.x() - r, ec.y() - r, 2 * r, 2 * r), 0, 180);
            top.closeSubpath();
            p.drawPath(top);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(16, 16, 22));
        p.drawEllipse(ec, r * 0.58, r * 0.58);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(ec + QPointF(-r * 0.22, -r * 0.25), r * 0.18, r * 0.18);
        // the mouth
        const QString mouth = text(look, "mouth", QStringLiteral("normal"));
        const QPointF nose(0, b.centre(0));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(outline, 0.9), line, Qt::SolidLine, Qt::RoundCap));
        if (mouth == QLatin1String("trunk")) {
            QPainterPath t(QPointF(0.03, b.at(0.03, 0.6)));
            t.cubicTo(QPointF(-0.02, b.at(0.03, 0.8)), QPointF(-0.07, b.at(0.03, 1.1)),
                      QPointF(-0.1, b.at(0.03, 1.5)));
            p.setPen(QPen(body, 0.03, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(t);
            p.setPen(QPen(withAlpha(outline, 0.6), line * 0.7, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(t.translated(0.0, 0.0));
        } else if (mouth == QLatin1String("up")) {
            p.drawLine(nose, nose + QPointF(0.04, 0.015));
        } else if (mouth == QLatin1String("open")) {
            p.setBrush(QColor(120, 40, 50));
            p.drawEllipse(nose + QPointF(0.012, 0), 0.014, 0.022);
        } else if (mouth != QLatin1String("none")) {
            p.drawLine(nose + QPointF(0.003, 0.004), nose + QPointF(0.035, 0.012));
        }
        const int bristles = int(number(look, "bristles", 0));
        p.setPen(QPen(shade(body, -0.15), 0.012, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < bristles; ++i) {
            // The bristles stand between 0.01 and 0.08 along the back; the max covers a single
            // one, which would divide by zero.
            const double u = 0.01 + 0.07 * i / std::max(1, bristles - 1);
            const QPointF base(u, b.top(u) + 0.01);
            p.drawLine(base, base + QPointF(-0.012 + 0.006 * (i % 3), -0.03 - 0.01 * (i % 2)));
        }
        const QJsonObject barbels = look.value(QLatin1String("barbels")).toObject();
        const int count = int(number(barbels, "count", 0));
        const double len = number(barbels, "length", 0.12);
        p.setPen(
            QPen(colour(barbels, "colour", shade(body, -0.2)), 0.008, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < count; ++i) {
            const QPointF base = nose + QPointF(0.01 + i * 0.012, 0.01 + i * 0.006);
            QPainterPath bb(base);
            // Each barbel is 18 percent of `len` shorter than the one before: 0.12, 0.098, 0.077.
            // Up to six keep a length above zero.
            const double l = len * (1 - 0.18 * i);
            bb.cubicTo(base + QPointF(-l * 0.3, l * 0.3), base + QPointF(-l * 0.2, l * 0.7),
                       base + QPointF(l * 0.2 * i - l * 0.1, l));
            p.drawPath(bb);
        }
    }

    QPainterPath allShapes() const
    {
        // Gives drawFish the bounds to fit and paintSigns the clip for "all". The tail counts at
        // its full spread even when the fins are clamped, and the ventral, pectoral and adipose
        // fins are left out, so drawFish adds room below the belly itself.
        QPainterPath all = b.path();
        all.addPath(tailPath(b, fin("tail"), b.h * 0.9));
        if (!flag(fin("dorsal"), "none"))
            all.addPath(dorsalShape("dorsal", 0.42, 0.6, 0.16));
        if (has("dorsal2"))
            all.addPath(dorsalShape("dorsal2", 0.66, 0.86, 0.1));
        if (!flag(fin("anal"), "none"))
            all.addPath(analShape());
        return all;
    }

    void paint()
    {
        const QPainterPath shape = b.path();
        const QJsonObject dorsal = fin("dorsal");
        // The order gives the depth: the far ventral fin, the tail and the fins of back and belly
        // go under the body, then come head, pectoral fin and near ventral fin on top. With frayed
        // fins it also settles the order in which the dice are used, so moving a call changes the
        // tears.
        paintVentral(true);
        paintTail();
        if (!flag(dorsal, "none"))
            paintDorsal("dorsal", 0.42, 0.6, 0.16);
        if (has("dorsal2"))
            paintDorsal("dorsal2", 0.66, 0.86, 0.1);
        if (has("adipose")) {
            const double at = number(fin("adipose"), "at", 0.84);
            paintFin(finPath(b, true, at - 0.03, at + 0.03, 0.045, 0.7, 0.9), fin("adipose"),
                     QPointF(at, b.top(at) + 0.03));
        }
        if (!flag(fin("anal"), "none"))
            paintAnal();
        paintRaisedEdge();
        paintBody(shape);
        paintHead();
        paintPectoral();
        paintVentral(false);
    }
};

// The signs of a disease laid over the fish: `where` says which part.
void paintSigns(QPainter &p, const Painter &f, const QJsonArray &signs, const QString &name)
{
    // Separate dice, seeded from the name with a suffix, keep the signs where they are however
    // many numbers the fish itself has used.
    Dice dice(name + QStringLiteral("/signs"));
    const QPainterPath bodyShape = f.b.path();
    QPainterPath everything = f.allShapes();
    for (const QJsonValue &v : signs) {
        const QJsonObject s = v.toObject();
        const QString kind = text(s, "kind");
        const QColor c = colour(s, "colour", Qt::white);
        const int count = int(number(s, "count", 30));
        const double r = number(s, "r", 0.012);
        const double from = number(s, "from", 0.05), to = number(s, "to", 1.25);
        p.save();
        const QString where = text(s, "where", QStringLiteral("body"));
        // Any other word leaves the sign unclipped, so that it may stand out into the water.
        if (where == QLatin1String("body"))
            p.setClipPath(bodyShape);
        else if (where == QLatin1String("all"))
            p.setClipPath(everything);
        p.setPen(Qt::NoPen);
        auto place = [&]() {
            const double u = dice.between(from, to);
            const double y = dice.between(number(s, "y0", 0.05), number(s, "y1", 0.95));
            if (u <= 1)
                return QPointF(u, f.b.at(u, y));
            // Past the body the depth at the tail's root is widened by up to 0.3 h on each side,
            // to follow the tail: h = 0.36 and y = 0.95 add 0.097.
            return QPointF(u, f.b.at(1, y) + (y - 0.5) * f.b.h * 0.6);
        };
        if (kind == QLatin1String("dots")) {
            for (int i = 0; i < count; ++i) {
                const QPointF pt = place();
                const double rr = r * dice.between(0.7, 1.3);
                p.setBrush(withAlpha(shade(c, -0.25), c.alphaF()));
                p.drawEllipse(pt, rr, rr);
                p.setBrush(c);
                p.drawEllipse(pt - QPointF(rr * 0.2, rr * 0.2), rr * 0.75, rr * 0.75);
            }
        } else if (kind == QLatin1String("tufts")) {
            for (const QJsonValue &at : s.value(QLatin1String("at")).toArray()) {
                const QJsonArray xy = at.toArray();
                const double u = xy.at(0).toDouble();
                // On the body the second value is a share of the depth; past u = 1, where there is
                // no depth, it is a height in lengths from y = 0. An optional third value gives
                // the tuft's size.
                const QPointF pt(u, u <= 1 ? f.b.at(u, xy.at(1).toDouble()) : xy.at(1).toDouble());
                const double size = xy.size() > 2 ? xy.at(2).toDouble() : 0.05;
                p.setPen(QPen(withAlpha(c, 0.8), 0.004, Qt::SolidLine, Qt::RoundCap));
                for (int i = 0; i < 22; ++i) {
                    const double a = dice.between(0, 2 * M_PI);
                    const double l = size * dice.between(0.7, 1.6);
                    p.drawLine(pt, pt + QPointF(std::cos(a) * l, std::sin(a) * l));
                }
                p.setPen(Qt::NoPen);
                for (int i = 0; i < 9; ++i) {
                    p.setBrush(withAlpha(i % 2 ? c : shade(c, -0.08), 0.75));
                    p.drawEllipse(pt + QPointF(dice.between(-1, 1) * size * 0.6,
                                               dice.between(-1, 1) * size * 0.5),
                                  size * dice.between(0.35, 0.6), size * dice.between(0.3, 0.5));
                }
            }
        } else if (kind == QLatin1String("film") || kind == QLatin1String("patches")) {
            for (int i = 0; i < count; ++i) {
                const QPointF pt = place();
                // The colour fades to nothing at distance r, so overlapping spots merge into a
                // film without edges.
                QRadialGradient g(pt, r);
                g.setColorAt(0, c);
                g.setColorAt(1, withAlpha(c, 0));
                p.setBrush(g);
                p.drawEllipse(pt, r * dice.between(1.0, 1.8), r);
            }
        } else if (kind == QLatin1String("holes")) {
            for (int i = 0; i < count; ++i) {
                const QPointF pt = place();
                const double rr = r * dice.between(0.8, 1.2);
                p.setBrush(QColor(250, 236, 226));
                p.drawEllipse(pt, rr * 1.4, rr * 1.2);
                p.setBrush(c);
                p.drawEllipse(pt, rr, rr * 0.85);
            }
        } else if (kind == QLatin1String("bubbles")) {
            for (int i = 0; i < count; ++i) {
                const QPointF pt = place();
                const double rr = r * dice.between(0.6, 1.4);
                p.setPen(QPen(QColor(90, 120, 140, 230), 0.006));
                p.setBrush(QColor(240, 250, 255, 200));
                p.drawEllipse(pt, rr, rr);
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::white);
                p.drawEllipse(pt - QPointF(rr * 0.35, rr * 0.35), rr * 0.25, rr * 0.25);
            }
        } else if (kind == QLatin1String("streaks")) {
            p.setPen(QPen(c, number(s, "width", 0.007), Qt::SolidLine, Qt::RoundCap));
            for (int i = 0; i < count; ++i) {
                const QPointF pt = place();
                // Within 0.6 radians, about 34 degrees, of the body's length, so the streaks point
                // towards the tail.
                const double a = dice.between(-0.6, 0.6);
                const double l = number(s, "length", 0.06) * dice.between(0.6, 1.3);
                p.drawLine(pt, pt + QPointF(std::cos(a) * l, std::sin(a) * l));
            }
        } else if (kind == QLatin1String("saddle")) {
            const double at = number(s, "at", 0.5);
            const double w = number(s, "width", 0.12);
            // The area starts at -0.1, above the back, so when the sign is clipped to the body,
            // the back's outline shapes its upper edge.
            QPainterPath sad = f.area(at - w / 2, at + w / 2, -0.1, number(s, "depth", 0.3));
            p.setBrush(c);
            p.drawPath(sad);
        } else if (kind == QLatin1String("lice")) {
            for (const QJsonValue &at : s.value(QLatin1String("at")).toArray()) {
                const QJsonArray xy = at.toArray();
                const double u = xy.at(0).toDouble();
                const QPointF pt(u, u <= 1 ? f.b.at(u, xy.at(1).toDouble()) : xy.at(1).toDouble());
                p.setPen(QPen(shade(c, -0.4), 0.004));
                p.setBrush(withAlpha(c, 0.92));
                p.drawEllipse(pt, r * 1.2, r);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(30, 30, 30));
                p.drawEllipse(pt + QPointF(-r * 0.4, -r * 0.2), r * 0.15, r * 0.15);
                p.drawEllipse(pt + QPointF(-r * 0.4, r * 0.25), r * 0.15, r * 0.15);
                p.setBrush(QColor(200, 60, 60, 160));
                p.drawEllipse(pt + QPointF(r * 1.3, r * 0.3), r * 0.7, r * 0.5);
            }
        } else if (kind == QLatin1String("worms")) {
            p.setPen(QPen(c, number(s, "width", 0.006), Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            for (int i = 0; i < count; ++i) {
                const QPointF pt = place();
                const double l = number(s, "length", 0.04);
                QPainterPath w(pt);
                w.cubicTo(pt + QPointF(l * 0.3, -l * 0.4), pt + QPointF(l * 0.6, l * 0.4),
                          pt + QPointF(l, dice.between(-0.3, 0.3) * l));
                p.drawPath(w);
            }
        }
        p.restore();
    }
}

QImage drawFish(const QJsonObject &look, const QString &name, const QJsonArray &signs)
{
    return DemoPictures::supersampled(
        fishSize,
        [&](QPainter &p) {
            waterBackground(p, fishSize, 258, name);
            Painter f(p, look, name);
            // fit the fish with its fins into the picture
            QRectF box = f.allShapes().boundingRect().adjusted(0, -0.02, 0, 0.02);
            // allShapes leaves out the ventral and pectoral fins, so at least 0.12 below the belly
            // is kept for them. Threads can be much longer and are added from their own length,
            // unfolded even when the fins are clamped.
            box.setBottom(std::max(box.bottom(), f.b.bottom(0.5) + 0.12));
            const QJsonObject ventral = f.fin("ventral");
            if (ventral.value(QLatin1String("kind")) == QLatin1String("thread")) {
                const double at = number(ventral, "at", 0.4);
                const double len = number(ventral, "length", 0.6);
                box.setRight(std::max(box.right(), at + len));
                box.setBottom(std::max(box.bottom(), f.b.bottom(at) + len * 0.44));
            }
            box.setLeft(std::min(box.left(), -0.06));
            const double room = number(look, "fill", 1.0);
            // The tighter of the two limits wins: a box 1.5 wide and 0.7 high gives min(240, 351),
            // 240 pixels to a length. `fill` acts on the width only, so a value above 1 is still
            // held by the height.
            const double scale = std::min(360 * room / box.width(), 246 / box.height());
            p.save();
            // The last transform acts first on a point: the box's middle goes to 0, is scaled,
            // flipped if asked and moved to (200, 132). With 246 pixels of height the box stays
            // between y = 9 and 255.
            p.translate(200, 132);
            // A fish floating belly up is mirrored together with its signs, as both are painted
            // under this transform.
            if (flag(look, "flip"))
                p.scale(1, -1);
            p.scale(scale, scale);
            p.translate(-box.center());
            f.paint();
            paintSigns(p, f, signs, name);
            p.restore();
        },
        2);
}

} // namespace

QImage fish(const QJsonObject &look, const QString &name)
{
    return drawFish(look, name, {});
}

QImage disease(const QJsonObject &fishLook, const QJsonObject &disease, const QString &name)
{
    // The disease changes the fish's description first, so traits such as paleness, swelling or
    // frayed fins go through the normal drawing; the signs are then laid over the result.
    const QJsonObject look = merged(fishLook, disease.value(QLatin1String("look")).toObject());
    return drawFish(look, name, disease.value(QLatin1String("signs")).toArray());
}

} // namespace Looks

} // namespace Kovri
