// Houseplant varieties in their pots, drawn from flora/variety_looks.json:
// the species gives the habit ("habit"), the leaf ("leaf") and the flower;
// the variety lays its own colours and patterns on them. Places are in
// pixels of the 300 x 400 picture.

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

// The size of the drawing surface. background() and the habits use its numbers directly (centre at
// x = 150, ground strip from y = 372), so a change here has to be carried through those places
// too.
const QSize potSize(300, 400);

// Turns v by a radians. As y runs down the picture, a positive angle turns clockwise on screen:
// (0, -1), which points up, turned by half of M_PI becomes (1, 0), which points right.
QPointF rotated(const QPointF &v, double a)
{
    return QPointF(v.x() * std::cos(a) - v.y() * std::sin(a),
                   v.x() * std::sin(a) + v.y() * std::cos(a));
}

// Draws one plant from its look. It keeps references to the painter and the JSON object, so both
// must outlive it. paint() is the entry; a habit method places stems and leaves, and leafShape()
// and paintLeaf() do the blades. The methods share the painter and set the pen and brush they
// need, since the previous step leaves its own behind.
struct Grower
{
    QPainter &p;
    const QJsonObject &look;
    // One source for all the random placement, built from the name. The calls share it in turn, so
    // a dice call added, dropped or moved affects the placement of what is drawn after it.
    Dice dice;
    QColor leaf;
    double potTop = 300; // the rim of the pot
    // The point the plant grows from. It lies inside the flat soil ellipse that pot() draws, so
    // the feet of stems and leaves seem to stand in the soil.
    QPointF crown;

    Grower(QPainter &painter, const QJsonObject &l, const QString &name)
        : p(painter), look(l), dice(name)
    {
        leaf = colour(l, "colour", QColor(50, 120, 50));
        // potTop has to be read before the crown, which is measured from it.
        potTop = number(l, "potY", 300);
        crown = QPointF(150, potTop + 2);
    }
    // Reads a number of the look at the moment of drawing. The fallback at each call is the
    // default for that habit, so one key may have different defaults: "leafWidth" is 40 in
    // rosette() and 24 in cane().
    double n(const char *key, double fallback) const { return number(look, key, fallback); }
    QString kindOf(const char *key, const char *fallback) const
    {
        return text(look, key, QLatin1String(fallback));
    }

    void background()
    {
        // The wall fades from top to bottom over the full height. The ground strip covers its last
        // 28 pixels, with a darker line of 3 pixels as its back edge.
        QLinearGradient wall(0, 0, 0, 400);
        wall.setColorAt(0, QColor(248, 245, 238));
        wall.setColorAt(1, QColor(236, 230, 218));
        p.fillRect(QRectF(0, 0, 300, 400), wall);
        p.fillRect(QRectF(0, 372, 300, 28), QColor(214, 200, 178));
        p.fillRect(QRectF(0, 372, 300, 3), QColor(196, 180, 156));
    }

    void pot()
    {
        // With the defaults the pot ends at 300 + 72 = 372, just where the ground strip of
        // background() begins.
        const double bottom = potTop + n("potHeight", 72);
        const double topW = n("potWidth", 120), botW = topW * 0.74;
        const QColor c = colour(look, "pot", QColor(196, 110, 70));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 60, 40, 50));
        // The shadow goes down first so that the pot covers its upper part. Its height stops at
        // 372 + 4 for a pot that reaches lower, while under a raised pot it moves up with the
        // bottom.
        p.drawEllipse(QPointF(150, std::min(bottom, 372.0) + 4), botW * 0.6, 6);
        // The gradient runs from side to side with its lightest point at 0.35, left of the middle,
        // which makes the flat outline look round and lit from the left.
        QLinearGradient g(150 - topW / 2, 0, 150 + topW / 2, 0);
        g.setColorAt(0, shade(c, -0.18));
        g.setColorAt(0.35, shade(c, 0.12));
        g.setColorAt(1, shade(c, -0.3));
        p.setPen(QPen(shade(c, -0.4), 1.2));
        p.setBrush(g);
        // The body begins 12 pixels below the rim's top and the rim is 16 high, so the rim, drawn
        // next, overlaps it by 4 pixels and hides the joint. The body is also 4 pixels narrower on
        // each side there.
        p.drawPath(Drawing::polygonPath(
            {QPointF(150 - topW / 2 + 4, potTop + 12), QPointF(150 + topW / 2 - 4, potTop + 12),
             QPointF(150 + botW / 2, bottom), QPointF(150 - botW / 2, bottom)}));
        p.drawRoundedRect(QRectF(150 - topW / 2, potTop, topW, 16), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(92, 70, 52));
        // The soil, drawn over the rim as a flat ellipse, 55 pixels to each side for a pot 120
        // wide. Plants are painted later and so stand in front of it.
        p.drawEllipse(QPointF(150, potTop + 3), topW / 2 - 5, 4);
    }

    // --- leaves ------------------------------------------------------------------

    QPainterPath leafShape(const QString &kind, const QPointF &base, const QPointF &tip,
                           double width)
    {
        // The blade's own axes: d runs from base to tip with the full length, u is the same
        // direction at length 1, and nrm is u turned by a right angle. Points are then written as
        // a share of d along the leaf and a share of width along nrm, whatever way it points. Base
        // and tip must differ, as the length is a divisor.
        const QPointF d = tip - base;
        const double len = std::hypot(d.x(), d.y());
        const QPointF u = d / len, nrm(-u.y(), u.x());
        if (kind == QLatin1String("round") || kind == QLatin1String("scalloped") ||
            kind == QLatin1String("thick")) {
            // An ellipse with its middle halfway up the leaf, traced as 60 points so that the
            // radius can vary. "round" and "thick" give the same outline here.
            QPolygonF poly;
            const QPointF c = base + d * 0.5;
            for (int i = 0; i < 60; ++i) {
                const double a = 2 * M_PI * i / 60;
                // cos(9a) makes nine shallow waves round the edge, with the radius going between
                // 0.95 and 1.05 of the plain ellipse.
                double r = 1 + (kind == QLatin1String("scalloped") ? 0.05 * std::cos(a * 9) : 0);
                poly << c + u * std::cos(a) * len * 0.5 * r + nrm * std::sin(a) * width * 0.5 * r;
            }
            QPainterPath path;
            path.addPolygon(poly);
            path.closeSubpath();
            return path;
        }
        if (kind == QLatin1String("sword") || kind == QLatin1String("strap")) {
            const double w = width / 2;
            // The share of the length at which the leaf is widest and starts to close to its tip.
            // A sword leaf 40 wide is 14 to each side at the base, 20 at 0.8 of its length, then
            // narrows; a strap stays broad up to 0.9.
            const double tipAt = kind == QLatin1String("sword") ? 0.8 : 0.9;
            // The outline goes up one side, round the tip and back down the other with nrm
            // negated, which keeps the two halves mirror images.
            QPainterPath path(base + nrm * w * 0.7);
            path.lineTo(base + d * tipAt + nrm * w);
            path.quadTo(base + d * 0.97 + nrm * w * 0.4, tip);
            path.quadTo(base + d * 0.97 - nrm * w * 0.4, base + d * tipAt - nrm * w);
            path.lineTo(base - nrm * w * 0.7);
            path.closeSubpath();
            return path;
        }
        if (kind == QLatin1String("palmate") || kind == QLatin1String("ivy")) {
            // Both counts are odd, so there is a middle lobe at i == lobes / 2 whose angle is
            // exactly 0 and which points along the leaf.
            const int lobes = kind == QLatin1String("ivy") ? 5 : 7;
            const double spreadAngle = kind == QLatin1String("ivy") ? 2.2 : 2.8;
            QPainterPath path;
            const QPointF c = base + d * 0.3;
            for (int i = 0; i < lobes; ++i) {
                // Spreads the lobes evenly about the leaf's direction: from -1.1 to 1.1 radians
                // for ivy, from -1.4 to 1.4 for palmate.
                const double a = (double(i) / (lobes - 1) - 0.5) * spreadAngle;
                // Lobes get shorter to the sides, by an eighth at the outermost. The middle ivy
                // lobe starts at 0.3 of the length and is 0.7 long, so it ends on the tip; the
                // outermost ivy lobes are 0.45 * 0.875, about 0.39 of the length.
                const double l =
                    len * (kind == QLatin1String("ivy") ? (i == lobes / 2 ? 0.7 : 0.45) : 0.75) *
                    (1 - 0.25 * std::fabs(double(i) / (lobes - 1) - 0.5));
                // united() merges the lobes into one outline. Lobes merely added as subpaths would
                // show their inner edges when stroked, and their overlaps would turn into holes
                // under the path's default odd-even fill.
                path = path.united(Drawing::leafPath(
                    c, c + rotated(u, a) * l, width * (kind == QLatin1String("ivy") ? 0.55 : 0.3)));
            }
            // A small disc over the point where the lobes meet, to give them a solid heart.
            QPainterPath centre;
            centre.addEllipse(c, width * 0.22, width * 0.22);
            return path.united(centre);
        }
        if (kind == QLatin1String("fiddle")) {
            // The waist of the fiddle is at 0.55 of the length, 0.35 of the width to each side.
            // The control points below and above it reach further out, the upper ones most, which
            // gives a small lower and a large upper bulge.
            QPainterPath path(base);
            path.cubicTo(base + nrm * width * 0.3 + d * 0.2, base + nrm * width * 0.45 + d * 0.45,
                         base + nrm * width * 0.35 + d * 0.55);
            path.cubicTo(base + nrm * width * 0.6 + d * 0.8, base + nrm * width * 0.3 + d * 1.02,
                         tip);
            // The second side runs back from tip to base through the same points mirrored, so a
            // change to one of the first two curves needs the same change here.
            path.cubicTo(base - nrm * width * 0.3 + d * 1.02, base - nrm * width * 0.6 + d * 0.8,
                         base - nrm * width * 0.35 + d * 0.55);
            path.cubicTo(base - nrm * width * 0.45 + d * 0.45, base - nrm * width * 0.3 + d * 0.2,
                         base);
            return path;
        }
        if (kind == QLatin1String("tube")) {
            // A slim body at half the width, with a disc round the tip for the open mouth. The
            // mouth reaches past the tip by 0.32 of the width.
            QPainterPath path = Drawing::leafPath(base, tip, width * 0.5);
            QPainterPath cup;
            cup.addEllipse(tip, width * 0.32, width * 0.32);
            return path.united(cup);
        }
        // Kinds not handled above arrive here, and an unknown name gets the plain leaf as "lance"
        // does. "oval" is the same path, 15 percent wider.
        QPainterPath path =
            Drawing::leafPath(base, tip, kind == QLatin1String("oval") ? width * 1.15 : width);
        if (kind == QLatin1String("heart") || kind == QLatin1String("arrow") ||
            kind == QLatin1String("split")) {
            const double r = width * (kind == QLatin1String("arrow") ? 0.34 : 0.3);
            QPainterPath lobes;
            if (kind == QLatin1String("arrow")) {
                // The arrow's barbs start inside the blade, at 0.12 of the length, and run back to
                // 0.12 behind the base and 0.7 of the width out to the side.
                lobes.addPath(
                    Drawing::leafPath(base + d * 0.12, base - d * 0.12 + nrm * width * 0.7, r));
                lobes.addPath(
                    Drawing::leafPath(base + d * 0.12, base - d * 0.12 - nrm * width * 0.7, r));
            } else {
                // two rounded lobes either side of the stalk
                lobes.addEllipse(base + d * 0.16 + nrm * width * 0.24, r, r * 0.9);
                lobes.addEllipse(base + d * 0.16 - nrm * width * 0.24, r, r * 0.9);
            }
            path = path.united(lobes);
            // A small bite at the base, where the stalk comes in. It is taken out after the lobes
            // are joined on, as they would otherwise fill it again.
            QPainterPath notch;
            notch.addEllipse(base - d * 0.02, width * 0.08, width * 0.08);
            path = path.subtracted(notch);
        }
        if (kind == QLatin1String("split")) {
            // the cuts and holes of a monstera leaf
            QPainterPath cuts;
            for (int side : {-1, 1}) {
                for (int k = 1; k <= 4; ++k) {
                    // The four cuts on a side start at 0.37, 0.54, 0.71 and 0.88 of the length,
                    // leaving the lower third of the blade whole.
                    const QPointF start = base + d * (0.2 + 0.17 * k);
                    const QPointF end = start + nrm * side * width * 0.7 + d * 0.05;
                    // The slit runs outwards from 0.2 to 0.7 of the width, measured from the
                    // midrib, and leans a little to the tip. The strip inside 0.2 stays uncut by
                    // it and holds the blade together.
                    QPainterPath cut =
                        Drawing::leafPath(start + nrm * side * width * 0.2, end, width * 0.06);
                    cuts.addPath(cut);
                    // A small hole between the midrib and the inner end of the slit.
                    cuts.addEllipse(start + nrm * side * width * 0.14, width * 0.035, width * 0.05);
                }
            }
            path = path.subtracted(cuts);
        }
        return path;
    }

    // The variety's colouring laid on one leaf.
    void paintLeaf(const QPainterPath &shape, const QPointF &base, const QPointF &tip, double width,
                   double age = 1)
    {
        // age is the weight between the young and the full leaf colour. The habits pass 1 for
        // grown leaves and less for the newest ones. Without a "young" colour both ends of the mix
        // are the leaf colour.
        const QColor young = colour(look, "young", leaf);
        const QColor c = mix(young, leaf, age);
        QLinearGradient g(base, tip);
        g.setColorAt(0, shade(c, -0.1));
        g.setColorAt(1, shade(c, 0.1));
        p.setPen(QPen(shade(c, -0.45), 0.9));
        p.setBrush(g);
        // The body and its outline are drawn before the clip is set, so the outer half of the
        // outline stays whole; the patterns that follow may cover the inner half.
        p.drawPath(shape);
        // From here to restore() all painting is held inside the blade, so the patterns may run
        // over the edge freely. Without the restore the clip would also cut the next leaf.
        p.save();
        p.setClipPath(shape);
        const QPointF d = tip - base;
        const double len = std::hypot(d.x(), d.y());
        // The same axes as in leafShape(), again with base and tip required to differ. For a shape
        // made elsewhere, such as the cactus bodies, base, tip and width just tell the patterns
        // where to lie.
        const QPointF u = d / len, nrm(-u.y(), u.x());
        p.setPen(Qt::NoPen);
        const QColor centre = colour(look, "centre");
        // Each pattern is optional, and a colour that is not valid leaves it out. They are laid in
        // a fixed order, so where two are given the later covers the earlier: a margin goes over
        // the spots, for instance.
        if (centre.isValid()) {
            const double w = width * n("centreWidth", 0.35);
            p.setBrush(centre);
            p.drawPath(Drawing::leafPath(base - d * 0.05, base + d * 0.95, w));
        }
        const QColor stripes = colour(look, "stripes");
        if (stripes.isValid()) {
            p.setPen(QPen(stripes, width * n("stripeWidth", 0.07), Qt::SolidLine, Qt::FlatCap));
            const int count = int(n("stripeCount", 4));
            for (int k = 0; k < count; ++k) {
                // Spreads the stripes over the middle 0.6 of the width, each shifted by up to a
                // pixel: four stripes lie near -0.3, -0.1, 0.1 and 0.3 of the width. max() keeps
                // the divisor at 1 when there is one stripe.
                const double off =
                    (double(k) / std::max(1, count - 1) - 0.5) * width * 0.6 + dice.between(-1, 1);
                // At the tip the stripes are at 0.3 of their distance from the middle, so they
                // draw together as the blade narrows.
                p.drawLine(base + nrm * off, tip + nrm * off * 0.3);
            }
            // Patterns that stroke put the pen away again, because the blotches further down set
            // just a brush and would otherwise get an outline.
            p.setPen(Qt::NoPen);
        }
        const QColor bands = colour(look, "bands");
        if (bands.isValid()) {
            p.setPen(QPen(bands, std::max(1.2, len * 0.02), Qt::SolidLine, Qt::RoundCap));
            // Thirteen bands, from 0.06 to 0.90 of the length, each moved by up to a hundredth so
            // that they are not quite regular.
            for (double t = 0.06; t < 0.95; t += 0.07) {
                const QPointF at = base + d * (t + dice.between(-0.01, 0.01));
                // Each band spans a full width to either side and is cut to the blade by the clip.
                // Its control point lies towards the tip, which bows it that way.
                QPainterPath wave(at - nrm * width);
                wave.quadTo(at + u * len * 0.03, at + nrm * width);
                p.setBrush(Qt::NoBrush);
                p.drawPath(wave);
            }
            p.setPen(Qt::NoPen);
        }
        const QColor streaks = colour(look, "streaks");
        if (streaks.isValid()) {
            p.setPen(QPen(streaks, std::max(1.0, width * 0.06), Qt::SolidLine, Qt::RoundCap));
            const int count = int(n("streakCount", 10));
            for (int k = 0; k < count; ++k) {
                const QPointF at =
                    base + d * dice.between(0.1, 0.9) + nrm * dice.between(-0.5, 0.5) * width;
                // A streak leans up to 0.7 radians off the leaf's direction and is 0.08 to 0.2 of
                // its length.
                const QPointF dir =
                    rotated(u, dice.between(-0.7, 0.7)) * len * dice.between(0.08, 0.2);
                p.drawLine(at, at + dir);
            }
            p.setPen(Qt::NoPen);
        }
        const QColor blotches = colour(look, "blotches");
        if (blotches.isValid()) {
            p.setBrush(blotches);
            const int count = int(n("blotchCount", 3));
            for (int k = 0; k < count; ++k) {
                const QPointF at =
                    base + d * dice.between(0.15, 0.9) + nrm * dice.between(-0.45, 0.45) * width;
                // The radius varies from 0.6 to 1.3 times the set size: on a leaf 40 wide with the
                // default 0.3, from 7.2 to 15.6 pixels.
                const double r = width * n("blotchSize", 0.3) * dice.between(0.6, 1.3);
                p.drawEllipse(at, r, r * dice.between(0.6, 1.0));
            }
        }
        const QColor veins = colour(look, "veins");
        if (veins.isValid()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(veins, std::max(0.9, width * n("veinWidth", 0.04)), Qt::SolidLine,
                          Qt::RoundCap));
            p.drawLine(base, base + d * 0.95);
            // Eight pairs of side veins, from 0.12 to 0.89 of the length. They run out to 0.6 of
            // the width and up by 0.12 of the length, and the clip ends them at the leaf's edge.
            for (double t = 0.12; t < 0.92; t += 0.11) {
                const QPointF at = base + d * t;
                for (int side : {-1, 1})
                    p.drawLine(at, at + nrm * side * width * 0.6 + u * len * 0.12);
            }
            if (flag(look, "veinNet")) {
                // The net adds five rows of short lines alongside the midrib, from -0.4 to 0.4 of
                // the width. Each piece is as long as the step, 0.11, so the pieces join into
                // lines that cross the side veins.
                for (double t = 0.18; t < 0.9; t += 0.11) {
                    for (double s = -0.4; s <= 0.4; s += 0.2)
                        p.drawLine(base + d * t + nrm * s * width,
                                   base + d * (t + 0.11) + nrm * s * width);
                }
            }
        }
        const QColor spots = colour(look, "spots");
        if (spots.isValid()) {
            p.setBrush(spots);
            // Needed again here, as the veins leave their pen set.
            p.setPen(Qt::NoPen);
            const int count = int(n("spotCount", 5));
            for (int k = 0; k < count; ++k) {
                // Pairs of spots go from 0.2 to 0.85 of the length, one on each side of the
                // midrib: five pairs are 0.1625 apart.
                const double t = 0.2 + 0.65 * k / std::max(1, count - 1);
                for (int side : {-1, 1})
                    p.drawEllipse(base + d * t + nrm * side * width * 0.22, width * 0.13,
                                  width * 0.09);
            }
        }
        const QColor speckles = colour(look, "speckles");
        if (speckles.isValid()) {
            p.setBrush(speckles);
            p.setPen(Qt::NoPen);
            const int count = int(n("speckleCount", 30));
            for (int k = 0; k < count; ++k) {
                const QPointF at =
                    base + d * dice.between(0.05, 0.98) + nrm * dice.between(-0.6, 0.6) * width;
                // The lower bound of 0.8 pixels keeps speckles visible on small leaves. It applies
                // before the random factor, so the least radius is 0.8 * 0.6 = 0.48.
                const double r =
                    std::max(0.8, width * n("speckleSize", 0.04)) * dice.between(0.6, 1.4);
                p.drawEllipse(at, r, r);
            }
        }
        const QColor zone = colour(look, "zone");
        if (zone.isValid()) {
            p.setBrush(Qt::NoBrush);
            // The zone is a stroked ring with no fill, so the leaf's colour still shows in its
            // middle.
            p.setPen(QPen(zone, width * 0.14));
            const QPointF c = base + d * 0.5;
            p.drawEllipse(c, len * 0.28, width * 0.28);
        }
        const QColor margin = colour(look, "margin");
        if (margin.isValid()) {
            p.setBrush(Qt::NoBrush);
            // The stroke is centred on the outline and the clip removes its outer half, so the
            // margin seen is half the pen: the default 0.2 gives a border of 0.1 of the width.
            p.setPen(QPen(margin, width * n("marginWidth", 0.2), Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
            p.drawPath(shape);
        }
        const QColor rim = colour(look, "rim");
        if (rim.isValid()) {
            p.setBrush(Qt::NoBrush);
            // Drawn like the margin but thinner and after it, so both can be used together. Here
            // too half the stroke shows, at least 0.6 pixels.
            p.setPen(
                QPen(rim, std::max(1.2, width * 0.07), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(shape);
        }
        // A leaf without veins gets one faint line for its midrib; with veins the midrib is
        // already there. "noRib" turns it off.
        if (!veins.isValid() && !flag(look, "noRib")) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(colour(look, "rib", QColor(255, 255, 255, 90)), 1, Qt::SolidLine,
                          Qt::RoundCap));
            p.drawLine(base + d * 0.05, base + d * 0.9);
        }
        // a soft gloss
        p.setPen(Qt::NoPen);
        // "gloss" is the opacity of the highlight on a scale of 0 to 255; 0 leaves the leaf matt.
        p.setBrush(QColor(255, 255, 255, int(n("gloss", 28))));
        p.drawEllipse(base + d * 0.45 + nrm * width * 0.18, len * 0.2, width * 0.12);
        // Drops the clip and brings back the pen and brush as they were at save(): the outline pen
        // and the gradient of this leaf.
        p.restore();
    }

    // Draws the stalk first and the leaf over its end. A caller that wants no stalk passes the
    // same point for from and bladeBase, as the tuft in cane() does. The tip must still differ
    // from bladeBase.
    void stalkAndLeaf(const QPointF &from, const QPointF &bladeBase, const QPointF &tip,
                      double width, double age = 1)
    {
        if (from != bladeBase) {
            p.setPen(QPen(colour(look, "stalk", shade(leaf, -0.15)), n("stalkWidth", 2.4),
                          Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath s(from);
            // The control point has 0.3 of the way across but 0.7 of the way up, so the stalk
            // climbs first and bends outwards near the leaf.
            s.quadTo(QPointF(from.x() + (bladeBase.x() - from.x()) * 0.3,
                             from.y() + (bladeBase.y() - from.y()) * 0.7),
                     bladeBase);
            p.drawPath(s);
        }
        const QString kind = kindOf("leaf", "lance");
        paintLeaf(leafShape(kind, bladeBase, tip, width), bladeBase, tip, width, age);
    }

    // --- habits ------------------------------------------------------------------

    // A narrow leaf along the curve a-c-b, tapering to its tip; `share` of
    // its width for a stripe down the middle.
    static QPainterPath archedStrip(const QPointF &a, const QPointF &c, const QPointF &b,
                                    double width, double share = 1)
    {
        // The curve is followed in 40 steps, with one point on each side at every step, both ends
        // included.
        const int steps = 40;
        QPolygonF left, right;
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            // The point on the quadratic curve at t and, below, its derivative, which gives the
            // direction along the leaf and so the normal to widen it by.
            const QPointF pt = a * (1 - t) * (1 - t) + c * 2 * t * (1 - t) + b * t * t;
            const QPointF d = (c - a) * 2 * (1 - t) + (b - c) * 2 * t;
            const double len = std::hypot(d.x(), d.y());
            // Where the direction has no length, as when the points coincide, a fixed normal takes
            // its place instead of a division by zero.
            const QPointF nrm = len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF(1, 0);
            // Half the width at t. The leaf begins at 0.6 of its width, is close to full just past
            // t = 0.13 and closes to nothing at the tip: a leaf 12 wide has about 4.9 to each side
            // at t = 0.5.
            const double w =
                width * share * std::min(1.0, 0.6 + 3 * t) * (1 - std::pow(t, 2.5)) / 2;
            left << pt + nrm * w;
            // Prepending reverses this side, so that left followed by right runs up one edge and
            // down the other as a single loop.
            right.prepend(pt - nrm * w);
        }
        QPainterPath path;
        path.addPolygon(left + right);
        path.closeSubpath();
        return path;
    }

    // One arching leaf with the variety's cream centre or margin.
    void archedLeaf(const QPointF &a, const QPointF &c, const QPointF &b, double width)
    {
        const QColor margin = colour(look, "margin"), centre = colour(look, "centre");
        QLinearGradient g(a, b);
        g.setColorAt(0, shade(leaf, -0.12));
        g.setColorAt(1, shade(leaf, 0.1));
        p.setPen(QPen(shade(leaf, -0.45), 0.8));
        // A margin takes the place of a centre when both are given. The whole leaf is painted in
        // the margin's colour and a narrower green one on top: with 0.3 on a leaf 12 wide, up to
        // 1.8 pixels show on each side.
        if (margin.isValid()) {
            p.setBrush(margin);
            p.drawPath(archedStrip(a, c, b, width));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(archedStrip(a, c, b, width, 1 - n("marginWidth", 0.3)));
            return;
        }
        p.setBrush(g);
        p.drawPath(archedStrip(a, c, b, width));
        if (centre.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(centre);
            // The centre is the same strip on the same curve at a share of the width, so it bends
            // and tapers with the leaf.
            p.drawPath(archedStrip(a, c, b, width, n("centreWidth", 0.35)));
        }
    }

    // Narrow leaves that rise from the crown and arch over, the outer ones
    // down past the rim, and runners hanging from the crown with young
    // plants at their ends (chlorophytum).
    void archingRosette()
    {
        const int count = int(n("leaves", 17));
        const double len = n("leafLength", 120), width = n("leafWidth", 12);
        const double droop = n("droop", 1.2);
        for (int i : outsideIn(count)) {
            // t runs from -0.5 at the left to 0.5 at the right; a single leaf stands in the middle
            // at 0.
            const double t = count > 1 ? double(i) / (count - 1) - 0.5 : 0;
            // The lean from the vertical in radians, up to 1.3 either way before the small random
            // shift.
            const double a = t * 2.6 + dice.between(-0.08, 0.08);
            const double lean = std::fabs(std::sin(a));
            const double l = len * (1 - 0.3 * std::fabs(t)) * dice.between(0.88, 1.05);
            const QPointF base = crown + QPointF(t * 20, 0);
            // The more a leaf leans, the lower its control point and its tip. An upright leaf ends
            // 0.7 of its length above the crown; one leaning 1.3 with the default droop ends
            // nearly level with it, and a larger droop takes it below.
            const QPointF ctrl = base + QPointF(std::sin(a) * l * 0.5, -l * (0.9 - 0.4 * lean));
            const QPointF tip = base + QPointF(std::sin(a) * l * 0.95 + (a < 0 ? -1 : 1) * 6,
                                               -l * 0.7 + l * droop * 0.6 * std::pow(lean, 1.2));
            archedLeaf(base, ctrl, tip, width);
        }
        const int runners = int(n("runners", 0));
        for (int r = 0; r < runners; ++r) {
            const double side = r % 2 ? 1 : -1;
            // Even runners go left and odd ones right. From the third on they are shorter and end
            // 30 pixels higher, which keeps them apart from the first pair. The longest reach,
            // 125, still ends inside the picture at x = 25 or 275.
            const double reach = dice.between(95, 125) * (r >= 2 ? 0.8 : 1);
            const QPointF from = crown + QPointF(side * 6, -4);
            const QPointF end(150 + side * reach, dice.between(335, 362) - (r >= 2 ? 30 : 0));
            // The control point is above the rim and the end below it, so the runner arches up
            // before it hangs.
            const QPointF ctrl(150 + side * reach * 0.55, potTop - dice.between(70, 100));
            p.setPen(QPen(colour(look, "runner", QColor(196, 204, 150)), 1.7, Qt::SolidLine,
                          Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath runner(from);
            runner.quadTo(ctrl, end);
            p.drawPath(runner);
            // small white stars along the runner
            for (double s : {0.42, 0.58}) {
                // pointAtPercent() measures along the path's length, so both flowers sit on the
                // line near its middle, whatever its bend.
                const QPointF at = runner.pointAtPercent(s);
                p.setPen(QPen(QColor(170, 170, 150), 0.5));
                p.setBrush(QColor(252, 252, 246));
                for (int k = 0; k < 6; ++k) {
                    const double a = k * M_PI / 3;
                    p.drawEllipse(at + QPointF(std::cos(a), std::sin(a)) * 3.2, 2.2, 2.2);
                }
                p.setBrush(QColor(220, 200, 90));
                p.drawEllipse(at, 1.4, 1.4);
            }
            // the young plant: a few short leaves over its first roots
            p.setPen(QPen(QColor(150, 120, 80), 1));
            for (int k = -1; k <= 1; ++k)
                p.drawLine(end, end + QPointF(k * 5, 9 + std::abs(k) * -2));
            // The same arching as the parent's leaves at a fixed length of about 26 pixels.
            // archedLeaf() gives them the variety's margin or centre, so the young plants match
            // the parent.
            for (int k = 0; k < 7; ++k) {
                const double a = (k / 6.0 - 0.5) * 2.6;
                const double l =
                    26 * (1 - 0.3 * std::fabs(k / 6.0 - 0.5)) * dice.between(0.85, 1.1);
                const QPointF c =
                    end + QPointF(std::sin(a) * l * 0.5, -l * (0.9 - 0.4 * std::fabs(std::sin(a))));
                const QPointF tip =
                    end + QPointF(std::sin(a) * l, -l * 0.7 + l * 0.55 * std::fabs(std::sin(a)));
                archedLeaf(end, c, tip, width * 0.55);
            }
        }
    }

    // Leaves on stalks fanning out of the soil, the outer ones first.
    void rosette()
    {
        if (flag(look, "arching")) {
            archingRosette();
            return;
        }
        const int count = int(n("leaves", 9));
        const double len = n("leafLength", 110), width = n("leafWidth", 40);
        const double spread = n("spread", 1.0), stalk = n("stalkLength", 0.4);
        const double droop = n("droop", 0.15);
        for (int i : outsideIn(count)) {
            const double t = count > 1 ? double(i) / (count - 1) - 0.5 : 0;
            // The clamp holds the lean to 1.45 radians and the random shift adds at most 0.06, so
            // even with a wide spread the stalk points above the horizontal, which is at about
            // 1.57.
            const double a = std::clamp(t * 2.5 * spread * (1 + droop * 0.4), -1.45, 1.45) +
                             dice.between(-0.06, 0.06);
            // The outermost leaves are 0.75 of the length of the middle one, before the random
            // factor.
            const double l = len * (1 - 0.25 * std::fabs(t) * 2) * dice.between(0.88, 1.05);
            const QPointF from = crown + QPointF(t * 30, 0);
            const QPointF unit(std::sin(a), -std::cos(a));
            // "stalkLength" is a share of the whole, not pixels: with l = 100 and 0.4 the stalk
            // takes 40 and the blade 60. At 0 no stalk is drawn; it must stay below 1, or the
            // blade would have no length.
            const QPointF bladeBase = from + unit * l * stalk;
            // The blade bends a little further outwards than its stalk, in proportion to the lean,
            // so upright leaves stay straight.
            const QPointF tip = bladeBase + rotated(unit, a * 0.15 * droop) * l * (1 - stalk);
            stalkAndLeaf(from, bladeBase, tip, width * (1 - 0.2 * std::fabs(t)));
        }
    }

    // Vines over the rim of a pot standing higher up.
    void trailing()
    {
        const int vines = int(n("vines", 5));
        const double width = n("leafWidth", 30), len = n("leafLength", 34);
        // With no "flower" entry the object is empty, and so is the kind, which the test at the
        // vine's end relies on.
        const QString flower = text(look.value(QLatin1String("flower")).toObject(), "kind");
        for (int v = 0; v < vines; ++v) {
            const double t = double(v) / std::max(1, vines - 1) - 0.5;
            // With three vines or more the one at v == vines / 2 grows up instead of hanging, to
            // fill the space above the pot.
            const bool up = v == vines / 2 && vines > 2;
            QPointF a = crown + QPointF(t * 90, 0);
            const QPointF end =
                up ? a + QPointF(dice.between(-30, 30), -130)
                   : QPointF(150 + t * 250 + dice.between(-10, 10), dice.between(330, 390));
            // A hanging vine gets its control point further out and 30 pixels above its start, so
            // it rises over the rim before it falls. The upright one is bowed 20 pixels to the
            // right.
            const QPointF ctrl =
                up ? (a + end) / 2 + QPointF(20, 0) : QPointF(a.x() + t * 120, a.y() - 30);
            p.setPen(
                QPen(colour(look, "stalk", shade(leaf, -0.25)), 1.8, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath vine(a);
            vine.quadTo(ctrl, end);
            p.drawPath(vine);
            const int leaves = int(n("perVine", 7));
            for (int k = 0; k < leaves; ++k) {
                // Leaves sit from 0.08 of the curve to its very end, where k is leaves - 1 and s
                // is 1.
                const double s = 0.08 + 0.92 * k / std::max(1, leaves - 1);
                // The same curve that quadTo() drew, worked out by hand to get the direction as
                // well. Both must use the same three points, or the leaves would float beside the
                // vine.
                const QPointF at = a * (1 - s) * (1 - s) + ctrl * 2 * s * (1 - s) + end * s * s;
                const QPointF tangent = (ctrl - a) * 2 * (1 - s) + (end - ctrl) * 2 * s;
                const double side = k % 2 ? 1 : -1;
                const QPointF tu = tangent / std::hypot(tangent.x(), tangent.y());
                const QPointF out = rotated(tu, side * 1.1) * len * (1 - 0.3 * s);
                // The stalk takes 0.15 of out and the blade a full out beyond it. Leaves shrink to
                // 0.7 along the vine, and their age falls from nearly 1 to 0.4, so the colour
                // moves towards "young" at the end.
                stalkAndLeaf(at, at + out * 0.15, at + out * 1.15, width * (1 - 0.3 * s),
                             1 - s * 0.6);
                if (!flower.isEmpty() && k == leaves - 1)
                    paintFlowerAt(at + out * 0.4, tu);
            }
        }
    }

    // Canes or a trunk with the leaves at the top.
    void cane()
    {
        const int canes = int(n("canes", 1));
        const double height = n("height", 220);
        const double width = n("leafWidth", 24), len = n("leafLength", 90);
        const int leaves = int(n("leaves", 12));
        const QString top = kindOf("crownKind", "tuft");
        for (int c = 0; c < canes; ++c) {
            const double t = canes > 1 ? double(c) / (canes - 1) - 0.5 : 0;
            const QPointF base = crown + QPointF(t * 40, 0);
            // Canes lean apart towards the top, and odd ones are shortened the further they are
            // from the middle, so the heads are not all level: two canes of height 220 come out at
            // 220 and 187.
            const QPointF tipPt =
                base + QPointF(t * 90, -height * (1 - 0.3 * std::fabs(t) * (c % 2)));
            p.setPen(QPen(colour(look, "trunk", QColor(140, 112, 80)), n("trunkWidth", 6),
                          Qt::SolidLine, Qt::RoundCap));
            p.drawLine(base, tipPt);
            // The kinds of crown share the "leaves" count but read it differently: single leaves
            // in the tuft, the alternate stem and the round crown, whole umbrellas in "umbrella".
            // A name not listed leaves the cane bare.
            if (top == QLatin1String("tuft")) {
                for (int k = 0; k < leaves; ++k) {
                    // Fans the leaves 1.8 radians to either side of straight up, so the outermost
                    // point below the horizontal. The fan is spread over leaves - 1 gaps and takes
                    // at least two leaves.
                    const double a = -M_PI / 2 + (double(k) / (leaves - 1) - 0.5) * 3.6 +
                                     dice.between(-0.1, 0.1);
                    // The added 0.25 pulls each direction downwards, as if by weight. It also
                    // changes the length, so the vector is brought back to 1 before len is
                    // applied.
                    const QPointF dir(std::cos(a), std::sin(a) + 0.25);
                    const QPointF tipL =
                        tipPt + dir / std::hypot(dir.x(), dir.y()) * len * dice.between(0.8, 1.05);
                    stalkAndLeaf(tipPt, tipPt, tipL, width);
                }
            } else if (top == QLatin1String("alternate")) {
                // big leaves up the stem, each on a short stalk
                for (int k = 0; k < leaves; ++k) {
                    // Leaves start a quarter of the way up the stem and the last one is at its
                    // top.
                    const double s = 0.25 + 0.75 * k / std::max(1, leaves - 1);
                    const QPointF at = base + (tipPt - base) * s;
                    const double side = k % 2 ? 1 : -1;
                    // Lower leaves stand out more: about 0.93 radians from the vertical at the
                    // lowest and 0.55 at the top.
                    const QPointF dir = rotated(QPointF(0, -1), side * (1.05 - 0.5 * s));
                    const double l = len * (1.0 - 0.3 * s);
                    // Leaves from 0.95 of the stem upwards get age 0, the "young" colour.
                    stalkAndLeaf(at, at + dir * l * 0.12, at + dir * l, width * (1 - 0.25 * s),
                                 s < 0.95 ? 1 : 0);
                }
            } else if (top == QLatin1String("umbrella")) {
                for (int w = 0; w < leaves; ++w) {
                    const double s = 0.35 + 0.65 * w / std::max(1, leaves - 1);
                    const QPointF at = base + (tipPt - base) * s;
                    // The hubs alternate sides and come closer to the stem with height: 30 pixels
                    // out at s = 0.35 and 4 at the top.
                    const QPointF hub = at + QPointF((w % 2 ? 1 : -1) * 40 * (1.1 - s), -16);
                    p.setPen(QPen(colour(look, "stalk", shade(leaf, -0.15)), 1.6));
                    p.drawLine(at, hub);
                    for (int k = 0; k < 7; ++k) {
                        const double a = -M_PI / 2 + (k - 3) * 0.5;
                        const QPointF tipL = hub + QPointF(std::cos(a), std::sin(a)) * len * 0.4;
                        // The leaflets are ovals whatever "leaf" says, seven of them, 0.5 radians
                        // apart about the upright.
                        paintLeaf(leafShape(QStringLiteral("oval"), hub, tipL, width * 0.5), hub,
                                  tipL, width * 0.5);
                    }
                }
            } else if (top == QLatin1String("crown")) {
                // a tree: many small leaves in a round crown
                const QPointF centre = tipPt + QPointF(0, -len * 0.4);
                for (int k = 0; k < leaves; ++k) {
                    const double a = dice.between(0, 2 * M_PI);
                    // In this crown "leafLength" is the radius of the head, and "smallLeaf" the
                    // length of a leaf. The square root spreads the leaves evenly over the area;
                    // without it they would crowd in the middle.
                    const double r = std::sqrt(dice.next()) * len;
                    const QPointF at =
                        centre + QPointF(std::cos(a) * r * 1.1, std::sin(a) * r * 0.8);
                    // Leaves hang: they point down, up to 1.2 radians to either side.
                    const QPointF dir = rotated(QPointF(0, 1), dice.between(-1.2, 1.2));
                    const double l = n("smallLeaf", 18);
                    paintLeaf(leafShape(kindOf("leaf", "lance"), at, at + dir * l, width), at,
                              at + dir * l, width);
                }
            }
        }
    }

    // The fern: arching fronds of many small leaflets.
    void fern()
    {
        const int fronds = int(n("fronds", 12));
        const double len = n("leafLength", 170);
        const bool lacy = flag(look, "lacy");
        for (int f = 0; f < fronds; ++f) {
            // Fronds are spread over fronds - 1 gaps, so the habit takes at least two.
            const double t = double(f) / (fronds - 1) - 0.5;
            const double a = t * 3.0 * n("spread", 1.0);
            const QPointF a0 = crown + QPointF(t * 40, 0);
            // The second term lowers the ends of the outer fronds. With the defaults the middle
            // would end 0.7 of the length above the crown, while the outermost end about 51 pixels
            // below it, hanging over the pot.
            const QPointF end = a0 + QPointF(std::sin(a) * len,
                                             -std::cos(a) * len * 0.7 + std::fabs(t) * len * 0.7);
            const QPointF ctrl = a0 + QPointF(std::sin(a) * len * 0.4, -len * 0.6);
            p.setPen(QPen(shade(leaf, -0.3), 1.4));
            p.setBrush(Qt::NoBrush);
            QPainterPath rachis(a0);
            rachis.quadTo(ctrl, end);
            p.drawPath(rachis);
            // Leaflets at 21 places, leaving out both ends of the frond, where s would be 0 or 1.
            for (int k = 1; k < 22; ++k) {
                const double s = k / 22.0;
                const QPointF at = a0 * (1 - s) * (1 - s) + ctrl * 2 * s * (1 - s) + end * s * s;
                const QPointF tangent = (ctrl - a0) * 2 * (1 - s) + (end - ctrl) * 2 * s;
                const QPointF tu = tangent / std::hypot(tangent.x(), tangent.y());
                // Leaflets shorten towards the tip, and the first two pairs are cut to 0.6 as
                // well, so the frond starts narrow: 14 gives about 8.2 at k = 1 and 9.8 at the
                // middle.
                const double l = n("leaflet", 14) * (1 - 0.6 * s) * (s < 0.1 ? 0.6 : 1);
                for (int side : {-1, 1}) {
                    const QPointF tipL = at + rotated(tu, side * 1.2) * l;
                    const QColor c = mix(leaf, shade(leaf, 0.2), s);
                    // A lacy leaflet is two strokes, a main one and a twig from its middle; a
                    // plain one is a filled leaf with a fine outline.
                    if (lacy) {
                        p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
                        p.drawLine(at, tipL);
                        p.drawLine(at + (tipL - at) * 0.5,
                                   at + (tipL - at) * 0.5 + rotated(tu, side * 0.6) * l * 0.4);
                    } else {
                        p.setPen(QPen(shade(c, -0.3), 0.6));
                        p.setBrush(c);
                        p.drawPath(Drawing::leafPath(at, tipL, l * 0.45));
                    }
                }
            }
        }
    }

    // Chains of flat joints arching out of the pot, or a cluster of columns.
    void cactus()
    {
        const QString kind = kindOf("cactus", "joints");
        if (kind == QLatin1String("joints")) {
            for (int c = 0; c < 7; ++c) {
                const double t = double(c) / 6 - 0.5;
                QPointF at = crown + QPointF(t * 50, -2);
                // The direction of the first joint, measured from straight up. dir below is built
                // from it, so 0 is up and positive leans right.
                double a = t * 2.4;
                for (int k = 0; k < 5; ++k) {
                    const QPointF dir(std::sin(a), -std::cos(a));
                    const QPointF next = at + dir * 30;
                    paintLeaf(leafShape(QStringLiteral("oval"), at, next, 20), at, next, 20);
                    at = next;
                    // Each joint bends further outwards than the last, with a small zigzag. The
                    // rightmost chain goes 1.2, 1.4, 1.8, 2.0, 2.4 radians, so from its third
                    // joint it points downwards.
                    a += t * 0.6 + 0.1 * (k % 2 ? 1 : -1);
                    // The flower sits on the free end of the last joint and opens in that joint's
                    // direction.
                    if (k == 4)
                        paintFlowerAt(at, dir);
                }
            }
            return;
        }
        // columns covered in spines
        const bool crest = flag(look, "crest");
        const QColor spine = colour(look, "spines", QColor(240, 220, 170));
        if (crest) {
            QPainterPath brain;
            QPolygonF poly;
            for (int i = 0; i <= 80; ++i) {
                const double x = 80 + 140.0 * i / 80;
                // The folded top of the crest: the first sine, taken without its sign, makes the
                // folds, up to 30 high, and the second lifts the middle by 20. The edge stays
                // between 40 and 90 pixels above the rim.
                poly << QPointF(x, potTop - 40 - 30 * std::fabs(std::sin(i * 0.35)) -
                                       20 * std::sin(M_PI * i / 80));
            }
            // Two corners just below the rim's top close the shape, so it seems to grow out of the
            // soil.
            poly << QPointF(220, potTop + 4) << QPointF(80, potTop + 4);
            brain.addPolygon(poly);
            brain.closeSubpath();
            // paintLeaf() takes any outline. Here base and tip set the upright axis for the
            // shading and patterns, and 140 is the width of the crest.
            paintLeaf(brain, QPointF(150, potTop), QPointF(150, potTop - 100), 140);
            p.setPen(QPen(spine, 1));
            for (int i = 0; i < 300; ++i) {
                const QPointF at(dice.between(82, 218), dice.between(potTop - 95, potTop));
                // Points are tried over the whole box and kept when they fall inside the outline,
                // so the number of spines drawn is what is left of the 300 tries.
                if (brain.contains(at))
                    p.drawLine(at, at + QPointF(dice.between(-3, 3), dice.between(-3, 3)));
            }
            return;
        }
        for (int c = 0; c < 6; ++c) {
            const double t = double(c) / 5 - 0.5;
            const QPointF base = crown + QPointF(t * 90, 0);
            const QPointF top = base + QPointF(t * 40, -dice.between(80, 130));
            QPainterPath col = Drawing::leafPath(base, top, 30);
            QPainterPath rounded;
            // The column is an upright box with round ends, widened by as much as its top is
            // shifted from its base: 26 wide with no shift, 46 for the outer ones.
            rounded.addRoundedRect(QRectF(std::min(base.x(), top.x()) - 13, top.y(),
                                          26 + std::fabs(top.x() - base.x()), base.y() - top.y()),
                                   13, 13);
            paintLeaf(rounded, base, top, 26);
            p.setPen(QPen(spine, 1));
            // Rows of five short spines, 7 pixels apart. The middle of each row is found on the
            // line from base to top at that height, so the rows follow the column's lean.
            for (double y = top.y() + 6; y < base.y(); y += 7)
                for (double x = -10; x <= 10; x += 5)
                    p.drawLine(
                        QPointF(base.x() +
                                    (top.x() - base.x()) * (base.y() - y) / (base.y() - top.y()) +
                                    x,
                                y),
                        QPointF(base.x() +
                                    (top.x() - base.x()) * (base.y() - y) / (base.y() - top.y()) +
                                    x + 3,
                                y - 3));
        }
    }

    // Upright stems with two rows of leaflets (the zz plant).
    void stems()
    {
        const int count = int(n("stems", 6));
        const double len = n("height", 200);
        for (int s = 0; s < count; ++s) {
            const double t = double(s) / (count - 1) - 0.5;
            const QPointF base = crown + QPointF(t * 30, 0);
            // The stems spread to the sides, up to 80 pixels at the top, and the outer ones are
            // shorter: 165 against a height of 200. As they are shared over count - 1 gaps, there
            // must be at least two.
            const QPointF top = base + QPointF(t * 160, -len * (1 - 0.35 * std::fabs(t)));
            p.setPen(
                QPen(colour(look, "stalk", shade(leaf, -0.1)), 3.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(base, top);
            const int pairs = int(n("pairs", 6));
            const QPointF d = top - base;
            const QPointF u = d / std::hypot(d.x(), d.y());
            for (int k = 0; k < pairs; ++k) {
                // The lowest 0.3 of the stem stays bare; the last pair is at its top.
                const double f = 0.3 + 0.7 * k / std::max(1, pairs - 1);
                const QPointF at = base + d * f;
                for (int side : {-1, 1}) {
                    const QPointF tipL =
                        at + rotated(u, side * n("leafAngle", 0.7)) * n("leafLength", 36);
                    // The uppermost pairs get age 0 and so the "young" colour: of six pairs only
                    // the last, as 4 / 6 is below 0.8 and 5 / 6 above.
                    paintLeaf(leafShape(kindOf("leaf", "oval"), at, tipL, n("leafWidth", 16)), at,
                              tipL, n("leafWidth", 16), double(k) / pairs < 0.8 ? 1 : 0);
                }
            }
        }
    }

    // --- flowers -----------------------------------------------------------------

    QJsonObject flowerLook() const { return look.value(QLatin1String("flower")).toObject(); }

    // Paints one flower at a point. trailing() and cactus() use it for flowers on the shoots, and
    // flowers() for the kinds it does not draw itself. dir is the way the shoot grows, at length
    // 1; the tube and the zygo turn with it, the star and the round flower do not.
    void paintFlowerAt(const QPointF &at, const QPointF &dir)
    {
        const QJsonObject f = flowerLook();
        const QString kind = text(f, "kind");
        const QColor c = colour(f, "colour", QColor(230, 60, 60));
        const QColor edge = colour(f, "edge");
        const double size = number(f, "size", 14);
        p.setPen(QPen(shade(c, -0.35), 0.8));
        if (kind == QLatin1String("tube")) {
            // The tube is twice the size long and turned 0.4 radians from the shoot.
            const QPointF tip = at + rotated(dir, -0.4) * size * 2;
            p.setBrush(c);
            p.drawPath(Drawing::leafPath(at, tip, size * 0.5));
            p.setBrush(shade(c, -0.4));
            p.drawEllipse(at, size * 0.3, size * 0.3);
        } else if (kind == QLatin1String("zygo")) {
            for (int k = 0; k < 5; ++k) {
                // Five petals in a fan, 0.35 radians apart with the middle one along the shoot.
                // They overlap, and two alternate shades keep them distinct.
                const QPointF tip = at + rotated(dir, (k - 2) * 0.35) * size * 2;
                p.setBrush(k % 2 ? c : shade(c, 0.25));
                p.drawPath(Drawing::leafPath(at, tip, size * 0.45));
            }
        } else if (kind == QLatin1String("star")) {
            // a ball of waxy stars
            for (int k = 0; k < 12; ++k) {
                const QPointF sc = at + QPointF(dice.between(-1, 1), dice.between(-1, 1)) * size;
                p.setBrush(c);
                QPolygonF star;
                for (int j = 0; j < 10; ++j) {
                    const double a = j * M_PI / 5;
                    // Ten corners, alternately far and near, make a star of five points.
                    const double r = j % 2 ? size * 0.15 : size * 0.38;
                    star << sc + QPointF(std::cos(a) * r, std::sin(a) * r);
                }
                p.drawPolygon(star);
                p.setBrush(colour(f, "eye", QColor(180, 30, 60)));
                p.drawEllipse(sc, size * 0.1, size * 0.1);
            }
        } else {
            // a simple round flower of five petals
            for (int k = 0; k < 5; ++k) {
                const double a = k * 2 * M_PI / 5;
                p.setBrush(c);
                p.drawEllipse(at + QPointF(std::cos(a), std::sin(a)) * size * 0.45, size * 0.42,
                              size * 0.42);
                if (edge.isValid()) {
                    p.setBrush(Qt::NoBrush);
                    p.setPen(QPen(edge, size * 0.12));
                    // The ring's radius of 0.36 plus half its pen, 0.06, comes to the petal's
                    // 0.42, so the coloured edge ends where the petal does.
                    p.drawEllipse(at + QPointF(std::cos(a), std::sin(a)) * size * 0.45, size * 0.36,
                                  size * 0.36);
                    // The next petal needs its outline pen back, as the edge has just replaced it.
                    p.setPen(QPen(shade(c, -0.35), 0.8));
                }
            }
            p.setBrush(colour(f, "eye", QColor(240, 210, 60)));
            p.drawEllipse(at, size * 0.18, size * 0.18);
        }
    }

    // Bracts curled and crinkled into a dense round head, like an old rose:
    // rings of short cupped bracts from the outside in, each with its rim
    // rolled back, and the small yellow true flowers in the heart.
    void roseBracts(const QPointF &at, double size, const QColor &c)
    {
        // One ring of bracts. reach and width are shares of the flower's size, and tone is added
        // to the shading, so the inner rings come out lighter.
        struct Ring
        {
            int count;
            double reach, width, tone;
        };
        for (const Ring &r :
             {Ring{9, 1.5, 0.95, -0.14}, Ring{7, 1.05, 0.85, -0.02}, Ring{5, 0.62, 0.7, 0.1}}) {
            // Turns the whole ring by less than one step between its bracts, 40 degrees for nine,
            // so that the bracts of the rings do not line up.
            const double turn = dice.between(0, 2 * M_PI / r.count);
            for (int k = 0; k < r.count; ++k) {
                const double a = turn + k * 2 * M_PI / r.count + dice.between(-0.12, 0.12);
                // Half the length and half the width of a bract, as drawEllipse() takes radii: at
                // size 16 the outer ring has 14.4 and about 8.4.
                const double len = size * r.reach * 0.6, wid = size * r.width * 0.55;
                p.save();
                // Moves the origin to the middle of the bract and then turns it, so that x points
                // outwards and the rest can be drawn as if for one bract. The 0.8 flattens the
                // ring. Order matters: turning first would turn the offset too.
                p.translate(at + QPointF(std::cos(a), std::sin(a) * 0.8) * len * 0.9);
                p.rotate(a * 180 / M_PI);
                // Centred near the inner end, so each bract is dark in the heart of the flower and
                // lighter at its rim.
                QRadialGradient g(QPointF(-len * 0.7, 0), len * 1.8);
                g.setColorAt(0, shade(c, r.tone - 0.3));
                g.setColorAt(1, shade(c, r.tone + 0.08));
                p.setBrush(g);
                p.setPen(QPen(shade(c, -0.45), 0.9));
                p.drawEllipse(QPointF(0, 0), len, wid);
                const QRectF rim(-len, -wid, 2 * len, 2 * wid);
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(shade(c, r.tone + 0.35), 1.8, Qt::SolidLine, Qt::RoundCap));
                // drawArc() counts in sixteenths of a degree from the direction of x. From -65
                // over 130 degrees, the arc is centred on the outer end, where the rolled rim
                // catches the light.
                p.drawArc(rim.adjusted(1, 1, -1, -1), -65 * 16, 130 * 16);
                p.setPen(QPen(shade(c, -0.5), 1.0, Qt::SolidLine, Qt::RoundCap));
                p.drawArc(QRectF(-len * 0.72, -wid * 0.72, len * 1.44, wid * 1.44), -55 * 16,
                          110 * 16);
                p.setPen(QPen(shade(c, -0.32), 0.7, Qt::SolidLine, Qt::RoundCap));
                for (int j = -1; j <= 1; ++j)
                    p.drawLine(QPointF(-len * 0.35, j * wid * 0.25),
                               QPointF(len * 0.45, j * wid * 0.45));
                // Takes back the move and turn; otherwise the next bract would be placed relative
                // to this one.
                p.restore();
            }
        }
        p.setPen(QPen(QColor(150, 120, 30), 0.6));
        p.setBrush(QColor(222, 200, 64));
        for (int k = 0; k < 5; ++k)
            p.drawEllipse(
                at + QPointF(std::cos(k * 1.3) * size * 0.17, std::sin(k * 1.3) * size * 0.13),
                size * 0.09, size * 0.09);
    }

    // Flowers above the leaves, each on its own stalk from the crown.
    void flowers()
    {
        const QJsonObject f = flowerLook();
        const QString kind = text(f, "kind");
        // Without a kind the plant has no flowers. "onShoots" leaves them to the habit, which
        // paints them at its shoots, so they are not drawn a second time above the crown.
        if (kind.isEmpty() || flag(f, "onShoots"))
            return;
        const int count = int(number(f, "count", 3));
        const double height = number(f, "height", 200);
        const QColor c = colour(f, "colour", QColor(230, 60, 60));
        const QColor edge = colour(f, "edge");
        const double size = number(f, "size", 16);
        for (int i = 0; i < count; ++i) {
            const double t = count > 1 ? double(i) / (count - 1) - 0.5 : 0;
            // Flowers are spread about the middle, the outer ones lower: with the defaults, 60
            // pixels to the side and 175 above the rim instead of 200, plus a few pixels of
            // chance.
            const QPointF at(150 + t * number(f, "spread", 120) + dice.between(-6, 6),
                             potTop - height * (1 - 0.25 * std::fabs(t)) + dice.between(-8, 8));
            // A sessile flower has no stalk. Otherwise the stalk ends 0.6 of the size below the
            // flower's centre and is covered there by the flower painted next.
            if (!flag(f, "sessile")) {
                p.setPen(
                    QPen(colour(f, "stalk", shade(leaf, 0.05)), 2, Qt::SolidLine, Qt::RoundCap));
                p.setBrush(Qt::NoBrush);
                QPainterPath s(crown + QPointF(t * 20, 0));
                s.quadTo(QPointF(150 + t * 30, (crown.y() + at.y()) / 2),
                         at + QPointF(0, size * 0.6));
                p.drawPath(s);
            }
            // Set for each flower anew, because several kinds below end with no pen.
            p.setPen(QPen(shade(c, -0.35), 0.9));
            if (kind == QLatin1String("spathe")) {
                // a spathe with its spadix
                const QPointF tip = at + QPointF(t * 10, -size * 2.2);
                // The heart form reuses the leaf outline, without the variety's patterns, as
                // paintLeaf() is not involved.
                const QPainterPath sp =
                    flag(f, "heart")
                        ? leafShape(QStringLiteral("heart"), at + QPointF(0, size), tip, size * 1.7)
                        : Drawing::leafPath(at + QPointF(0, size), tip, size * 1.1);
                QLinearGradient g(at, tip);
                g.setColorAt(0, shade(c, -0.1));
                g.setColorAt(1, shade(c, 0.15));
                p.setBrush(g);
                p.drawPath(sp);
                p.setPen(Qt::NoPen);
                p.setBrush(colour(f, "spadix", QColor(240, 230, 170)));
                p.drawPath(Drawing::leafPath(at + QPointF(0, size * 0.4),
                                             at + QPointF(t * 4 + 4, -size * 1.2), size * 0.28));
            } else if (kind == QLatin1String("bell")) {
                // an upturned velvety bell: narrow at its stalk, open at the top
                QPainterPath bell(at + QPointF(-size * 0.45, size * 0.6));
                // The left side widens from 0.45 of the size at the stalk to 1.1 at the mouth; the
                // right side below mirrors it.
                bell.cubicTo(at + QPointF(-size * 0.6, -size * 0.3),
                             at + QPointF(-size * 1.2, -size * 0.6),
                             at + QPointF(-size * 1.1, -size * 0.9));
                bell.lineTo(at + QPointF(size * 1.1, -size * 0.9));
                bell.cubicTo(at + QPointF(size * 1.2, -size * 0.6),
                             at + QPointF(size * 0.6, -size * 0.3),
                             at + QPointF(size * 0.45, size * 0.6));
                bell.closeSubpath();
                p.setBrush(c);
                p.drawPath(bell);
                p.setPen(Qt::NoPen);
                p.setBrush(edge.isValid() ? edge : shade(c, 0.3));
                // The mouth is an ellipse a little wider than the bell, so it hides the straight
                // top edge. The darker one on it makes the opening look deep.
                p.drawEllipse(at + QPointF(0, -size * 0.9), size * 1.15, size * 0.4);
                p.setBrush(shade(c, -0.25));
                p.drawEllipse(at + QPointF(0, -size * 0.88), size * 0.78, size * 0.24);
            } else if (kind == QLatin1String("trumpet")) {
                // a large six-petalled lily flower
                for (int k = 0; k < 6; ++k) {
                    // Six petals, 60 degrees apart, all turned by 0.3 radians one way on the left
                    // of the plant and the other way elsewhere, so the flowers do not look
                    // stamped.
                    const double a = -M_PI / 2 + k * M_PI / 3 + (t < 0 ? 0.3 : -0.3);
                    const QPointF tip = at + QPointF(std::cos(a), std::sin(a)) * size * 1.6;
                    const QPainterPath petal = Drawing::leafPath(at, tip, size * 0.9);
                    p.setBrush(c);
                    p.setPen(QPen(shade(c, -0.35), 0.9));
                    p.drawPath(petal);
                    if (edge.isValid()) {
                        // The streaks are clipped to their petal, and the clip is dropped before
                        // the next petal, which it would otherwise cut.
                        p.save();
                        p.setClipPath(petal);
                        p.setPen(QPen(edge, size * 0.1, Qt::SolidLine, Qt::RoundCap));
                        for (int j = -1; j <= 1; ++j)
                            p.drawLine(at + (tip - at) * 0.45,
                                       tip + QPointF(j * size * 0.25, j * size * 0.25));
                        p.restore();
                    }
                }
                p.setPen(Qt::NoPen);
                p.setBrush(colour(f, "eye", QColor(200, 220, 120)));
                p.drawEllipse(at, size * 0.35, size * 0.35);
            } else if (kind == QLatin1String("bract")) {
                // a star of coloured bracts at the heart of a rosette
                for (int k = 0; k < 9; ++k) {
                    // Nine bracts fan out 1.28 radians to either side of the upright, all from one
                    // point 1.2 of the size below the centre.
                    const double a = -M_PI / 2 + (k - 4) * 0.32;
                    const QPointF tip = at + QPointF(std::cos(a), std::sin(a)) * size * 2.2;
                    p.setBrush(k % 2 ? c : shade(c, -0.12));
                    p.drawPath(Drawing::leafPath(at + QPointF(0, size * 1.2), tip, size * 0.55));
                }
            } else if (kind == QLatin1String("cone")) {
                QPainterPath cone = Drawing::leafPath(at + QPointF(0, size * 1.5),
                                                      at + QPointF(0, -size * 1.4), size * 1.9);
                p.setBrush(c);
                p.drawPath(cone);
                p.setBrush(colour(f, "eye", QColor(120, 90, 200)));
                p.setPen(Qt::NoPen);
                for (int k = 0; k < 8; ++k)
                    p.drawEllipse(at + QPointF(dice.between(-0.6, 0.6) * size,
                                               dice.between(-0.9, 1.0) * size),
                                  2.2, 2.2);
            } else if (kind == QLatin1String("bracts") && flag(f, "curly")) {
                // The curly form has to be tested before the plain "bracts", which has the same
                // kind and would take it.
                roseBracts(at, size, c);
            } else if (kind == QLatin1String("bracts")) {
                // poinsettia: a flat star of coloured leaves above the green
                for (int k = 0; k < 9; ++k) {
                    const double a = k * 2 * M_PI / 9 + dice.between(-0.1, 0.1);
                    // The vertical part is flattened to 0.7, so the star looks seen at a slant.
                    const QPointF tip = at + QPointF(std::cos(a), std::sin(a) * 0.7) * size * 2.2;
                    p.setBrush(k % 2 ? c : shade(c, -0.1));
                    p.drawPath(Drawing::leafPath(at, tip, size));
                }
                p.setBrush(QColor(220, 200, 60));
                p.drawEllipse(at, size * 0.25, size * 0.25);
            } else if (kind == QLatin1String("cluster") || kind == QLatin1String("umbel")) {
                // An umbel has fewer but larger florets than a cluster: 10 with a factor of 0.5
                // against 14 with 0.38.
                const int flowersIn = kind == QLatin1String("umbel") ? 10 : 14;
                for (int k = 0; k < flowersIn; ++k) {
                    const QPointF fc = at + QPointF(dice.between(-1, 1) * size * 1.3,
                                                    dice.between(-1, 0.6) * size);
                    const double r = size * (kind == QLatin1String("umbel") ? 0.5 : 0.38);
                    p.setBrush(k % 3 ? c : shade(c, 0.15));
                    for (int j = 0; j < 5; ++j) {
                        // Adding k turns each floret by another radian, so neighbours do not show
                        // the same pose.
                        const double a = j * 2 * M_PI / 5 + k;
                        p.drawEllipse(fc + QPointF(std::cos(a), std::sin(a)) * r * 0.5, r * 0.48,
                                      r * 0.48);
                    }
                    if (flag(f, "double")) {
                        p.setBrush(shade(c, 0.2));
                        p.drawEllipse(fc, r * 0.45, r * 0.45);
                    }
                    p.setBrush(colour(f, "eye", shade(c, 0.5)));
                    p.drawEllipse(fc, r * 0.15, r * 0.15);
                }
            } else {
                // Tube, zygo, star and any other kind are drawn by the shared method, facing
                // straight up.
                paintFlowerAt(at, QPointF(0, -1));
            }
        }
    }

    // Paints from back to front, so each step covers the one before: wall, cords, pot, plant,
    // flowers.
    void paint()
    {
        background();
        const QString habit = kindOf("habit", "rosette");
        if (habit == QLatin1String("trailing")) {
            // a hanging pot on three cords
            p.setPen(QPen(QColor(150, 130, 100), 1.2));
            // The cords are drawn before the pot so that the rim hides their lower ends. They
            // start 6 pixels inside the pot's edges and at its middle, and meet near the top of
            // the picture.
            const double w = n("potWidth", 120) / 2;
            for (double x : {-w + 6, 0.0, w - 6})
                p.drawLine(QPointF(150 + x, potTop + 8), QPointF(150, 6));
        }
        pot();
        if (habit == QLatin1String("trailing")) {
            trailing();
        } else if (habit == QLatin1String("cane")) {
            cane();
        } else if (habit == QLatin1String("fern")) {
            fern();
        } else if (habit == QLatin1String("cactus")) {
            cactus();
        } else if (habit == QLatin1String("stems")) {
            stems();
        } else {
            // Any habit not named above, and a look without one, grows as a rosette.
            rosette();
        }
        flowers();
    }
};

} // namespace

// Builds a Grower for the painter it is handed, with Dice made from the name. The lambda refers to
// look and name without copying them, which holds because the finished image is returned before
// they go out of scope.
QImage variety(const QJsonObject &look, const QString &name)
{
    return DemoPictures::supersampled(
        potSize, [&](QPainter &p) { Grower(p, look, name).paint(); }, 2);
}

} // namespace Looks

} // namespace Kovri
