// Aquarium plants, drawn from the descriptions in
// aquarium/plant_looks.json: the form of growth ("form") and the leaf.
// Places are in pixels of the 400 x 300 picture; heights of plants are
// fractions of the water's depth above the sand.

#include "looks.h"

#include "drawing.h"
#include "pictures.h"

#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>

namespace Kovri {

namespace Looks {

namespace {

using Drawing::shade;

const QSize plantSize(400, 300);
// y grows downwards, so the larger value is the deeper one and a plant gets taller by subtracting
// from sandY. The depth is 254 - 34 = 220 pixels; a "height" of 0.85 therefore gives 187.
constexpr double sandY = 254;
constexpr double surfaceY = 34;

// A quadratic curve from a (t = 0) to b (t = 1); c only pulls it and is not passed through. It is
// the same curve that QPainterPath::quadTo(c, b) draws from a, so points computed here lie on
// stems and veins drawn that way.
QPointF bezier(const QPointF &a, const QPointF &c, const QPointF &b, double t)
{
    return a * (1 - t) * (1 - t) + c * 2 * t * (1 - t) + b * t * t;
}

// A leaf along the curve a-c-b: `width` at its widest, `wave` a wavy edge,
// `ribbon` keeps the width nearly to the tip.
QPainterPath curvedLeaf(const QPointF &a, const QPointF &c, const QPointF &b, double width,
                        double wave = 0, bool ribbon = false, double waves = 9)
{
    // Each edge gets 49 points whatever the length of the leaf. With the default 9 half-waves that
    // is about five points to a half-wave; many more waves would need more steps to stay smooth.
    const int steps = 48;
    QPolygonF left, right;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const QPointF pt = bezier(a, c, b, t);
        // The direction of the curve comes from two points close to t. Clamping keeps both on the
        // curve, so at the base and the tip the difference is taken to one side only.
        const QPointF d =
            bezier(a, c, b, std::min(1.0, t + 0.01)) - bezier(a, c, b, std::max(0.0, t - 0.01));
        const double len = std::hypot(d.x(), d.y());
        // The direction turned by a quarter and brought to length 1. When the neighbouring points
        // coincide there is no direction, and a fixed sideways normal avoids dividing by zero.
        const QPointF n = len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF(1, 0);
        // A ribbon opens to full width in the first twelfth, keeps it up to t = 0.8 and then
        // narrows to nothing. Other leaves are pointed at both ends and widest where pow(t, 0.8)
        // is 0.5, at t = 0.42, a little nearer the base than the tip.
        double w = ribbon ? width * std::min(1.0, t * 12) * std::min(1.0, (1 - t) * 5)
                          : width * std::sin(M_PI * std::pow(t, 0.8));
        // The wave scales the whole width, so both edges swell and shrink together: 0.1 lets the
        // width vary between 90 and 110 percent.
        w *= 1 + wave * std::sin(t * waves * M_PI);
        left << pt + n * w / 2;
        // The right edge is collected backwards. Joined to the left one it then runs from base to
        // tip and back again as a single outline that does not cross over at the tip.
        right.prepend(pt - n * w / 2);
    }
    QPainterPath path;
    path.addPolygon(left + right);
    path.closeSubpath();
    return path;
}

// Paints one plant. paint() picks a form of growth, the method for that form works out stems and
// leaf positions from the description, and nearly every leaf with a surface ends in paintLeaf().
// The methods set pen and brush as they go and do not put them back, so each step has to set what
// it needs after calling another.
struct Plant
{
    // The painter and the description are held by reference and not owned; both must outlive the
    // Plant.
    QPainter &p;
    const QJsonObject &look;
    // One source of chance for the whole plant, shared by all the methods. paintLeaf() draws from
    // it too, but only for leaves with spots.
    Dice dice;
    QColor leaf, tip, under, stem, vein;

    Plant(QPainter &painter, const QJsonObject &l, const QString &name)
        : p(painter), look(l), dice(name)
    {
        // The leaf colour has to be set first, because the other four fall back on it or on a
        // shade of it. A description that gives only "colour" is therefore enough.
        leaf = colour(l, "colour", QColor(70, 150, 60));
        tip = colour(l, "tip", leaf);
        under = colour(l, "under", shade(leaf, -0.2));
        stem = colour(l, "stem", shade(leaf, -0.15));
        vein = colour(l, "vein", shade(leaf, 0.35));
    }

    // Values are looked up again at each call. Callers that need a count cut the result to an int,
    // so 4.9 stems become 4.
    double n(const char *key, double fallback) const { return number(look, key, fallback); }

    // `from` and `to` fix the direction of the shading and, if asked for, the midrib; they need
    // not be the ends of the shape. On return the painter still has the leaf's brush and either
    // its outline pen or its midrib pen.
    void paintLeaf(const QPainterPath &shape, const QColor &c, const QPointF &from,
                   const QPointF &to, bool midrib = true)
    {
        QLinearGradient g(from, to);
        g.setColorAt(0, shade(c, -0.12));
        g.setColorAt(1, shade(c, 0.12));
        p.setPen(QPen(shade(c, -0.4), 0.8));
        p.setBrush(g);
        p.drawPath(shape);
        // Spots appear only when the description gives their colour as a string. Eight ellipses
        // are scattered over the bounding box and sized by it, so a leaf 100 pixels wide gets
        // spots 18 wide.
        const QJsonValue spots = look.value(QLatin1String("spots"));
        if (spots.isString()) {
            p.save();
            // The bounding box is larger than the leaf, so spots can land outside it; the clip
            // cuts them off. The restore below removes the clip again before the midrib and the
            // next leaf.
            p.setClipPath(shape);
            p.setPen(Qt::NoPen);
            p.setBrush(colour(spots));
            const QRectF r = shape.boundingRect();
            for (int i = 0; i < 8; ++i)
                p.drawEllipse(
                    QPointF(dice.between(r.left(), r.right()), dice.between(r.top(), r.bottom())),
                    r.width() * 0.09, r.height() * 0.07);
            p.restore();
        }
        if (midrib) {
            p.setPen(QPen(withVein(), 0.9, Qt::SolidLine, Qt::RoundCap));
            // A straight line that stops at nine tenths of the way. Rosette leaves that bend pass
            // `midrib` as false and draw a curved vein of their own.
            p.drawLine(from, from + (to - from) * 0.9);
        }
    }
    // The vein at two thirds opacity (170 of 255), so that the colour of the leaf shows through.
    QColor withVein() const
    {
        QColor v = vein;
        v.setAlpha(170);
        return v;
    }

    // Stems with leaves in pairs or whorls at their nodes.
    void stems()
    {
        const int count = int(n("stems", 5));
        const double height = n("height", 0.85) * (sandY - surfaceY);
        const int nodes = int(n("nodes", 9));
        const int perNode = int(n("perNode", 2));
        const double len = n("leafLength", 22), width = n("leafWidth", 9);
        const QString kind = text(look, "leaf", QStringLiteral("oval"));
        for (int s = 0; s < count; ++s) {
            // The row of stems is centred on x = 200: five stems 36 apart stand at 128, 164, 200,
            // 236 and 272, each then moved by up to 8 pixels.
            const double x = 200 + (s - (count - 1) / 2.0) * n("spacing", 36) + dice.between(-8, 8);
            const double h = height * dice.between(0.75, 1.0);
            // The foot lies 2 pixels below the sand line, so that no gap shows between stem and
            // sand.
            const QPointF a(x, sandY + 2), b(x + dice.between(-30, 30), sandY - h);
            const QPointF c((a.x() + b.x()) / 2 + dice.between(-20, 20), (a.y() + b.y()) / 2);
            p.setPen(QPen(stem, n("stemWidth", 2.2), Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath line(a);
            line.quadTo(c, b);
            p.drawPath(line);
            // From the top node down, so that lower leaves are painted over the upper ones.
            for (int i = nodes - 1; i >= 0; --i) {
                // Nodes run from 0.08 of the stem to its very end; nine of them are 0.115 apart.
                // The max() keeps a single node from dividing by zero and leaves it at 0.08.
                const double t = 0.08 + 0.92 * i / std::max(1, nodes - 1);
                const QPointF at = bezier(a, c, b, t);
                // The power holds back the tip colour: halfway up its share is 0.35 instead of
                // 0.5, and it reaches 1 only at the end.
                const QColor col = mix(leaf, tip, std::pow(t, 1.5));
                // Leaves are largest at t = 0.42, about three quarters size at the lowest node and
                // about half size above t = 0.9. Without the min() the sine would turn negative
                // near the top and shrink them further.
                const double size =
                    (0.65 + 0.35 * std::sin(M_PI * std::min(1.0, t * 1.2))) * (t > 0.9 ? 0.75 : 1);
                for (int k = 0; k < perNode; ++k) {
                    // A pair points left and right. Any other number is spread over a half circle:
                    // four leaves stand at 22.5, 67.5, 112.5 and 157.5 degrees, which gives sides
                    // of 0.92, 0.38, -0.38 and -0.92. A single leaf points straight up.
                    const double side =
                        perNode == 2 ? (k ? 1 : -1) : std::cos(M_PI * (k + 0.5) / perNode);
                    const double lift =
                        perNode == 2 ? -0.45 : -std::sin(M_PI * (k + 0.5) / perNode) * 0.5;
                    const double rise =
                        perNode == 2 ? 0 : 0.35 * std::sin(M_PI * (k + 0.5) / perNode);
                    // In a whorl, leaves with little sideways reach are drawn shorter, as if
                    // turned towards the viewer: with four leaves the outer two keep 97 percent of
                    // the length and the inner two 75.
                    const double l = len * size * (perNode > 2 ? 0.6 + 0.4 * std::fabs(side) : 1);
                    const QPointF dir(side, lift - rise);
                    // The direction is brought to length 1 first, so the leaf is `l` long however
                    // steeply it rises.
                    const QPointF tipPt = at + dir / std::hypot(dir.x(), dir.y()) * l;
                    paintStemLeaf(kind, at, tipPt, width * size, col);
                }
            }
        }
    }

    // A cabomba leaf: a short stalk, then a half-round fan of segments that
    // fork twice, like a little open hand, not a bottle-brush of needles.
    void fanLeaf(const QPointF &at, const QPointF &tipPt, const QColor &col)
    {
        // d carries both direction and length, and every segment is a fraction of it. Stalk 0.22,
        // ray 0.34, branch 0.26 and end 0.2 add up to 1.02, so the middle ray ends close to tipPt.
        const QPointF d = tipPt - at;
        const QPointF hub = at + d * 0.22;
        p.setPen(QPen(shade(col, -0.1), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at, hub);
        p.setPen(QPen(col, 1.0, Qt::SolidLine, Qt::RoundCap));
        // Turns a vector by an angle in radians and keeps its length.
        const auto turn = [](const QPointF &v, double a) {
            return QPointF(v.x() * std::cos(a) - v.y() * std::sin(a),
                           v.x() * std::sin(a) + v.y() * std::cos(a));
        };
        for (int r = 0; r < 5; ++r) {
            // Five rays at -1.2, -0.6, 0, 0.6 and 1.2 radians, a fan of about 137 degrees. Each
            // forks twice, which gives 20 ends.
            const double a = (r - 2) * 0.6 + dice.between(-0.05, 0.05);
            const QPointF ray = turn(d, a);
            const QPointF fork1 = hub + ray * 0.34;
            p.drawLine(hub, fork1);
            for (int s1 : {-1, 1}) {
                const QPointF branch = turn(ray, s1 * 0.2);
                const QPointF fork2 = fork1 + branch * 0.26;
                p.drawLine(fork1, fork2);
                for (int s2 : {-1, 1})
                    p.drawLine(fork2, fork2 + turn(branch, s2 * 0.14) * 0.2);
            }
        }
    }

    // `kind` is the "leaf" word of the description. The thin kinds are drawn as lines with the
    // current node's colour and ignore `width`; an unknown word gives a plain oval leaf.
    void paintStemLeaf(const QString &kind, const QPointF &at, const QPointF &tipPt, double width,
                       const QColor &col)
    {
        if (kind == QLatin1String("fan")) {
            fanLeaf(at, tipPt, col);
            return;
        }
        if (kind == QLatin1String("needle") || kind == QLatin1String("fine")) {
            // thin forked segments: hornwort, ambulia
            const int forks = kind == QLatin1String("fine") ? 3 : 2;
            const QPointF d = tipPt - at;
            p.setPen(QPen(col, kind == QLatin1String("needle") ? 1.6 : 1.1, Qt::SolidLine,
                          Qt::RoundCap));
            const QPointF mid = at + d * 0.45;
            p.drawLine(at, mid);
            for (int f = 0; f < forks; ++f) {
                // The prongs are spaced evenly about the leaf's own direction: two at -0.14 and
                // 0.14 radians, three at -0.28, 0 and 0.28.
                const double a = (f - (forks - 1) / 2.0) * 0.28;
                const QPointF e = mid + QPointF(d.x() * std::cos(a) - d.y() * std::sin(a),
                                                d.x() * std::sin(a) + d.y() * std::cos(a)) *
                                            0.6;
                p.drawLine(mid, e);
            }
            return;
        }
        if (kind == QLatin1String("lobed")) {
            const QPainterPath leafShape = Drawing::leafPath(at, tipPt, width);
            paintLeaf(leafShape, col, at, tipPt);
            const QPointF d = tipPt - at;
            // Not brought to length 1: it is as long as the leaf, so the lobes grow with it. On a
            // leaf 40 long they start at 14 and 24 and reach 14 to the side and 12 forward.
            const QPointF nrm(-d.y(), d.x());
            for (double t : {0.35, 0.6}) {
                for (int s : {-1, 1}) {
                    const QPointF base = at + d * t;
                    paintLeaf(
                        Drawing::leafPath(base, base + d * 0.3 + nrm * 0.35 * s, width * 0.45), col,
                        base, base + d * 0.3, false);
                }
            }
            return;
        }
        // A width of 10 becomes 13 for a round leaf and 7 for a lance; round leaves also go
        // without a midrib.
        const double w = kind == QLatin1String("round")   ? width * 1.3
                         : kind == QLatin1String("lance") ? width * 0.7
                                                          : width;
        paintLeaf(Drawing::leafPath(at, tipPt, w), col, at, tipPt, kind != QLatin1String("round"));
    }

    // Leaves from one crown at the sand, or from several crowns in a row.
    void rosette()
    {
        const int crowns = int(n("crowns", 1));
        const QString kind = text(look, "leaf", QStringLiteral("sword"));
        for (int cIdx = 0; cIdx < crowns; ++cIdx) {
            // Several crowns share the span from 60 to 340, so three stand near 60, 200 and 340,
            // each with its own scale. A lone crown stands exactly in the middle at full size; the
            // test also avoids dividing by zero.
            const double cx =
                crowns > 1 ? 60 + 280.0 * cIdx / (crowns - 1) + dice.between(-12, 12) : 200;
            const double scale = crowns > 1 ? dice.between(0.7, 1.0) : 1;
            const int count = int(n("leaves", 11));
            const double spread = n("spread", 1.0);
            const double height = n("height", 0.9) * (sandY - surfaceY) * scale;
            const double width = n("leafWidth", 22) * scale;
            // back leaves first: the outermost angles
            for (int i : outsideIn(count)) {
                // i is the place of the leaf from left to right, not its turn in painting, so
                // angle and colour do not depend on the painting order. A single leaf gets 0.5 and
                // stands nearly upright.
                const double t = count > 1 ? double(i) / (count - 1) : 0.5;
                // Measured from the vertical, in radians: with a spread of 1 the outermost leaves
                // lean about 1.2, or 69 degrees, to either side.
                const double angle = (t - 0.5) * 2.4 * spread + dice.between(-0.08, 0.08);
                // Leaning leaves are shorter: at 1.2 radians the factor is 0.80, against 1 for an
                // upright leaf.
                const double l =
                    height * (0.62 + 0.38 * std::cos(angle * 0.9)) * dice.between(0.85, 1.05);
                const QPointF base(cx + (t - 0.5) * 10, sandY + 2);
                const QPointF tipPt = base + QPointF(std::sin(angle) * l, -std::cos(angle) * l);
                const double bendOver = n("bend", 0.15);
                // The middle of the leaf is pushed outwards and a little up, so the leaf bends
                // between base and tip; a larger "bend" gives a stronger curve.
                const QPointF ctrl =
                    base + (tipPt - base) * 0.5 + QPointF(std::sin(angle) * l * bendOver, -l * 0.1);
                const QColor col = (i % 3 == 1) ? under : leaf;
                if (flag(look, "toSurface")) {
                    // These ribbons find their own end at the surface, so the length and tip
                    // worked out above are not used. Every fourth leaf is a young one.
                    surfaceRibbon(base, angle, width, mix(col, tip, 0.3 * t), i % 4 == 3);
                    continue;
                }
                paintRosetteLeaf(kind, base, ctrl, tipPt, width, mix(col, tip, 0.3 * t));
            }
        }
    }

    // A vallisneria leaf: a ribbon of one width with a blunt, rounded end,
    // rising to the surface and lying along it; a `short` one, still
    // growing, ends in the water.
    void surfaceRibbon(const QPointF &base, double angle, double width, const QColor &col,
                       bool young)
    {
        // The side to which the leaf leans is also the side to which it trails along the surface;
        // an upright one goes right.
        const double side = angle < 0 ? -1 : 1;
        const double depth = sandY - surfaceY;
        QPainterPath mid(base);
        if (young) {
            const QPointF end(base.x() + std::sin(angle) * depth * 0.5,
                              sandY - depth * dice.between(0.55, 0.8));
            mid.quadTo(QPointF((base.x() + end.x()) / 2 + side * 8, (base.y() + end.y()) / 2), end);
        } else {
            // The bend lies 4 to 10 pixels under the surface. The control point of the trailing
            // part is 3 pixels higher, at y = 35 or below, so the centre line never rises above
            // the water at 34.
            const QPointF top(base.x() + std::sin(angle) * depth * 0.6 + dice.between(-12, 12),
                              surfaceY + dice.between(4, 10));
            const QPointF end = top + QPointF(side * dice.between(40, 110), dice.between(3, 9));
            // The second control point lies well below the bend, so the ribbon arrives there
            // climbing steeply before it turns along the surface.
            mid.cubicTo(base + QPointF(dice.between(-28, 28), -depth * 0.4),
                        top + QPointF(side * dice.between(-30, 10), depth * 0.35), top);
            mid.quadTo(top + QPointF(side * 24, -3), end);
        }
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        // Stroking the centre line gives an outline of constant width with round ends.
        // simplified() merges the places where that outline overlaps itself at the bend, which
        // would otherwise show as lines inside the leaf.
        const QPainterPath shape = stroker.createStroke(mid).simplified();
        // The shading runs only to the middle of the ribbon and keeps its last colour from there
        // on. A straight midrib would cut across the bend, so the centre line itself is drawn as
        // the vein below.
        paintLeaf(shape, col, base, mid.pointAtPercent(0.5), false);
        p.setPen(QPen(withVein(), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mid);
    }

    void paintRosetteLeaf(const QString &kind, const QPointF &base, const QPointF &ctrl,
                          const QPointF &tipPt, double width, const QColor &col)
    {
        const double wave = n("wave", 0);
        if (kind == QLatin1String("heart") || kind == QLatin1String("oval")) {
            // a blade on a long stalk
            const double stalk = n("stalk", 0.55);
            // The blade starts where the stalk ends, by default at 0.55 of the curve. "stalk" has
            // to stay below 1, or the blade has no length and the heart's normal below cannot be
            // computed.
            const QPointF bladeBase = bezier(base, ctrl, tipPt, stalk);
            p.setPen(QPen(stem, 2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath s(base);
            s.quadTo(bezier(base, ctrl, tipPt, stalk * 0.5) + QPointF(0, 0), bladeBase);
            p.drawPath(s);
            QPainterPath blade = Drawing::leafPath(bladeBase, tipPt, width);
            if (kind == QLatin1String("heart")) {
                QPainterPath lobes;
                const QPointF d = tipPt - bladeBase;
                const QPointF nrm = QPointF(-d.y(), d.x()) / std::hypot(d.x(), d.y());
                // Two circles near the base of the blade, one to each side. For a width of 40 they
                // have radius 20 and centres 16.8 from the axis, so they overlap in the middle and
                // reach 36.8 out.
                lobes.addEllipse(bladeBase + d * 0.18 + nrm * width * 0.42, width * 0.5,
                                 width * 0.5);
                lobes.addEllipse(bladeBase + d * 0.18 - nrm * width * 0.42, width * 0.5,
                                 width * 0.5);
                // United into one shape, so that paintLeaf() outlines the heart as a whole and not
                // the circles inside it.
                blade = blade.united(lobes);
            }
            paintLeaf(blade, col, bladeBase, tipPt);
            return;
        }
        // Every kind other than heart and oval comes here; only "ribbon" changes the outline, and
        // an unknown word gives the pointed shape.
        const bool ribbon = kind == QLatin1String("ribbon");
        const QPainterPath shape =
            curvedLeaf(base, ctrl, tipPt, width, wave, ribbon, n("waves", 9));
        paintLeaf(shape, col, base, tipPt, false);
        // The outline is already painted; the clip now keeps the net and the vein inside the leaf.
        // It must be undone at the end, or the next leaf would be cut to this one's shape.
        p.save();
        p.setClipPath(shape);
        if (flag(look, "lattice")) {
            // the open net of a lace plant
            p.setPen(QPen(shade(col, -0.35), 1.1));
            const QRectF r = shape.boundingRect();
            for (double x = r.left(); x < r.right(); x += 5)
                p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
            for (double y = r.top(); y < r.bottom(); y += 5)
                p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        }
        if (kind != QLatin1String("grass")) {
            p.setPen(QPen(withVein(), 0.9));
            p.setBrush(Qt::NoBrush);
            QPainterPath mid(base);
            // The same three points as the outline was built from, so the vein runs along its
            // centre.
            mid.quadTo(ctrl, tipPt);
            p.drawPath(mid);
        }
        p.restore();
    }

    // A piece of driftwood or a stone with the plant fastened on it.
    QRectF holder(const QString &on)
    {
        // Returns the area to which a plant can be fastened. Any word other than "stone" gives the
        // driftwood.
        p.setPen(QPen(QColor(90, 70, 50), 1));
        if (on == QLatin1String("stone")) {
            // The stone reaches 14 pixels below the sand line, so it seems to sit in the sand.
            const QRectF r(130, sandY - 44, 150, 58);
            QRadialGradient g(r.center() - QPointF(20, 16), 90);
            g.setColorAt(0, QColor(176, 172, 164));
            g.setColorAt(1, QColor(118, 114, 108));
            p.setBrush(g);
            p.setPen(QPen(QColor(90, 88, 84), 1));
            p.drawEllipse(r);
            return r;
        }
        QPainterPath wood(QPointF(70, sandY + 4));
        wood.cubicTo(QPointF(120, sandY - 40), QPointF(220, sandY - 60), QPointF(330, sandY - 46));
        wood.lineTo(QPointF(338, sandY - 30));
        wood.cubicTo(QPointF(240, sandY - 34), QPointF(150, sandY - 10), QPointF(96, sandY + 8));
        wood.closeSubpath();
        QLinearGradient g(0, sandY - 60, 0, sandY + 8);
        g.setColorAt(0, QColor(140, 100, 66));
        g.setColorAt(1, QColor(96, 66, 42));
        p.setBrush(g);
        p.drawPath(wood);
        p.setPen(QPen(QColor(80, 54, 34, 140), 1));
        p.drawLine(QPointF(120, sandY - 14), QPointF(300, sandY - 44));
        // Set by hand over the upper part of the wood, not its true bounds: rhizome() needs only
        // the centre, the top and the width.
        return QRectF(90, sandY - 56, 240, 40);
    }

    void rhizome()
    {
        // The support is painted first, because rhizome, leaves and roots all lie over it.
        const QRectF r = holder(text(look, "on", QStringLiteral("stone")));
        const int count = int(n("leaves", 8));
        const QString kind = text(look, "leaf", QStringLiteral("oval"));
        const double len = n("leafLength", 80), width = n("leafWidth", 34);
        // 10 pixels below the top of the support. On the stone this is y = 220, and the rhizome
        // then runs 45 pixels to each side.
        const QPointF root(r.center().x(), r.top() + 10);
        p.setPen(QPen(QColor(100, 86, 50), 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(root - QPointF(r.width() * 0.3, -4), root + QPointF(r.width() * 0.3, 2));
        for (int i = 0; i < count; ++i) {
            const double t = count > 1 ? double(i) / (count - 1) : 0.5;
            // The leaves stand on the middle 55 percent of the support's width, about 82 pixels on
            // the stone, and so within the length of the rhizome.
            const QPointF base = root + QPointF((t - 0.5) * r.width() * 0.55, 2);
            const double angle = (t - 0.5) * 2.2 + dice.between(-0.12, 0.12);
            const double l = len * dice.between(0.75, 1.1);
            const QPointF tipPt = base + QPointF(std::sin(angle) * l, -std::cos(angle) * l);
            if (kind == QLatin1String("oval")) {
                const QPointF bladeBase = base + (tipPt - base) * 0.35;
                p.setPen(QPen(stem, 2.2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(base, bladeBase);
                paintLeaf(Drawing::leafPath(bladeBase, tipPt, width), leaf, bladeBase, tipPt);
            } else if (kind == QLatin1String("pinnate")) {
                p.setPen(QPen(stem, 1.6));
                p.drawLine(base, tipPt);
                const QPointF d = tipPt - base;
                const QPointF nrm = QPointF(-d.y(), d.x()) / std::hypot(d.x(), d.y());
                for (int k = 1; k <= 6; ++k) {
                    // Six pairs of leaflets from 0.37 to 0.97 of the stalk. They shrink towards
                    // the tip: with the default width of 34 from about 33 pixels to 13.
                    const QPointF at = base + d * (0.25 + 0.12 * k);
                    const double s = width * (1.1 - k * 0.12);
                    for (int side : {-1, 1})
                        paintLeaf(Drawing::leafPath(at, at + nrm * s * side + d * 0.08, s * 0.35),
                                  leaf, at, at + nrm * s * side, false);
                }
            } else {
                // The middle is pushed up to 14 pixels in the direction of the lean, so outer
                // leaves arch and an upright one stays straight.
                const QPointF ctrl = base + (tipPt - base) * 0.5 + QPointF(std::sin(angle) * 14, 0);
                paintLeaf(curvedLeaf(base, ctrl, tipPt, width, n("wave", 0.04)), mix(leaf, tip, t),
                          base, tipPt);
            }
        }
        // roots holding on
        p.setPen(QPen(QColor(120, 100, 70, 160), 1));
        for (int i = 0; i < 7; ++i) {
            const QPointF a = root + QPointF(dice.between(-40, 40), 4);
            p.drawLine(a, a + QPointF(dice.between(-12, 12), dice.between(8, 18)));
        }
    }

    void moss()
    {
        // The returned area is not used: the strands start at fixed places, between x = 110 and
        // 320 and 40 to 60 pixels above the sand line.
        holder(text(look, "on", QStringLiteral("wood")));
        const bool longStrands = flag(look, "long");
        p.setPen(Qt::NoPen);
        for (int i = 0; i < (longStrands ? 40 : 70); ++i) {
            const QPointF base(dice.between(110, 320), sandY - 40 - dice.between(0, 20));
            const double l = longStrands ? dice.between(60, 130) : dice.between(20, 45);
            const double a = dice.between(-0.9, 0.9);
            const QPointF end = base + QPointF(std::sin(a) * l, -std::cos(a) * l);
            const QColor c = mix(leaf, tip, dice.next());
            p.setPen(QPen(shade(c, -0.2), 1.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(base, end);
            const int twigs = longStrands ? 14 : 6;
            for (int k = 1; k <= twigs; ++k) {
                // Dividing by one more than the number of twigs keeps both ends of the strand
                // bare: six twigs sit at 1/7 to 6/7.
                const QPointF at = base + (end - base) * (double(k) / (twigs + 1));
                // Twigs shorten towards the end of the strand, from about 9.3 pixels to 1.8 on
                // short strands and from 6.8 to 1.2 on long ones. Each pair stands 0.9 radians,
                // about 52 degrees, to either side of the strand.
                const double tl = (longStrands ? 6 : 9) * (1.2 - double(k) / twigs);
                p.setPen(QPen(c, longStrands ? 2.2 : 1.2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(at, at + QPointF(std::sin(a + 0.9) * tl, -std::cos(a + 0.9) * tl));
                p.drawLine(at, at + QPointF(std::sin(a - 0.9) * tl, -std::cos(a - 0.9) * tl));
            }
        }
    }

    void surface()
    {
        p.setPen(QPen(QColor(150, 196, 214), 1.5));
        p.drawLine(QPointF(0, surfaceY), QPointF(400, surfaceY));
        // Paints everything above the water as air, so this has to come before any leaf that rises
        // over the surface.
        p.fillRect(QRectF(0, 0, 400, surfaceY), QColor(246, 250, 252));
    }

    void floating()
    {
        surface();
        const QString kind = text(look, "leaf", QStringLiteral("rosette"));
        const int count = int(n("plants", 3));
        for (int i = 0; i < count; ++i) {
            // Three plants stand near 80, 200 and 320. The max() prevents a division by zero for a
            // single plant, which then stands near 80.
            const double x = 80 + 240.0 * i / std::max(1, count - 1) + dice.between(-15, 15);
            // roots hanging into the water
            p.setPen(QPen(colour(look, "roots", QColor(190, 180, 150)), 1));
            for (int r = 0; r < 16; ++r) {
                const QPointF a(x + dice.between(-14, 14), surfaceY + 4);
                const QPointF b(a.x() + dice.between(-18, 18),
                                a.y() + dice.between(40, n("roots", 120)));
                QPainterPath root(a);
                root.quadTo(QPointF((a.x() + b.x()) / 2 + dice.between(-8, 8), (a.y() + b.y()) / 2),
                            b);
                p.setBrush(Qt::NoBrush);
                p.drawPath(root);
                if (flag(look, "feathery")) {
                    // Seven pairs of barbs, from 0.2 to 0.92 of the root.
                    for (double t = 0.2; t < 1; t += 0.12) {
                        const QPointF q =
                            bezier(a, QPointF((a.x() + b.x()) / 2, (a.y() + b.y()) / 2), b, t);
                        p.drawLine(q, q + QPointF(4, 2));
                        p.drawLine(q, q + QPointF(-4, 2));
                    }
                }
            }
            if (kind == QLatin1String("rosette")) {
                // seen from the side and a little above: an open rosette
                for (int k = 0; k < 8; ++k) {
                    // From -pi to 0 the sine is never positive, so the eight leaves go from the
                    // left over the top to the right and none hangs into the water. The factor
                    // 0.72 flattens the rosette.
                    const double a = -M_PI + M_PI * k / 7.0;
                    const QPointF base(x, surfaceY + 2);
                    const double size = n("leafLength", 36);
                    const QPointF tipPt =
                        base + QPointF(std::cos(a) * size, std::sin(a) * size * 0.72 - 4);
                    const QPainterPath shape = Drawing::leafPath(base, tipPt, size * 0.6);
                    paintLeaf(shape, mix(leaf, tip, k % 2 ? 0.3 : 0), base, tipPt, false);
                    p.setPen(QPen(withVein(), 0.8));
                    const QPointF d = tipPt - base;
                    for (double t : {0.3, 0.5, 0.7})
                        p.drawLine(base + d * t * 0.3,
                                   base + d * t + QPointF(-d.y(), d.x()) * 0.08);
                }
            } else if (kind == QLatin1String("pads")) {
                // Five pads about 18 pixels apart and 24 wide, so neighbours overlap. The second,
                // narrower ellipse is painted over the lower rim of each.
                for (int k = 0; k < 5; ++k) {
                    const QPointF c(x + (k - 2) * 18 + dice.between(-4, 4),
                                    surfaceY - 2 + dice.between(-3, 2));
                    QRadialGradient g(c - QPointF(4, 3), 14);
                    g.setColorAt(0, shade(leaf, 0.2));
                    g.setColorAt(1, leaf);
                    p.setPen(QPen(shade(leaf, -0.4), 0.8));
                    p.setBrush(g);
                    p.drawEllipse(c, 12, 5.5);
                    p.setBrush(shade(leaf, -0.1));
                    p.drawEllipse(c + QPointF(0, 5), 11, 3);
                }
            }
        }
        // Painted once over the whole width, not per plant; for this kind the loop above has drawn
        // only the roots.
        if (kind == QLatin1String("mat")) {
            // a floating mass of small forked thalli
            for (int i = 0; i < 260; ++i) {
                const QPointF c(dice.between(30, 370),
                                surfaceY + dice.between(-4, 24) * (0.5 + dice.next()));
                const double a = dice.between(0, 2 * M_PI);
                const QColor col = mix(leaf, tip, dice.next());
                p.setPen(QPen(col, 2.2, Qt::SolidLine, Qt::RoundCap));
                const QPointF d(std::cos(a) * 6, std::sin(a) * 6);
                p.drawLine(c, c + d);
                p.drawLine(c + d, c + d + QPointF(std::cos(a + 0.5) * 5, std::sin(a + 0.5) * 5));
                p.drawLine(c + d, c + d + QPointF(std::cos(a - 0.5) * 5, std::sin(a - 0.5) * 5));
            }
            bubbles(40, QRectF(40, surfaceY + 20, 320, 60));
        }
    }

    void bubbles(int count, const QRectF &r)
    {
        // r bounds the centres of the bubbles. They are partly transparent and are painted after
        // the plants, over which they lie.
        p.setPen(QPen(QColor(255, 255, 255, 230), 1));
        p.setBrush(QColor(255, 255, 255, 120));
        for (int i = 0; i < count; ++i)
            p.drawEllipse(
                QPointF(dice.between(r.left(), r.right()), dice.between(r.top(), r.bottom())), 1.6,
                1.6);
    }

    void lily()
    {
        surface();
        const QPointF bulb(200, sandY + 2);
        p.setPen(QPen(QColor(120, 90, 60), 1));
        p.setBrush(QColor(150, 116, 80));
        p.drawEllipse(bulb, 16, 9);
        const int count = int(n("leaves", 7));
        for (int i = 0; i < count; ++i) {
            const double t = double(i) / (count - 1);
            // Leaves 1, 4, 7 and so on float; of the default seven these are two, near x = 127 and
            // 237. The others stay under water at a random height.
            const bool floatingPad = i % 3 == 1;
            const QPointF c =
                floatingPad ? QPointF(90 + t * 220, surfaceY - 1)
                            : QPointF(80 + t * 240 + dice.between(-10, 10), dice.between(110, 200));
            p.setPen(QPen(stem, 1.8));
            p.setBrush(Qt::NoBrush);
            QPainterPath s(bulb);
            s.quadTo(
                QPointF((bulb.x() + c.x()) / 2 + dice.between(-20, 20), (bulb.y() + c.y()) / 2), c);
            // The stalk goes before its leaf, which then covers the end of it.
            p.drawPath(s);
            QPainterPath pad;
            const double r = floatingPad ? 26 : 30;
            if (floatingPad) {
                // A floating pad is seen almost from the side: 26 pixels to each side but less
                // than 6 up and down.
                pad.addEllipse(c, r, r * 0.22);
            } else {
                pad.addEllipse(c - QPointF(0, r * 0.55), r * 0.8, r * 0.7);
                // Cuts the notch of the leaf where the stalk joins. The blade ends 4.5 pixels
                // below c and the wedge reaches to 8, so the notch is open at the lower edge.
                pad = pad.subtracted(Drawing::polygonPath(
                    {c + QPointF(0, -r * 0.2), c + QPointF(-6, 8), c + QPointF(6, 8)}));
            }
            paintLeaf(pad, mix(leaf, under, i % 2 ? 0.5 : 0), c, c - QPointF(0, r), !floatingPad);
        }
    }

    void carpet()
    {
        for (int i = 0; i < 900; ++i) {
            // The bounds matter to the next line: they keep the sine from going negative, and a
            // negative number raised to 0.6 is not a number.
            const double x = dice.between(20, 380);
            // The height of the cushion at x: nothing at either end, at most 34 pixels in the
            // middle, with a ripple that takes away up to 40 percent. The power below 1 makes the
            // sides steep and the top broad.
            const double hump = 34 * std::pow(std::sin(M_PI * (x - 20) / 360), 0.6) *
                                (0.8 + 0.2 * std::sin(x / 17));
            const QPointF c(x, sandY + 4 - dice.next() * hump);
            const QColor col = mix(leaf, tip, dice.next());
            p.setPen(QPen(shade(col, -0.3), 0.5));
            p.setBrush(col);
            // Half a turn covers every position, since an ellipse looks the same after 180
            // degrees.
            const double a = dice.between(0, M_PI);
            // Each leaf moves and turns the painter's coordinates; without the save and restore
            // these changes would add up from leaf to leaf.
            p.save();
            p.translate(c);
            p.rotate(a * 180 / M_PI);
            p.drawEllipse(QPointF(0, 0), 3.2, 2);
            p.restore();
        }
        bubbles(30, QRectF(40, sandY - 60, 320, 30));
    }

    void pennywort()
    {
        for (int s = 0; s < 3; ++s) {
            QPointF at(110 + s * 90, sandY + 2);
            p.setBrush(Qt::NoBrush);
            for (int k = 0; k < 8; ++k) {
                // Each step climbs 26 pixels and leans to alternate sides. Eight steps make 208,
                // so a stem that starts at y = 256 ends at 48, just under the surface.
                const QPointF next = at + QPointF(dice.between(-22, 22) + (k % 2 ? 14 : -14), -26);
                p.setPen(QPen(stem, 1.8));
                p.drawLine(at, next);
                // The leaf hangs out to the side to which the stem has just stepped.
                const QPointF leafAt = next + QPointF(k % 2 ? 22 : -22, -10);
                p.setPen(QPen(stem, 1.2));
                p.drawLine(next, leafAt);
                // a round leaf with a scalloped edge
                QPolygonF poly;
                for (int j = 0; j < 48; ++j) {
                    const double a = 2 * M_PI * j / 48;
                    // cos(a * 8) gives eight scallops of six points each, with a radius between
                    // 14.1 and 15.9; the height is then flattened to 0.7.
                    const double r = 15 * (1 + 0.06 * std::cos(a * 8));
                    poly << leafAt + QPointF(std::cos(a) * r, std::sin(a) * r * 0.7);
                }
                QPainterPath shape;
                shape.addPolygon(poly);
                shape.closeSubpath();
                paintLeaf(shape, mix(leaf, tip, k / 7.0), leafAt - QPointF(0, 10),
                          leafAt + QPointF(0, 10), false);
                p.setPen(QPen(withVein(), 0.8));
                for (int j = 0; j < 8; ++j) {
                    // Multiples of 45 degrees, where the edge bulges furthest, so each vein points
                    // into a scallop.
                    const double a = 2 * M_PI * j / 8;
                    p.drawLine(leafAt, leafAt + QPointF(std::cos(a) * 12, std::sin(a) * 8));
                }
                // The next piece of stem starts where this one ended.
                at = next;
            }
        }
    }

    // The one entry point. A form that is missing or not known is painted as a stem plant.
    void paint()
    {
        const QString form = text(look, "form", QStringLiteral("stem"));
        if (form == QLatin1String("rosette"))
            rosette();
        else if (form == QLatin1String("rhizome"))
            rhizome();
        else if (form == QLatin1String("moss"))
            moss();
        else if (form == QLatin1String("floating"))
            floating();
        else if (form == QLatin1String("lily"))
            lily();
        else if (form == QLatin1String("carpet"))
            carpet();
        else if (form == QLatin1String("pennywort"))
            pennywort();
        else
            stems();
    }
};

} // namespace

QImage aquariumPlant(const QJsonObject &look, const QString &name)
{
    return DemoPictures::supersampled(
        plantSize,
        [&](QPainter &p) {
            // The background fills in first and the plant is painted over it. It gets the same
            // sand line as the plant, so that stems and crowns meet the sand.
            waterBackground(p, plantSize, sandY, name);
            // The Plant lives only for this statement, well within the life of the painter and the
            // description it refers to.
            Plant(p, look, name).paint();
        },
        2);
}

} // namespace Looks

} // namespace Kovri
