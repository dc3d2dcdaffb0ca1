// Pictures of the ingredients: simple flat drawings, one drawer per shape
// (a round fruit, a bottle, a bowl of grains ...) coloured for the
// ingredient. Each drawer works in a 100 x 100 box.

#include "drawing.h"
#include "pictures.h"

#include <QHash>
#include <QPainter>

#include <cmath>

namespace Kovri {

namespace DemoPictures {

namespace {

using Drawing::leafPath;
using Drawing::polygonPath;
using Drawing::shade;

// A small fixed pseudo-random sequence for textures (spots, grains), the
// same on every run.
class Dots
{
public:
    // The start is multiplied and wraps modulo 2^32, which is well defined for unsigned values, so
    // small starts such as 3, 5 and 7 give states that lie far apart. The added 1 makes start 0
    // begin at state 1.
    explicit Dots(quint32 start) : m_state(start * 2654435761u + 1) {}
    double next() // in [0, 1)
    {
        // One step of a linear congruential generator, again relying on unsigned wrap-around. The
        // multiplier is one more than a multiple of 4 and the increment is odd, so the state runs
        // through all 2^32 values before it repeats. Changing either constant moves the spots and
        // grains of every textured picture.
        m_state = m_state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest 8 are
        // dropped. The 24 bits left are at most 16777215, and divided by 16777216 that stays just
        // below 1.
        return (m_state >> 8) / double(1 << 24);
    }
    // Scales the next number to the range, so in(24, 76) gives 24 up to just under 76. Each call
    // advances the sequence, so adding or removing a call in a drawer shifts all the random values
    // drawn after it.
    double in(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    // The whole state of the sequence. Two objects made from the same start give the same numbers,
    // which is how a drawer gets the same texture each time it runs.
    quint32 m_state;
};

// The pen for edges takes its colour from the fill, so a caller names one colour and gets a
// matching outline. The width is in the units of the 100 x 100 box and is scaled with the drawing.
QPen outline(const QColor &c, double w = 2.5)
{
    // Round joins keep sharp corners, such as the tips of the tomato's green star, from growing
    // long mitre spikes. Round caps give open strokes soft ends.
    return QPen(shade(c, -0.5), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Lit from the upper left.
QBrush body(const QColor &c, const QRectF &r)
{
    // The bright centre sits 35% across and 30% down the box, and the radius is 75% of the longer
    // side. For the tomato's box (12, 26, 76, 64) that is a centre of (38.6, 45.2) and a radius of
    // 57. The far corner lies about 67 away, past the radius, and there the gradient simply
    // continues with its last colour.
    QRadialGradient g(r.left() + r.width() * 0.35, r.top() + r.height() * 0.3,
                      std::max(r.width(), r.height()) * 0.75);
    g.setColorAt(0, shade(c, 0.45));
    // The ingredient's own colour is reached a little before half the radius, so it dominates the
    // shape, with the lit spot inside it and the shaded edge outside.
    g.setColorAt(0.45, c);
    g.setColorAt(1, shade(c, -0.25));
    return g;
}

// The common way to paint a solid shape: edge and body from one colour. It leaves its pen and
// gradient brush set on the painter, so a drawer that goes on with lines or flat spots must set
// its own pen and brush afterwards.
void fill(QPainter &p, const QPainterPath &path, const QColor &c, double pen = 2.5)
{
    p.setPen(outline(c, pen));
    // The light is placed relative to the path's own bounding box, in local coordinates. Each part
    // of a picture therefore gets its own lit side, and inside a rotated painter the light turns
    // together with the shape.
    p.setBrush(body(c, path.boundingRect()));
    p.drawPath(path);
}

// Goes through a path so that ellipses get the same outline and lighting as free shapes. The
// rectangle is the box around the ellipse, not its centre and radii, unlike the arguments of
// highlight().
void fillEllipse(QPainter &p, const QRectF &r, const QColor &c, double pen = 2.5)
{
    QPainterPath path;
    path.addEllipse(r);
    fill(p, path, c, pen);
}

// Here w is the full width and is halved for the radius, while the height is fixed: with y at 92
// the shadow covers 88 to 96. The drawers that use it call it before anything else, so the object
// covers its upper part, and before any rotation, so it stays level under a tilted object.
void groundShadow(QPainter &p, double cx = 50, double w = 70, double y = 92)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawEllipse(QPointF(cx, y), w / 2, 4);
}

// A half-transparent white spot without an edge, so the colour below shines through. It has to be
// drawn after the body it lies on, and rx and ry are radii.
void highlight(QPainter &p, const QPointF &c, double rx, double ry)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(c, rx, ry);
}

// These two colours are the same for all ingredients: an apple's leaf and stem do not change with
// the main colour given in its table row.
const QColor leafGreen(70, 150, 50);
const QColor stemBrown(110, 72, 40);

// The leaf runs from base to tip, and w is handed on to leafPath. Being painted with fill(), a
// leaf covers what is under it, so drawers put leaves before or after the body depending on which
// should be in front. It also replaces the painter's pen and brush.
void leafAt(QPainter &p, const QPointF &base, const QPointF &tip, double w,
            const QColor &c = leafGreen)
{
    fill(p, leafPath(base, tip, w), c, 2);
}

// --- fruit and vegetables ---------------------------------------------------

void apple(QPainter &p, const QColor &c, const QColor &)
{
    // The unnamed third parameter is the second colour of the ingredient. This drawer has no use
    // for it, but takes it so that draw() can call the drawers in one uniform way.
    groundShadow(p);
    // The outline starts in the dip at the top, goes down the right side and comes back up the
    // left. The left half mirrors the right about x = 50: control point (92, 30) answers to (8,
    // 30), and (70, 16) to (30, 16). Move such points in pairs, and keep the last end point equal
    // to the start or the edge stays open.
    QPainterPath a(QPointF(50, 28));
    a.cubicTo(QPointF(70, 16), QPointF(92, 30), QPointF(88, 56));
    a.cubicTo(QPointF(84, 82), QPointF(64, 94), QPointF(50, 86));
    a.cubicTo(QPointF(36, 94), QPointF(16, 82), QPointF(12, 56));
    a.cubicTo(QPointF(8, 30), QPointF(30, 16), QPointF(50, 28));
    fill(p, a, c);
    // The stem is drawn over the body and starts at y = 30, two units below the dip at 28, so no
    // gap shows between them.
    p.setPen(QPen(stemBrown, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 30), QPointF(54, 12));
    leafAt(p, QPointF(54, 18), QPointF(76, 10), 8);
    highlight(p, QPointF(32, 44), 6, 9);
}

void pear(QPainter &p, const QColor &c, const QColor &)
{
    // Narrower than the default, to suit the pear. The shadow's centre line stays at y = 92, which
    // is exactly where the outline below has its lowest point, so the fruit stands on it.
    groundShadow(p, 50, 60);
    QPainterPath a(QPointF(50, 14));
    a.cubicTo(QPointF(62, 14), QPointF(62, 36), QPointF(72, 50));
    a.cubicTo(QPointF(90, 72), QPointF(78, 92), QPointF(50, 92));
    a.cubicTo(QPointF(22, 92), QPointF(10, 72), QPointF(28, 50));
    a.cubicTo(QPointF(38, 36), QPointF(38, 14), QPointF(50, 14));
    fill(p, a, c);
    p.setPen(QPen(stemBrown, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 16), QPointF(54, 4));
    leafAt(p, QPointF(53, 9), QPointF(72, 6), 7);
    highlight(p, QPointF(36, 66), 5, 9);
}

void tomato(QPainter &p, const QColor &c, const QColor &)
{
    groundShadow(p);
    fillEllipse(p, QRectF(12, 26, 76, 64), c);
    // The star of sepals gets a flat brush instead of fill(), so it has no lighting of its own.
    // Its ten points alternate between five tips, such as (62, 18) and (74, 32), and five inner
    // corners, such as (58, 30) and (58, 36).
    p.setPen(outline(leafGreen, 2));
    p.setBrush(leafGreen);
    p.drawPath(polygonPath({QPointF(50, 24), QPointF(62, 18), QPointF(58, 30), QPointF(74, 32),
                            QPointF(58, 36), QPointF(50, 44), QPointF(42, 36), QPointF(26, 32),
                            QPointF(42, 30), QPointF(38, 18)}));
    highlight(p, QPointF(32, 48), 7, 9);
}

void citrus(QPainter &p, const QColor &c, const QColor &, bool oval)
{
    groundShadow(p);
    QPainterPath a;
    // The oval is made of two curves that meet at an angle at (8, 56) and (92, 56), which gives
    // the fruit its pointed ends. An ellipse would be blunt there. The round variant is a plain
    // circle of radius 36.
    if (oval) {
        a.moveTo(8, 56);
        a.cubicTo(QPointF(18, 22), QPointF(82, 22), QPointF(92, 56));
        a.cubicTo(QPointF(82, 90), QPointF(18, 90), QPointF(8, 56));
    } else {
        a.addEllipse(QRectF(14, 20, 72, 72));
    }
    fill(p, a, c);
    Dots d(7);
    p.setPen(Qt::NoPen);
    p.setBrush(shade(c, -0.15));
    // These are 26 tries, not 26 pores: a point outside the outline is skipped. In the circle even
    // the corner (24, 80) is about 35.4 from the centre and so inside the radius of 36. In the
    // oval the rim at x = 24 lies near y = 37, so a point close to (24, 34) is dropped.
    for (int i = 0; i < 26; ++i) {
        const QPointF pt(d.in(24, 76), d.in(34, 80));
        if (a.contains(pt))
            p.drawEllipse(pt, 1.2, 1.2);
    }
    // Just the round variant has a stalk and a leaf. They come after the pores so that none of
    // these show on the leaf.
    if (!oval) {
        p.setPen(QPen(stemBrown, 3));
        p.drawPoint(QPointF(50, 21));
        leafAt(p, QPointF(50, 22), QPointF(70, 10), 7);
    }
    highlight(p, QPointF(34, 42), 6, 8);
}

void onion(QPainter &p, const QColor &c, const QColor &, bool garlic)
{
    groundShadow(p);
    // The neck of garlic starts lower, at 16 instead of 10. The same expression stands at the end
    // of the last curve, and the two must stay equal for the outline to close.
    QPainterPath a(QPointF(50, garlic ? 16 : 10));
    a.cubicTo(QPointF(56, 30), QPointF(90, 40), QPointF(86, 66));
    a.cubicTo(QPointF(82, 92), QPointF(18, 92), QPointF(14, 66));
    a.cubicTo(QPointF(10, 40), QPointF(44, 30), QPointF(50, garlic ? 16 : 10));
    fill(p, a, c);
    p.setPen(QPen(shade(c, -0.3), 1.6));
    // The curves below are open paths, and drawPath would also fill the area they span. Without
    // this line they would be filled with the gradient left behind by fill().
    p.setBrush(Qt::NoBrush);
    // The factor bends a skin line sideways. With 0 all its points have x = 50 and the line is
    // straight; with 0.55 the control points move to 68.7 and 72 and the end to 61, and -0.55
    // gives the mirror image.
    for (double k : {-0.55, 0.0, 0.55}) {
        QPainterPath l(QPointF(50, garlic ? 22 : 16));
        l.cubicTo(QPointF(50 + 34 * k, 40), QPointF(50 + 40 * k, 70), QPointF(50 + 20 * k, 88));
        p.drawPath(l);
    }
    if (!garlic) {
        p.setPen(QPen(shade(c, -0.4), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(50, 88), QPointF(46, 94));
        p.drawLine(QPointF(50, 88), QPointF(54, 95));
    }
    highlight(p, QPointF(32, 58), 4, 8);
}

// An uneven closed curve with no symmetry to keep, but its last point must equal the first, (12,
// 58).
void potato(QPainter &p, const QColor &c, const QColor &)
{
    groundShadow(p, 50, 80);
    QPainterPath a(QPointF(12, 58));
    a.cubicTo(QPointF(8, 34), QPointF(44, 26), QPointF(66, 30));
    a.cubicTo(QPointF(92, 34), QPointF(96, 64), QPointF(80, 78));
    a.cubicTo(QPointF(62, 92), QPointF(18, 88), QPointF(12, 58));
    fill(p, a, c);
    p.setPen(Qt::NoPen);
    p.setBrush(shade(c, -0.35));
    // The eyes stand at fixed places chosen to lie inside the outline. Nothing checks this, so
    // they have to be moved by hand if the outline changes.
    for (const QPointF &pt : {QPointF(34, 48), QPointF(60, 42), QPointF(72, 64), QPointF(44, 72)})
        p.drawEllipse(pt, 2.2, 1.4);
    highlight(p, QPointF(30, 46), 7, 4);
}

void rootWithLeaves(QPainter &p, const QColor &c, const QColor &, bool small)
{
    // leaves first, the root over them
    leafAt(p, QPointF(50, 40), QPointF(30, 4), 10);
    leafAt(p, QPointF(50, 40), QPointF(70, 4), 10);
    leafAt(p, QPointF(50, 40), QPointF(50, 2), 9, shade(leafGreen, 0.15));
    // The shape's box decides the size of everything that follows: the tail, the white tip and the
    // highlight are placed from its edges.
    const QRectF r = small ? QRectF(28, 38, 44, 42) : QRectF(18, 34, 64, 56);
    p.setPen(QPen(shade(c, -0.4), 2.5, Qt::SolidLine, Qt::RoundCap));
    // The tail begins 4 units above the bottom of the root and is drawn before it, so the root
    // hides the joint. For the small root it runs from y = 76 to 90, for the large one from 86 to
    // 100, the lower edge of the picture.
    p.drawLine(QPointF(50, r.bottom() - 4), QPointF(small ? 52 : 56, r.bottom() + 10));
    fillEllipse(p, r, c);
    if (small) {
        // the radish's white tip
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 246, 246));
        // Qt counts these angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 200 degrees and spanning 140 ends at 340, so the chord cuts off the bottom
        // of the ellipse. The box is 6 units narrower on both sides but shares the bottom edge,
        // which keeps the tip within the root.
        p.drawChord(r.adjusted(6, 6, -6, 0), 200 * 16, 140 * 16);
    }
    highlight(p, QPointF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.35), 4, 6);
}

void carrot(QPainter &p, const QColor &c, const QColor &)
{
    // The three leaves share the base (72, 28), which lies inside the crown of the carrot. They
    // are drawn first, so the body covers the point where they meet.
    leafAt(p, QPointF(72, 28), QPointF(92, 4), 7);
    leafAt(p, QPointF(72, 28), QPointF(70, 2), 7);
    leafAt(p, QPointF(72, 28), QPointF(98, 22), 7);
    QPainterPath a(QPointF(60, 22));
    a.cubicTo(QPointF(72, 16), QPointF(84, 28), QPointF(78, 38));
    // Two straight lines form the taper: down to the tip at (14, 92) and back to the starting
    // point, which closes the outline.
    a.lineTo(QPointF(14, 92));
    a.lineTo(QPointF(60, 22));
    fill(p, a, c);
    p.setPen(QPen(shade(c, -0.35), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 44), QPointF(58, 48));
    p.drawLine(QPointF(38, 60), QPointF(46, 63));
    p.drawLine(QPointF(28, 74), QPointF(34, 76));
}

void longVeg(QPainter &p, const QColor &c, const QColor &, bool bumps, bool light)
{
    groundShadow(p, 50, 84);
    // From here to restore() the origin is the middle of the vegetable and the x axis runs along
    // it, so body, stripes, bumps and stalk are written as if it lay flat. The negative angle
    // lifts the right end.
    p.save();
    p.translate(50, 54);
    p.rotate(-28);
    QPainterPath a;
    // The corner radius of 14 is half the height of 28, so both ends become half circles.
    a.addRoundedRect(QRectF(-44, -14, 88, 28), 14, 14);
    fill(p, a, c);
    // The two flags choose the texture: draw() asks for bumps for the cucumber and for light
    // stripes for the zucchini.
    if (light) {
        p.setPen(QPen(shade(c, 0.35), 2));
        p.drawLine(QPointF(-34, -4), QPointF(34, -4));
        p.drawLine(QPointF(-30, 5), QPointF(30, 5));
    }
    if (bumps) {
        p.setPen(Qt::NoPen);
        p.setBrush(shade(c, 0.35));
        Dots d(11);
        // No test against the outline is needed here. The farthest spot, at (36, 9), is about 10.8
        // from the centre of the rounded end at (30, 0), inside its radius of 14. Wider ranges
        // would need a contains() test as in citrus().
        for (int i = 0; i < 16; ++i)
            p.drawEllipse(QPointF(d.in(-36, 36), d.in(-9, 9)), 1.3, 1.3);
    }
    p.setBrush(stemBrown);
    p.setPen(outline(stemBrown, 1.5));
    // The stalk starts at x = 42 while the body ends at 44, so they overlap by two units and no
    // gap shows.
    p.drawRoundedRect(QRectF(42, -4, 8, 8), 2, 2);
    highlight(p, QPointF(-10, -7), 24, 2.5);
    // Gives back the pen and brush as well as the rotation. Leaving it out would tilt whatever the
    // caller draws next.
    p.restore();
}

void eggplant(QPainter &p, const QColor &c, const QColor &)
{
    groundShadow(p, 46, 70);
    QPainterPath a(QPointF(64, 20));
    a.cubicTo(QPointF(82, 26), QPointF(80, 50), QPointF(70, 68));
    a.cubicTo(QPointF(58, 92), QPointF(20, 96), QPointF(18, 76));
    a.cubicTo(QPointF(16, 60), QPointF(40, 52), QPointF(50, 34));
    a.cubicTo(QPointF(54, 26), QPointF(56, 18), QPointF(64, 20));
    fill(p, a, c);
    p.setPen(outline(leafGreen, 2));
    p.setBrush(leafGreen);
    p.drawPath(polygonPath({QPointF(52, 24), QPointF(64, 16), QPointF(78, 24), QPointF(74, 34),
                            QPointF(66, 28), QPointF(56, 34)}));
    // QColor::darker takes a percentage: 130 divides the brightness by 1.3. This differs from
    // shade(), whose amounts are small signed numbers.
    p.setPen(QPen(leafGreen.darker(130), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(66, 18), QPointF(72, 6));
    highlight(p, QPointF(32, 74), 6, 4);
}

void bellPepper(QPainter &p, const QColor &c, const QColor &)
{
    groundShadow(p);
    QPainterPath a(QPointF(50, 28));
    // The outline is mirrored about x = 50, like the apple's, but has two notches at the bottom,
    // at (38, 86) and (62, 86), which divide it into three lobes.
    a.cubicTo(QPointF(70, 18), QPointF(90, 30), QPointF(86, 58));
    a.cubicTo(QPointF(84, 80), QPointF(72, 92), QPointF(62, 86));
    a.cubicTo(QPointF(56, 94), QPointF(44, 94), QPointF(38, 86));
    a.cubicTo(QPointF(28, 92), QPointF(16, 80), QPointF(14, 58));
    a.cubicTo(QPointF(10, 30), QPointF(30, 18), QPointF(50, 28));
    fill(p, a, c);
    p.setPen(QPen(shade(c, -0.3), 1.6));
    p.setBrush(Qt::NoBrush);
    // The two creases stand exactly above the notches of the outline, at x = 38 and x = 62, and
    // stop at y = 84, just short of them. They must move along with the notches.
    p.drawLine(QPointF(38, 40), QPointF(38, 84));
    p.drawLine(QPointF(62, 40), QPointF(62, 84));
    p.setPen(QPen(leafGreen.darker(120), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 28), QPointF(52, 12));
    highlight(p, QPointF(28, 50), 4, 10);
}

void chili(QPainter &p, const QColor &c, const QColor &)
{
    QPainterPath a(QPointF(74, 24));
    // One curve runs along the outer side to the tip at (16, 90), the second comes back along the
    // inner side to (60, 28). Closing the path then draws the short top edge to (74, 24), which
    // the stalk partly covers.
    a.cubicTo(QPointF(84, 40), QPointF(70, 80), QPointF(16, 90));
    a.cubicTo(QPointF(52, 70), QPointF(62, 44), QPointF(60, 28));
    a.closeSubpath();
    fill(p, a, c);
    p.setPen(QPen(leafGreen.darker(120), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(68, 24), QPointF(78, 10));
    p.setPen(QPen(QColor(255, 255, 255, 140), 2.5, Qt::SolidLine, Qt::RoundCap));
    // A negative span goes clockwise: this shine starts at (70, 55), the right end of the box, and
    // bends downwards for 70 degrees.
    p.drawArc(QRectF(30, 30, 40, 50), 0, -70 * 16);
}

void cabbage(QPainter &p, const QColor &c, const QColor &, bool florets)
{
    groundShadow(p);
    if (florets) {
        // cauliflower or broccoli: a head of round florets over leaves
        leafAt(p, QPointF(50, 80), QPointF(8, 60), 16);
        leafAt(p, QPointF(50, 80), QPointF(92, 60), 16);
        const QPointF pts[] = {QPointF(50, 34), QPointF(32, 44), QPointF(68, 44), QPointF(40, 60),
                               QPointF(60, 60), QPointF(24, 60), QPointF(76, 60), QPointF(50, 50)};
        // Later florets cover earlier ones, so the order of the points matters. The one at (50,
        // 50) comes last and lies in front of its neighbours. Each is 30 wide and 28 high, more
        // than the distances between them, so they close up into one head.
        for (const QPointF &pt : pts)
            fillEllipse(p, QRectF(pt.x() - 15, pt.y() - 14, 30, 28), c, 2);
        return;
    }
    fillEllipse(p, QRectF(12, 18, 76, 74), c);
    p.setPen(QPen(shade(c, -0.25), 2));
    p.setBrush(Qt::NoBrush);
    // The first arc runs from 100 to 260 degrees and marks the left side, the second from -80 to
    // 80 and marks the right side. The two boxes differ, so the leaf edges do not look like one
    // ring.
    p.drawArc(QRectF(20, 24, 60, 64), 100 * 16, 160 * 16);
    p.drawArc(QRectF(28, 30, 48, 52), -80 * 16, 160 * 16);
    p.setPen(QPen(shade(c, 0.5), 2.2));
    p.drawLine(QPointF(50, 84), QPointF(44, 36));
    p.drawLine(QPointF(47, 60), QPointF(28, 50));
    p.drawLine(QPointF(46, 50), QPointF(64, 38));
}

void pod(QPainter &p, const QColor &c, const QColor &, int count)
{
    for (int i = 0; i < count; ++i) {
        p.save();
        // The pods are spread evenly around x = 50. With a count of 3 they stand at 36, 50 and 64,
        // with y at 52, 56 and 60 and turned by -30, -18 and -6 degrees. A single pod stays at
        // (50, 52). Dividing by 2.0 keeps the halves that an even count would need.
        p.translate(50 + (i - (count - 1) / 2.0) * 14, 52 + i * 4);
        p.rotate(-30 + i * 12);
        QPainterPath a(QPointF(-42, 0));
        a.cubicTo(QPointF(-20, -16), QPointF(20, -16), QPointF(44, -4));
        a.cubicTo(QPointF(20, 10), QPointF(-20, 12), QPointF(-42, 0));
        fill(p, a, c, 2);
        if (count == 1) {
            // Only a single pod shows its peas. Their centres are 13 apart, from -26 to 26, and
            // each is 12 wide, which leaves a gap of one unit between the boxes.
            for (int k = -2; k <= 2; ++k)
                fillEllipse(p, QRectF(k * 13 - 6, -8, 12, 12), shade(c, 0.2), 1.5);
        }
        // Taken back inside the loop, since otherwise the shift and the turn of each pod would be
        // added to those of the ones before it.
        p.restore();
    }
}

void ginger(QPainter &p, const QColor &c, const QColor &)
{
    groundShadow(p, 50, 84);
    const QRectF parts[] = {QRectF(10, 46, 40, 30), QRectF(36, 40, 36, 34), QRectF(62, 30, 28, 26),
                            QRectF(60, 58, 30, 24), QRectF(24, 30, 22, 22)};
    // The knobs overlap and are painted in the order of the list, so a later one lies in front and
    // its outline cuts across the earlier ones.
    for (const QRectF &r : parts)
        fillEllipse(p, r, c, 2);
    p.setPen(QPen(shade(c, -0.3), 1.4));
    for (double x : {28.0, 50.0, 74.0})
        p.drawLine(QPointF(x, 50), QPointF(x + 2, 62));
}

void stalks(QPainter &p, const QColor &c, const QColor &)
{
    for (int i = 0; i < 3; ++i) {
        const double x = 30 + i * 18;
        // The leaf is drawn before its stalk, whose top edge at y = 22 hides the base at y = 26.
        // The tips fan out: from stalks at x = 30, 48 and 66 they go to 24, 48 and 72.
        leafAt(p, QPointF(x + 4, 26), QPointF(x - 6 + i * 6, 2), 8);
        QPainterPath s;
        s.addRoundedRect(QRectF(x, 22, 14, 72), 6, 6);
        fill(p, s, c, 2);
        p.setPen(QPen(shade(c, 0.4), 1.6));
        p.drawLine(QPointF(x + 5, 30), QPointF(x + 5, 88));
    }
}

void pumpkin(QPainter &p, const QColor &c, const QColor &)
{
    groundShadow(p, 50, 84);
    // The two side lobes come first and the middle one last, so it covers their inner halves. The
    // side boxes mirror each other: 6 to 52 and 48 to 94.
    fillEllipse(p, QRectF(6, 32, 46, 58), shade(c, -0.08));
    fillEllipse(p, QRectF(48, 32, 46, 58), shade(c, -0.08));
    fillEllipse(p, QRectF(26, 28, 48, 64), c);
    p.setPen(QPen(QColor(90, 110, 40), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 30), QPointF(56, 14));
    highlight(p, QPointF(40, 48), 4, 10);
}

void berries(QPainter &p, const QColor &c, const QColor &, int kind)
{
    groundShadow(p);
    // A kind other than 0 or 1 ends in the default branch, so draw() passes 2 for the raspberry.
    switch (kind) {
    case 0: { // cherries on stems
        p.setPen(QPen(QColor(90, 110, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath s(QPointF(60, 10));
        // Both stalks are in one path; moveTo starts the second at the same top point without a
        // joining line. They end at (32, 56) and (70, 60), four units below the tops of the
        // cherries, which are drawn later and cover these ends.
        s.quadTo(QPointF(40, 20), QPointF(32, 56));
        s.moveTo(60, 10);
        s.quadTo(QPointF(66, 30), QPointF(70, 60));
        p.drawPath(s);
        leafAt(p, QPointF(60, 10), QPointF(86, 14), 8);
        fillEllipse(p, QRectF(14, 52, 36, 36), c);
        fillEllipse(p, QRectF(52, 56, 36, 36), c);
        highlight(p, QPointF(26, 62), 4, 5);
        highlight(p, QPointF(64, 66), 4, 5);
        break;
    }
    case 1: { // strawberry
        QPainterPath a(QPointF(50, 92));
        a.cubicTo(QPointF(20, 74), QPointF(8, 30), QPointF(34, 26));
        a.cubicTo(QPointF(44, 24), QPointF(56, 24), QPointF(66, 26));
        a.cubicTo(QPointF(92, 30), QPointF(80, 74), QPointF(50, 92));
        fill(p, a, c);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 230, 120));
        Dots d(3);
        // As with the citrus pores, 30 is the number of tries. The fruit narrows towards (50, 92),
        // so points near the lower corners of the range fall outside and are skipped.
        for (int i = 0; i < 30; ++i) {
            const QPointF pt(d.in(22, 78), d.in(34, 84));
            if (a.contains(pt))
                p.drawEllipse(pt, 1.3, 2);
        }
        p.setPen(outline(leafGreen, 2));
        p.setBrush(leafGreen);
        p.drawPath(polygonPath({QPointF(50, 30), QPointF(30, 20), QPointF(42, 18), QPointF(50, 8),
                                QPointF(58, 18), QPointF(70, 20)}));
        break;
    }
    default: { // raspberry: a cone of small drupelets
        Dots d(5);
        for (int row = 0; row < 5; ++row) {
            // The integer division makes the rows shrink in steps: 5, 5, 4, 4 and 3 drupelets.
            // Together with the spacing below this forms the cone.
            const int n = 5 - row / 2;
            for (int i = 0; i < n; ++i) {
                // Centres the row on x = 50 while the spacing falls from 13 to 9. The top row
                // reaches from 24 to 76, the last one has its drupelets at 41, 50 and 59. They are
                // 16 wide, so neighbours overlap in all rows.
                const double x = 50 + (i - (n - 1) / 2.0) * (13 - row);
                const double y = 34 + row * 11;
                fillEllipse(p, QRectF(x - 8, y - 8, 16, 16), shade(c, d.in(-0.1, 0.1)), 1.5);
            }
        }
        leafAt(p, QPointF(50, 28), QPointF(28, 14), 8);
        leafAt(p, QPointF(50, 28), QPointF(72, 14), 8);
        break;
    }
    }
}

void banana(QPainter &p, const QColor &c, const QColor &)
{
    groundShadow(p, 50, 80);
    for (int i = 0; i < 2; ++i) {
        p.save();
        // The second banana is the same drawing moved by (8, 10), with a slightly changed shade so
        // the two can be told apart. It is painted over the first.
        p.translate(i * 8, i * 10);
        QPainterPath a(QPointF(14, 40));
        a.cubicTo(QPointF(28, 80), QPointF(70, 84), QPointF(90, 52));
        a.cubicTo(QPointF(70, 70), QPointF(34, 66), QPointF(20, 36));
        a.closeSubpath();
        fill(p, a, i ? shade(c, 0.08) : c);
        p.setPen(QPen(stemBrown, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 38), QPointF(12, 28));
        p.restore();
    }
}

void avocado(QPainter &p, const QColor &c, const QColor &)
{
    groundShadow(p, 50, 60);
    QPainterPath a(QPointF(50, 10));
    a.cubicTo(QPointF(66, 10), QPointF(70, 40), QPointF(80, 60));
    a.cubicTo(QPointF(90, 86), QPointF(10, 86), QPointF(20, 60));
    a.cubicTo(QPointF(30, 40), QPointF(34, 10), QPointF(50, 10));
    p.setPen(outline(c, 3));
    // The skin is a flat colour, because most of it disappears under the flesh and just a rim
    // remains.
    p.setBrush(c);
    p.drawPath(a);
    // Shrinks the outline for the flesh. Qt applies the last call to the points first: they move
    // so that (50, 50) is the origin, are scaled, and are then put around (50, 52). The top of the
    // skin at (50, 10) so becomes (50, 17.6). Reversing the three calls would move the flesh out
    // of place.
    QTransform t;
    t.translate(50, 52);
    t.scale(0.84, 0.86);
    t.translate(-50, -50);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 230, 130));
    p.drawPath(t.map(a));
    fillEllipse(p, QRectF(36, 50, 28, 28), QColor(140, 90, 50));
}

void driedFruit(QPainter &p, const QColor &c, const QColor &, bool large)
{
    groundShadow(p, 50, 80);
    Dots d(large ? 17 : 19);
    // Large pieces are few and small ones many, so both heaps fill about the same area.
    const int n = large ? 7 : 16;
    for (int i = 0; i < n; ++i) {
        const double w = large ? d.in(22, 28) : d.in(11, 14);
        const double h = large ? d.in(16, 20) : d.in(8, 10);
        // The range for the centre depends on the size already drawn, so a piece stays between x =
        // 14 and 86 and does not sink below y = 86. With a width of 24 the centre lies between 26
        // and 74. This is why width and height have to be drawn first.
        const QPointF pt(d.in(14 + w / 2, 86 - w / 2), d.in(46, 86 - h / 2));
        fillEllipse(p, QRectF(pt.x() - w / 2, pt.y() - h / 2, w, h), shade(c, d.in(-0.15, 0.15)),
                    1.5);
    }
}

void olives(QPainter &p, const QColor &c, const QColor &)
{
    leafAt(p, QPointF(20, 30), QPointF(86, 16), 9, QColor(110, 140, 90));
    const QRectF r[] = {QRectF(14, 46, 30, 22), QRectF(42, 54, 30, 22), QRectF(28, 68, 30, 22),
                        QRectF(60, 70, 28, 20)};
    // The shine is placed from the corner of each olive's own box, so an olive can be moved or
    // added in the list alone.
    for (const QRectF &x : r) {
        fillEllipse(p, x, c, 2);
        highlight(p, QPointF(x.left() + 9, x.top() + 6), 4, 2);
    }
}

// --- leaves and herbs -------------------------------------------------------

void herbs(QPainter &p, const QColor &c, const QColor &, int kind)
{
    // stems tied in a bunch
    p.setPen(QPen(shade(c, -0.2), 2.5, Qt::SolidLine, Qt::RoundCap));
    // All stems pass through this one point: they spread upwards to the tips, and two short ends
    // continue below it.
    const QPointF tie(50, 80);
    const QPointF tips[] = {QPointF(18, 20), QPointF(36, 8), QPointF(56, 6), QPointF(76, 12),
                            QPointF(88, 30)};
    for (const QPointF &t : tips)
        p.drawLine(tie, t);
    p.drawLine(tie, QPointF(44, 96));
    p.drawLine(tie, QPointF(56, 96));
    Dots d(23 + kind);
    for (const QPointF &t : tips) {
        for (int k = 1; k <= 3; ++k) {
            // Three places along each stem, at 45%, 70% and 95% of the way from the tie to the
            // tip, so the lower part stays bare.
            const QPointF at = tie + (t - tie) * (0.25 * k + 0.2);
            const QPointF dir = (t - tie) * 0.18;
            // Turning the direction by a right angle gives a sideways vector of equal length. For
            // the tip (56, 6), dir is (1.08, -13.32) and side is (13.32, 1.08). Leaves built from
            // these two follow the slant of their stem and grow with its length.
            const QPointF side(-dir.y(), dir.x());
            switch (kind) {
            case 1: // feathery dill: fine lines
                p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap));
                // Five lines fan out from one point, shifted sideways by -0.6, -0.3, 0, 0.3 and
                // 0.6 of side. The division is done on a floating-point vector, so odd values of j
                // are not rounded away.
                for (int j = -2; j <= 2; ++j)
                    p.drawLine(at, at + side * 0.6 * j / 2.0 + dir * 0.8);
                break;
            case 2: // needles of rosemary and thyme
                p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(at, at + side * 0.5);
                p.drawLine(at, at - side * 0.5);
                break;
            default:
                // The leaves come in pairs, one to each side and both leaning towards the tip.
                // Each takes its own random shade so they stay distinct where they overlap.
                leafAt(p, at, at + side * 1.3 + dir * 0.6, 9, shade(c, d.in(-0.1, 0.15)));
                leafAt(p, at, at - side * 1.3 + dir * 0.6, 9, shade(c, d.in(-0.1, 0.15)));
                break;
            }
        }
    }
    // The band is drawn last, over the point where all the stems cross.
    p.setPen(QPen(QColor(200, 60, 50), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(43, 80), QPointF(57, 80));
}

void bigLeaves(QPainter &p, const QColor &c, const QColor &)
{
    // The three leaves share one base. The outer two come first, in slightly different shades, and
    // the middle one covers their inner edges.
    leafAt(p, QPointF(50, 94), QPointF(12, 20), 26, shade(c, -0.1));
    leafAt(p, QPointF(50, 94), QPointF(88, 20), 26, shade(c, -0.05));
    leafAt(p, QPointF(50, 94), QPointF(50, 6), 28, c);
    p.setPen(QPen(shade(c, 0.5), 2));
    p.drawLine(QPointF(50, 90), QPointF(50, 16));
}

void scallions(QPainter &p, const QColor &c, const QColor &)
{
    for (int i = 0; i < 4; ++i) {
        const double x = 26 + i * 16;
        p.setPen(QPen(c, 7, Qt::SolidLine, Qt::RoundCap));
        // The green parts lean outwards by -12, -4, 4 and 12, so stalks at x = 26, 42, 58 and 74
        // have their tops at 14, 38, 62 and 86. The white part that follows is wider and starts
        // near the same point, so it covers the lower end.
        p.drawLine(QPointF(x, 60), QPointF(x + (i - 1.5) * 8, 6));
        p.setPen(QPen(QColor(240, 244, 230), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, 62), QPointF(x, 88));
        p.setPen(QPen(QColor(200, 200, 180), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, 92), QPointF(x - 3, 97));
        p.drawLine(QPointF(x, 92), QPointF(x + 3, 97));
    }
}

void bayLeaves(QPainter &p, const QColor &c, const QColor &)
{
    leafAt(p, QPointF(14, 84), QPointF(70, 10), 16, c);
    leafAt(p, QPointF(34, 92), QPointF(92, 40), 15, shade(c, 0.1));
    p.setPen(QPen(shade(c, 0.4), 1.6));
    p.drawLine(QPointF(16, 82), QPointF(64, 18));
    p.drawLine(QPointF(36, 90), QPointF(86, 44));
}

void seaweed(QPainter &p, const QColor &c, const QColor &)
{
    for (int i = 0; i < 4; ++i) {
        QPainterPath s(QPointF(20 + i * 18, 94));
        // The tips are spaced 20 apart and the bases 18, so the strands open slightly: bases at
        // 20, 38, 56 and 74, tips at 18, 38, 58 and 78. The body of a strand is the wide pen
        // itself.
        s.cubicTo(QPointF(6 + i * 18, 70), QPointF(36 + i * 18, 40), QPointF(18 + i * 20, 8));
        p.setPen(QPen(shade(c, i * 0.08), 9, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(s);
    }
}

// --- meat, poultry, fish ------------------------------------------------------

void steak(QPainter &p, const QColor &c, const QColor &fat, int kind)
{
    groundShadow(p, 50, 84);
    QPainterPath a(QPointF(14, 50));
    a.cubicTo(QPointF(12, 24), QPointF(60, 16), QPointF(80, 26));
    a.cubicTo(QPointF(98, 36), QPointF(92, 70), QPointF(70, 80));
    a.cubicTo(QPointF(44, 92), QPointF(16, 80), QPointF(14, 50));
    // The whole slice is painted in the fat colour first. The meat then goes on top as a smaller
    // copy of the same outline, and what stays visible is the rim of fat.
    p.setPen(outline(fat, 2));
    p.setBrush(fat);
    p.drawPath(a);
    // Scales about (52, 52), with the last call applied first to the points. The left end (14, 50)
    // moves to about (20, 50), which leaves a rim some 6 units wide there. Because the copy comes
    // from the same path, a changed outline keeps its rim.
    QTransform t;
    t.translate(52, 52);
    t.scale(0.84, 0.8);
    t.translate(-52, -52);
    fill(p, t.map(a), c, 1.5);
    if (kind == 1) { // a chop: the bone
        p.setPen(outline(QColor(240, 232, 210), 2));
        p.setBrush(QColor(244, 238, 220));
        p.drawRoundedRect(QRectF(70, 14, 26, 10), 5, 5);
    }
    p.setPen(QPen(shade(fat, 0.1), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(34, 46), QPointF(50, 40));
    p.drawLine(QPointF(46, 62), QPointF(66, 54));
}

void mince(QPainter &p, const QColor &c, const QColor &)
{
    p.setPen(outline(QColor(200, 200, 210), 2));
    p.setBrush(QColor(244, 246, 250));
    // The plate comes first, and the mound then stands on it and hides its middle.
    p.drawEllipse(QRectF(6, 64, 88, 26));
    QPainterPath a(QPointF(16, 76));
    a.cubicTo(QPointF(18, 34), QPointF(82, 34), QPointF(84, 76));
    a.closeSubpath();
    fill(p, a, c);
    Dots d(29);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        const QPointF pt(d.in(20, 80), d.in(46, 74));
        if (a.contains(pt)) {
            // Every third try gets the other shade: i = 0, 3, 6 and so on. Since i also counts
            // points that fell outside, the mixture on the picture is only roughly one to two.
            p.setBrush(i % 3 ? shade(c, -0.2) : shade(c, 0.45));
            p.drawEllipse(pt, 2, 1.5);
        }
    }
}

void sausage(QPainter &p, const QColor &c, const QColor &)
{
    groundShadow(p, 50, 84);
    p.save();
    p.translate(44, 50);
    p.rotate(-20);
    QPainterPath a;
    a.addRoundedRect(QRectF(-40, -16, 70, 32), 14, 14);
    fill(p, a, c);
    // The rotation ends here, so the round slice and its spots are placed in plain box coordinates
    // over the lower right of the sausage.
    p.restore();
    fillEllipse(p, QRectF(56, 46, 36, 36), shade(c, 0.15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 236));
    for (const QPointF &pt : {QPointF(68, 58), QPointF(78, 66), QPointF(66, 70), QPointF(80, 56)})
        p.drawEllipse(pt, 1.8, 1.8);
}

void bacon(QPainter &p, const QColor &c, const QColor &fat)
{
    for (int i = 0; i < 2; ++i) {
        const double y = 30 + i * 30;
        QPainterPath a(QPointF(8, y));
        a.cubicTo(QPointF(30, y - 12), QPointF(60, y + 12), QPointF(92, y));
        a.lineTo(QPointF(92, y + 22));
        // The lower edge is the upper one run backwards and moved down by 22: its control points
        // are y + 34 and y + 10 against y + 12 and y - 12. This keeps the strip equally thick
        // along the wave.
        a.cubicTo(QPointF(60, y + 34), QPointF(30, y + 10), QPointF(8, y + 22));
        a.closeSubpath();
        fill(p, a, c, 2);
        p.setPen(QPen(fat, 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath s(QPointF(12, y + 9));
        s.cubicTo(QPointF(32, y - 2), QPointF(60, y + 20), QPointF(88, y + 10));
        p.drawPath(s);
    }
}

void drumstick(QPainter &p, const QColor &c, const QColor &)
{
    groundShadow(p, 50, 80);
    p.setPen(outline(QColor(236, 228, 206), 2));
    p.setBrush(QColor(246, 240, 224));
    // The bone comes before the meat. Its shaft, turned by 45 degrees, runs down to the left as
    // far as about (60, 42), where the meat drawn later covers the end.
    p.drawEllipse(QRectF(74, 8, 12, 12));
    p.drawEllipse(QRectF(84, 16, 12, 12));
    p.save();
    p.translate(74, 28);
    p.rotate(45);
    p.drawRect(QRectF(-4, -6, 8, 26));
    p.restore();
    QPainterPath a(QPointF(66, 36));
    a.cubicTo(QPointF(70, 56), QPointF(52, 90), QPointF(26, 88));
    a.cubicTo(QPointF(6, 86), QPointF(8, 60), QPointF(30, 44));
    a.cubicTo(QPointF(44, 34), QPointF(58, 28), QPointF(66, 36));
    fill(p, a, c);
    highlight(p, QPointF(30, 58), 6, 8);
}

void wholeBird(QPainter &p, const QColor &c, const QColor &)
{
    groundShadow(p, 50, 86);
    fillEllipse(p, QRectF(10, 30, 70, 56), c);
    for (int i = 0; i < 2; ++i) {
        // Both legs use one formula. The second starts 26 lower, but its other points move by only
        // 14 to 16, so it is flatter than the first. Start and end use the same expression, which
        // closes the outline.
        QPainterPath leg(QPointF(64, 40 + i * 26));
        leg.cubicTo(QPointF(84, 30 + i * 26), QPointF(96, 40 + i * 26), QPointF(88, 54 + i * 16));
        leg.cubicTo(QPointF(80, 60 + i * 16), QPointF(70, 56 + i * 14), QPointF(64, 40 + i * 26));
        fill(p, leg, shade(c, -0.05), 2);
    }
    highlight(p, QPointF(34, 46), 12, 6);
}

void fillet(QPainter &p, const QColor &c, const QColor &lines)
{
    groundShadow(p, 50, 84);
    QPainterPath a(QPointF(8, 60));
    a.cubicTo(QPointF(16, 30), QPointF(70, 22), QPointF(92, 40));
    a.cubicTo(QPointF(96, 60), QPointF(60, 84), QPointF(8, 60));
    fill(p, a, c);
    p.setPen(QPen(lines, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        // Five lines at x = 28 to 80, in steps of 13. Each is the arc from 60 to 180 degrees, the
        // upper left part of a narrow ellipse, in the second colour of the ingredient.
        const double x = 28 + i * 13;
        p.drawArc(QRectF(x - 8, 34, 16, 36), 60 * 16, 120 * 16);
    }
}

void fish(QPainter &p, const QColor &c, const QColor &belly)
{
    groundShadow(p, 50, 84);
    p.setPen(outline(c, 2));
    p.setBrush(shade(c, -0.1));
    // Tail and back fin are drawn before the body, which then covers the places where they are
    // attached.
    p.drawPath(polygonPath({QPointF(74, 52), QPointF(96, 34), QPointF(90, 52), QPointF(96, 72)}));
    p.drawPath(polygonPath({QPointF(36, 36), QPointF(48, 24), QPointF(60, 38)}));
    QPainterPath a(QPointF(4, 52));
    a.cubicTo(QPointF(20, 26), QPointF(60, 26), QPointF(80, 52));
    a.cubicTo(QPointF(60, 78), QPointF(20, 78), QPointF(4, 52));
    // This gradient runs straight down instead of using body(), because back and belly have
    // different colours. The outline reaches from y = 32.5 to 71.5, so the stops at 32 and 74 span
    // the whole fish, and the belly colour takes over below the middle.
    QLinearGradient g(0, 32, 0, 74);
    g.setColorAt(0, shade(c, -0.1));
    g.setColorAt(0.55, c);
    g.setColorAt(1, belly);
    p.setBrush(g);
    p.drawPath(a);
    p.setPen(QPen(shade(c, -0.35), 1.6));
    p.drawArc(QRectF(18, 38, 16, 28), -60 * 16, 120 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 48), 4, 4);
    p.setBrush(QColor(20, 20, 30));
    p.drawEllipse(QPointF(16.5, 48), 2.2, 2.2);
}

void shrimp(QPainter &p, const QColor &c, const QColor &)
{
    groundShadow(p, 50, 70);
    for (int i = 0; i < 6; ++i) {
        // Places six segments on a circle around (50, 52), at 200, 164, 128, 92, 56 and 20
        // degrees: from the left over the top to the right. The sine is subtracted because y grows
        // downwards.
        const double a = (200 - i * 36) * M_PI / 180;
        // Used as the full width of a segment, not as a radius. It falls from 28 to 18, so the
        // body tapers along the curve.
        const double r = 28 - i * 2;
        const QPointF pt(50 + 26 * std::cos(a), 52 - 26 * std::sin(a));
        fillEllipse(p, QRectF(pt.x() - r / 2, pt.y() - r / 2, r, r), shade(c, i * 0.04), 1.6);
    }
    p.setPen(outline(c, 1.6));
    p.setBrush(shade(c, -0.1));
    p.drawPath(polygonPath({QPointF(60, 76), QPointF(80, 90), QPointF(70, 70)}));
}

// --- containers ---------------------------------------------------------------

void bottle(QPainter &p, const QColor &liquid, const QColor &cap, int kind)
{
    groundShadow(p, 50, 40);
    // kind 0: an oil or sauce bottle of clear glass; 1: a dark wine bottle
    const QColor glass = kind == 1 ? QColor(40, 70, 50) : QColor(225, 238, 240);
    // The outline goes down the right side and up the left, mirrored about x = 50. Closing it
    // draws the left edge of the neck, from (44, 30) up to (44, 10).
    QPainterPath b(QPointF(44, 10));
    b.lineTo(56, 10);
    b.lineTo(56, 30);
    b.cubicTo(QPointF(56, 38), QPointF(70, 38), QPointF(70, 48));
    b.lineTo(70, 88);
    b.quadTo(QPointF(70, 92), QPointF(66, 92));
    b.lineTo(34, 92);
    b.quadTo(QPointF(30, 92), QPointF(30, 88));
    b.lineTo(30, 48);
    b.cubicTo(QPointF(30, 38), QPointF(44, 38), QPointF(44, 30));
    b.closeSubpath();
    p.setPen(outline(glass, 2));
    p.setBrush(glass);
    p.drawPath(b);
    // Dark glass hides its contents, so liquid is painted only in the clear bottle. The wine's
    // colour appears on the label instead.
    if (kind == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(liquid);
        p.save();
        // The liquid is a plain rectangle, wider than the bottle, and the clip trims it to the
        // rounded shape. Its top at y = 46 is the level of the liquid. The save and restore around
        // it are needed to remove the clip again, or cap and label would be cut as well.
        p.setClipPath(b);
        p.drawRect(QRectF(28, 46, 44, 48));
        p.restore();
    }
    p.setPen(outline(cap, 1.5));
    p.setBrush(cap);
    p.drawRoundedRect(QRectF(42, 6, 16, 8), 2, 2);
    // label
    p.setPen(outline(QColor(240, 236, 220), 1.2));
    // On clear glass the label is slightly transparent, so a little of the liquid shows through
    // it. On the dark bottle it is opaque.
    p.setBrush(kind == 1 ? QColor(245, 238, 215) : QColor(255, 255, 255, 210));
    p.drawRect(QRectF(34, 58, 32, 18));
    p.setPen(QPen(kind == 1 ? liquid : shade(liquid, -0.3), 3));
    p.drawLine(QPointF(40, 64), QPointF(60, 64));
    p.drawLine(QPointF(40, 70), QPointF(54, 70));
    p.setPen(QPen(QColor(255, 255, 255, 140), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(36, 50), QPointF(36, 86));
}

void carton(QPainter &p, const QColor &c, const QColor &label)
{
    groundShadow(p, 50, 56);
    p.setPen(outline(QColor(200, 200, 205), 2));
    p.setBrush(QColor(250, 250, 252));
    p.drawPath(polygonPath({QPointF(26, 34), QPointF(40, 16), QPointF(60, 16), QPointF(74, 34),
                            QPointF(74, 92), QPointF(26, 92)}));
    p.setBrush(QColor(226, 228, 234));
    p.drawPath(polygonPath({QPointF(40, 16), QPointF(60, 16), QPointF(60, 10), QPointF(40, 10)}));
    p.setPen(Qt::NoPen);
    // The second colour makes the band that tells one carton from another. The main colour is only
    // the round spot on it, white for the cartons in the table.
    p.setBrush(label);
    p.drawRect(QRectF(27, 52, 46, 26));
    p.setBrush(c);
    p.drawEllipse(QRectF(40, 56, 20, 18));
}

void jar(QPainter &p, const QColor &content, const QColor &lid, bool dipper)
{
    groundShadow(p, 50, 66);
    QPainterPath j;
    j.addRoundedRect(QRectF(20, 28, 60, 64), 12, 12);
    p.setPen(outline(QColor(200, 214, 220), 2));
    p.setBrush(QColor(235, 244, 246));
    p.drawPath(j);
    p.save();
    p.setClipPath(j);
    p.setPen(Qt::NoPen);
    // The gradient is computed for the inside of the jar and then used for a clipped rectangle.
    // The content starts at y = 38, ten units below the top of the glass, so some empty glass
    // shows under the lid.
    p.setBrush(body(content, QRectF(20, 36, 60, 56)));
    p.drawRect(QRectF(18, 38, 64, 56));
    p.restore();
    p.setPen(outline(lid, 2));
    p.setBrush(lid);
    // The lid reaches from y = 18 to 32 and overlaps the top of the jar at 28, so it has to be
    // drawn after it. The dipper's handle in turn comes after the lid.
    p.drawRoundedRect(QRectF(16, 18, 68, 14), 4, 4);
    if (dipper) {
        p.setPen(QPen(QColor(170, 120, 60), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(64, 24), QPointF(88, 4));
    }
    p.setPen(QPen(QColor(255, 255, 255, 150), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(28, 44), QPointF(28, 82));
}

void glass(QPainter &p, const QColor &liquid, const QColor &, bool mug)
{
    groundShadow(p, 50, 56);
    if (mug) {
        // The handle is a whole ring drawn before the glass, which covers its left part and leaves
        // a loop on the right.
        p.setPen(QPen(QColor(190, 200, 206), 6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(62, 40, 26, 34));
    }
    QPainterPath g(QPointF(24, 14));
    g.lineTo(76, 14);
    // The lower corners come closer together than the upper ones, less so for the mug, which is 44
    // wide at the bottom against 40 for the glass.
    g.lineTo(mug ? 72 : 70, 92);
    g.lineTo(mug ? 28 : 30, 92);
    g.closeSubpath();
    p.setPen(outline(QColor(190, 210, 220), 2));
    p.setBrush(QColor(238, 246, 250));
    p.drawPath(g);
    p.save();
    p.setClipPath(g);
    p.setPen(Qt::NoPen);
    p.setBrush(liquid);
    p.drawRect(QRectF(20, mug ? 30 : 34, 60, 70));
    if (mug) {
        // The foam fills y = 22 to 32 and the drink starts at 30, so they overlap and no line of
        // glass shows between them. Both are trimmed by the clip that is still active.
        p.setBrush(QColor(250, 240, 210));
        p.drawRect(QRectF(20, 22, 60, 10));
    }
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 170), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 22), QPointF(36, 84));
}

void bowl(QPainter &p, const QColor &grain, const QColor &bowlColour, int grainKind)
{
    // the pile
    QPainterPath pile(QPointF(14, 58));
    pile.cubicTo(QPointF(20, 26), QPointF(80, 26), QPointF(86, 58));
    pile.closeSubpath();
    p.setPen(outline(grain, 1.5));
    p.setBrush(body(grain, pile.boundingRect()));
    p.drawPath(pile);
    // The kind is part of the start value, so small and large grains are not scattered in the same
    // pattern.
    Dots d(31 + grainKind);
    p.setPen(Qt::NoPen);
    // Kind 2 is a smooth heap and gets no grains at all; the loop below then does not run.
    const int n = grainKind == 2 ? 0 : 60;
    for (int i = 0; i < n; ++i) {
        const QPointF pt(d.in(16, 84), d.in(34, 60));
        if (!pile.contains(pt))
            continue;
        p.setBrush(i % 2 ? shade(grain, -0.22) : shade(grain, 0.3));
        if (grainKind == 1) // larger grains: beans, chickpeas, lentils
            p.drawEllipse(pt, 3.6, 2.8);
        else
            p.drawEllipse(pt, 1.6, 1.1);
    }
    // the bowl in front
    QPainterPath b(QPointF(8, 56));
    // The bowl is drawn last and its rim at y = 56 lies above the foot of the pile at 58. It hides
    // the straight lower edge of the pile and the grains lying on it.
    b.lineTo(92, 56);
    b.cubicTo(QPointF(90, 84), QPointF(70, 94), QPointF(50, 94));
    b.cubicTo(QPointF(30, 94), QPointF(10, 84), QPointF(8, 56));
    fill(p, b, bowlColour);
    p.setPen(QPen(shade(bowlColour, 0.5), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 66), QPointF(46, 66));
}

void sack(QPainter &p, const QColor &c, const QColor &label)
{
    groundShadow(p, 50, 76);
    QPainterPath s(QPointF(30, 22));
    s.cubicTo(QPointF(10, 40), QPointF(8, 90), QPointF(20, 92));
    s.lineTo(80, 92);
    s.cubicTo(QPointF(92, 90), QPointF(90, 40), QPointF(70, 22));
    s.closeSubpath();
    fill(p, s, c);
    p.setPen(outline(c, 2));
    p.setBrush(shade(c, -0.05));
    // The gathered top starts and ends at the same two corners as the body, (30, 22) and (70, 22).
    // The string drawn next runs between them and covers the seam.
    p.drawPath(polygonPath({QPointF(30, 22), QPointF(24, 8), QPointF(40, 14), QPointF(50, 6),
                            QPointF(60, 14), QPointF(76, 8), QPointF(70, 22)}));
    p.setPen(QPen(QColor(150, 100, 50), 3));
    p.drawLine(QPointF(30, 22), QPointF(70, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(label);
    p.drawEllipse(QRectF(32, 48, 36, 30));
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    // One upright stroke with two pairs of slanted ones, mirrored about x = 50, makes a simple ear
    // of grain on the label.
    p.drawLine(QPointF(50, 54), QPointF(50, 72));
    p.drawLine(QPointF(50, 60), QPointF(43, 55));
    p.drawLine(QPointF(50, 60), QPointF(57, 55));
    p.drawLine(QPointF(50, 67), QPointF(43, 62));
    p.drawLine(QPointF(50, 67), QPointF(57, 62));
}

void packet(QPainter &p, const QColor &c, const QColor &label)
{
    groundShadow(p, 50, 64);
    p.setPen(outline(c, 2));
    // The gradient gets an explicit box close to the packet's size, because the shape is drawn
    // directly and not through fill(), which would have used its bounding box.
    p.setBrush(body(c, QRectF(20, 12, 60, 80)));
    p.drawPath(polygonPath({QPointF(22, 14), QPointF(78, 14), QPointF(76, 92), QPointF(24, 92)}));
    p.setPen(QPen(shade(c, -0.2), 2));
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(24 + i * 10, 14), QPointF(24 + i * 10, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(label);
    p.drawRoundedRect(QRectF(30, 40, 40, 30), 5, 5);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(42, 47, 16, 16));
}

void block(QPainter &p, const QColor &c, const QColor &wrap, int kind)
{
    groundShadow(p, 50, 84);
    // kind 0: butter in its wrapper; 1: tofu; 2: chocolate bar
    if (kind == 2) {
        p.setPen(outline(wrap, 2));
        p.setBrush(wrap);
        p.drawRect(QRectF(10, 50, 80, 36));
        p.setBrush(body(c, QRectF(14, 20, 70, 40)));
        p.setPen(outline(c, 2));
        p.drawRect(QRectF(14, 22, 64, 40));
        p.setPen(QPen(shade(c, -0.35), 1.8));
        // Three upright lines at x = 30, 46 and 62 and one level line at y = 42 divide the bar of
        // 64 by 40 into eight pieces of 16 by 20. The wrapper was painted first and shows below
        // the bar.
        for (int i = 1; i < 4; ++i)
            p.drawLine(QPointF(14 + i * 16, 22), QPointF(14 + i * 16, 62));
        p.drawLine(QPointF(14, 42), QPointF(78, 42));
        return;
    }
    if (kind == 0) {
        p.setPen(outline(wrap, 2));
        p.setBrush(wrap);
        // The open wrapper lies under the butter, so it must be drawn before the three faces.
        p.drawPath(polygonPath({QPointF(8, 62), QPointF(60, 62), QPointF(60, 90), QPointF(8, 90)}));
    }
    // The block is built from three faces that share the corner (64, 40). Depth is the shift (20,
    // -12), as from (64, 40) to (84, 28), and the side face must use the same shift or gaps open
    // along the edges. Three different shades make the faces readable.
    const QPointF top[] = {QPointF(20, 40), QPointF(64, 40), QPointF(84, 28), QPointF(40, 28)};
    p.setPen(outline(c, 2));
    p.setBrush(shade(c, 0.3));
    p.drawPolygon(top, 4);
    p.setBrush(c);
    p.drawPath(polygonPath({QPointF(20, 40), QPointF(64, 40), QPointF(64, 80), QPointF(20, 80)}));
    p.setBrush(shade(c, -0.15));
    p.drawPath(polygonPath({QPointF(64, 40), QPointF(84, 28), QPointF(84, 68), QPointF(64, 80)}));
}

void cheese(QPainter &p, const QColor &c, const QColor &, int kind)
{
    groundShadow(p, 50, 84);
    if (kind == 1) { // fresh cheese in balls
        fillEllipse(p, QRectF(10, 46, 42, 40), c);
        fillEllipse(p, QRectF(46, 42, 44, 44), c);
        fillEllipse(p, QRectF(30, 24, 40, 38), shade(c, 0.1));
        return;
    }
    if (kind == 2) { // brined cheese: a white slab
        // Reuses the plain block. Kind 1 draws no wrapper, so the second colour passed here does
        // not appear.
        block(p, c, c, 1);
        return;
    }
    p.setPen(outline(c, 2));
    p.setBrush(shade(c, 0.25));
    // The wedge is put together like the block: top, left and front faces with common edges, such
    // as (10, 50) to (34, 64), each in its own shade.
    p.drawPath(polygonPath({QPointF(10, 50), QPointF(70, 22), QPointF(92, 40), QPointF(34, 64)}));
    p.setBrush(c);
    p.drawPath(polygonPath({QPointF(10, 50), QPointF(34, 64), QPointF(34, 90), QPointF(10, 76)}));
    p.setBrush(shade(c, -0.1));
    p.drawPath(polygonPath({QPointF(34, 64), QPointF(92, 40), QPointF(92, 66), QPointF(34, 90)}));
    if (kind == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(shade(c, -0.25));
        for (const QPointF &pt :
             {QPointF(50, 66), QPointF(70, 62), QPointF(82, 52), QPointF(22, 72), QPointF(60, 80)})
            p.drawEllipse(pt, 3.5, 3);
    }
}

void eggs(QPainter &p, const QColor &c, const QColor &, bool speckled)
{
    groundShadow(p, 50, 80);
    const QRectF r[] = {QRectF(12, 36, 40, 52), QRectF(48, 30, 40, 56)};
    for (const QRectF &x : r) {
        QPainterPath e(QPointF(x.center().x(), x.top()));
        // The control points are the corners of the box, and such a curve covers three quarters of
        // the way to them. An egg in a box 40 wide is therefore about 30 wide, while it touches
        // the top and bottom of its box.
        e.cubicTo(QPointF(x.right(), x.top()), QPointF(x.right(), x.bottom()),
                  QPointF(x.center().x(), x.bottom()));
        e.cubicTo(QPointF(x.left(), x.bottom()), QPointF(x.left(), x.top()),
                  QPointF(x.center().x(), x.top()));
        fill(p, e, c);
        if (speckled) {
            // Made anew for each egg, so both start from the same numbers and have closely related
            // speckles. The sizes are drawn only for points inside the shell, so a skipped point
            // uses up two numbers and a kept one four.
            Dots d(41);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(100, 80, 60));
            for (int i = 0; i < 22; ++i) {
                const QPointF pt(d.in(x.left() + 6, x.right() - 6),
                                 d.in(x.top() + 8, x.bottom() - 6));
                if (e.contains(pt))
                    p.drawEllipse(pt, d.in(1, 3), d.in(1, 2.5));
            }
        }
        highlight(p, QPointF(x.left() + 12, x.top() + 16), 4, 7);
    }
}

void pasta(QPainter &p, const QColor &c, const QColor &, int kind)
{
    groundShadow(p, 50, 84);
    if (kind == 0) { // spaghetti: a bundle of long strands
        p.setPen(QPen(c, 2.6, Qt::SolidLine, Qt::RoundCap));
        // The strands stand 3 apart at the bottom and 3.5 at the top, so the bundle opens
        // slightly. The band is drawn over them afterwards.
        for (int i = 0; i < 12; ++i)
            p.drawLine(QPointF(14 + i * 3, 90), QPointF(54 + i * 3.5, 8));
        p.setPen(QPen(QColor(60, 100, 180), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(34, 56), QPointF(66, 56));
        return;
    }
    // short tubes
    Dots d(43);
    for (int i = 0; i < 9; ++i) {
        const QPointF pt(d.in(20, 80), d.in(36, 82));
        p.save();
        p.translate(pt);
        // Half a turn is enough, since a tube looks the same from both ends.
        p.rotate(d.in(0, 180));
        QPainterPath t;
        t.addRoundedRect(QRectF(-12, -5, 24, 10), 4, 4);
        fill(p, t, c, 1.6);
        p.restore();
    }
}

void bread(QPainter &p, const QColor &c, const QColor &, int kind)
{
    groundShadow(p, 50, 88);
    if (kind == 1) { // flat tortillas in a stack
        // The stack is painted from the bottom up, at y = 58, 50 and 42. The spots that follow lie
        // within the last one, the top of the stack.
        for (int i = 0; i < 3; ++i)
            fillEllipse(p, QRectF(8, 58 - i * 8, 84, 26), shade(c, i * 0.06), 2);
        p.setPen(Qt::NoPen);
        p.setBrush(shade(c, -0.25));
        for (const QPointF &pt :
             {QPointF(34, 52), QPointF(60, 48), QPointF(48, 58), QPointF(72, 56)})
            p.drawEllipse(pt, 3, 1.6);
        return;
    }
    QPainterPath a;
    // The radius of 24 is half the height of 48, which gives the loaf fully round ends.
    a.addRoundedRect(QRectF(6, 36, 88, 48), 24, 24);
    fill(p, a, c);
    p.setPen(QPen(shade(c, 0.35), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(24 + i * 16, 46), QPointF(34 + i * 16, 64));
}

void shaker(QPainter &p, const QColor &c, const QColor &top)
{
    groundShadow(p, 50, 46);
    QPainterPath s(QPointF(34, 30));
    s.lineTo(66, 30);
    s.lineTo(70, 90);
    s.lineTo(30, 90);
    s.closeSubpath();
    p.setPen(outline(QColor(190, 210, 220), 2));
    p.setBrush(QColor(236, 244, 248));
    p.drawPath(s);
    p.save();
    // Limits the contents to the tapering glass. They fill it from y = 50 down, and the rectangle
    // is wider than the glass on purpose, as the clip does the trimming.
    p.setClipPath(s);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(28, 50, 44, 42));
    p.restore();
    p.setPen(outline(top, 2));
    p.setBrush(top);
    // The dome starts at y = 32, two units below the rim of the glass, so it overlaps the body. It
    // has to be drawn after the contents and before its holes.
    QPainterPath cap(QPointF(32, 32));
    cap.cubicTo(QPointF(32, 8), QPointF(68, 8), QPointF(68, 32));
    cap.closeSubpath();
    p.drawPath(cap);
    p.setPen(Qt::NoPen);
    p.setBrush(shade(top, -0.5));
    for (const QPointF &pt : {QPointF(44, 20), QPointF(50, 17), QPointF(56, 20)})
        p.drawEllipse(pt, 1.8, 1.8);
}

void spiceJar(QPainter &p, const QColor &powder, const QColor &lid)
{
    groundShadow(p, 50, 60);
    // a little heap in front of a jar
    QPainterPath j;
    j.addRoundedRect(QRectF(28, 24, 44, 58), 8, 8);
    p.setPen(outline(QColor(196, 210, 216), 2));
    p.setBrush(QColor(236, 244, 246));
    p.drawPath(j);
    p.save();
    p.setClipPath(j);
    p.setPen(Qt::NoPen);
    p.setBrush(powder);
    p.drawRect(QRectF(26, 40, 48, 44));
    p.restore();
    p.setPen(outline(lid, 2));
    p.setBrush(lid);
    p.drawRoundedRect(QRectF(26, 14, 48, 12), 3, 3);
    // The heap uses the colour of the jar's contents and is painted last, so it lies in front of
    // the jar's lower right corner.
    QPainterPath heap(QPointF(44, 94));
    heap.cubicTo(QPointF(50, 72), QPointF(84, 72), QPointF(94, 94));
    heap.closeSubpath();
    fill(p, heap, powder, 1.5);
}

void sticks(QPainter &p, const QColor &c, const QColor &)
{
    groundShadow(p, 50, 84);
    for (int i = 0; i < 3; ++i) {
        p.save();
        // The sticks lie at y = 40, 56 and 72 and are turned by -14, -4 and 6 degrees, so they
        // look loosely placed while keeping fixed positions.
        p.translate(50, 40 + i * 16);
        p.rotate(-14 + i * 10);
        QPainterPath s;
        s.addRoundedRect(QRectF(-40, -7, 80, 14), 6, 6);
        fill(p, s, shade(c, i * 0.06), 2);
        p.setPen(QPen(shade(c, -0.4), 1.5));
        // The left half of a narrow ellipse at the right end of the stick, which suggests the
        // rolled edge of the bark.
        p.drawArc(QRectF(32, -6, 8, 12), 90 * 16, 180 * 16);
        p.restore();
    }
}

void cloves(QPainter &p, const QColor &c, const QColor &)
{
    const QPointF at[] = {QPointF(30, 30), QPointF(64, 24), QPointF(46, 54), QPointF(76, 58),
                          QPointF(24, 70)};
    // The bound must match the number of points in the list above. The index also gives the turn,
    // from -30 to 70 degrees in steps of 25.
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(at[i]);
        p.rotate(-30 + i * 25);
        p.setPen(QPen(shade(c, -0.2), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, 0), QPointF(0, 26));
        fillEllipse(p, QRectF(-7, -8, 14, 12), c, 1.5);
        p.restore();
    }
}

void mushroom(QPainter &p, const QColor &cap, const QColor &stem)
{
    groundShadow(p, 50, 70);
    // The stem starts at y = 56, above the lower edge of the cap, and is painted first, so the cap
    // hides its top. Its colour is the second one of the ingredient.
    QPainterPath s(QPointF(40, 56));
    s.lineTo(60, 56);
    s.cubicTo(QPointF(62, 74), QPointF(68, 88), QPointF(60, 92));
    s.lineTo(40, 92);
    s.cubicTo(QPointF(32, 88), QPointF(38, 74), QPointF(40, 56));
    s.closeSubpath();
    fill(p, s, stem);
    QPainterPath c(QPointF(8, 58));
    c.cubicTo(QPointF(10, 14), QPointF(90, 14), QPointF(92, 58));
    c.cubicTo(QPointF(70, 64), QPointF(30, 64), QPointF(8, 58));
    fill(p, c, cap);
    highlight(p, QPointF(34, 34), 9, 5);
}

void chanterelles(QPainter &p, const QColor &c, const QColor &)
{
    for (int i = 0; i < 2; ++i) {
        p.save();
        // The first mushroom is moved left at full size, the second right and down at 0.8. As the
        // shift comes before the scaling it is not reduced itself: (20, 30) in the second one ends
        // at (38, 32).
        p.translate(i ? 22 : -16, i ? 8 : 0);
        p.scale(i ? 0.8 : 1.0, i ? 0.8 : 1.0);
        QPainterPath a(QPointF(20, 30));
        a.cubicTo(QPointF(40, 40), QPointF(60, 40), QPointF(80, 30));
        a.cubicTo(QPointF(76, 46), QPointF(60, 52), QPointF(56, 60));
        a.lineTo(QPointF(54, 92));
        a.lineTo(QPointF(46, 92));
        a.lineTo(QPointF(44, 60));
        a.cubicTo(QPointF(40, 52), QPointF(24, 46), QPointF(20, 30));
        fill(p, a, c);
        p.restore();
    }
}

void nuts(QPainter &p, const QColor &c, const QColor &, int kind)
{
    groundShadow(p, 50, 84);
    Dots d(47 + kind);
    const int n = kind == 4 ? 12 : 6;
    for (int i = 0; i < n; ++i) {
        const double w = kind == 4 ? 16 : 26;
        // Twelve small kernels are scattered at random, while the larger nuts stand in two rows of
        // three: x = 22, 50 and 78, y = 44 and 70. The row comes from integer division, so i = 4
        // gives the middle of the second row.
        const QPointF pt = kind == 4 ? QPointF(d.in(18, 82), d.in(44, 86))
                                     : QPointF(22 + (i % 3) * 28, 44 + (i / 3) * 26);
        p.save();
        p.translate(pt);
        p.rotate(d.in(-30, 30));
        QPainterPath a;
        switch (kind) {
        case 1: // almond: a pointed drop
        case 4: // pine nut
            // The drop is described around the origin in parts of w, so one outline serves both
            // kinds. With w = 26 it reaches from y = -14.3 at the point to 11.7 at the round end.
            a.moveTo(0, -w * 0.55);
            a.cubicTo(QPointF(w * 0.5, -w * 0.2), QPointF(w * 0.45, w * 0.4), QPointF(0, w * 0.45));
            a.cubicTo(QPointF(-w * 0.45, w * 0.4), QPointF(-w * 0.5, -w * 0.2),
                      QPointF(0, -w * 0.55));
            break;
        case 2: // peanut: two lobes
            a.addEllipse(QRectF(-w * 0.5, -w * 0.35, w * 0.55, w * 0.6));
            a.addEllipse(QRectF(-w * 0.05, -w * 0.3, w * 0.55, w * 0.6));
            // Merges the two overlapping ellipses into one outline. Without this their edges would
            // cross in the middle, and with the path's default odd-even rule the overlap would be
            // left unfilled.
            a = a.simplified();
            break;
        default: // walnut and hazelnut: round
            a.addEllipse(QRectF(-w / 2, -w * 0.45, w, w * 0.9));
            break;
        }
        fill(p, a, shade(c, d.in(-0.1, 0.1)), 1.6);
        if (kind == 0) { // the walnut's wrinkles
            p.setPen(QPen(shade(c, -0.4), 1.4));
            p.drawLine(QPointF(0, -w * 0.4), QPointF(0, w * 0.4));
            // One arc bulges to the left and the other to the right of the middle line. They are
            // drawn before restore(), so they turn together with the shell.
            p.drawArc(QRectF(-w * 0.35, -w * 0.2, w * 0.3, w * 0.4), 90 * 16, 180 * 16);
            p.drawArc(QRectF(w * 0.05, -w * 0.2, w * 0.3, w * 0.4), -90 * 16, 180 * 16);
        }
        p.restore();
    }
}

void sugarCubes(QPainter &p, const QColor &c, const QColor &)
{
    // Two cubes stand side by side and the third lies on them: its front is 26 high, from y = 26
    // to 52, exactly where the lower ones begin. It is last in the list so that it covers their
    // top faces.
    const QPointF at[] = {QPointF(14, 52), QPointF(46, 52), QPointF(30, 26)};
    for (const QPointF &o : at) {
        // All three faces use the same depth shift of (12, -10). The corner (26, 0) belongs to the
        // top, the front and the side, so the edges meet without gaps.
        const QPointF top[] = {o, o + QPointF(26, 0), o + QPointF(38, -10), o + QPointF(12, -10)};
        p.setPen(outline(QColor(200, 200, 210), 1.6));
        p.setBrush(Qt::white);
        p.drawPolygon(top, 4);
        p.setBrush(c);
        p.drawRect(QRectF(o.x(), o.y(), 26, 26));
        p.setBrush(shade(c, -0.08));
        const QPointF side[] = {o + QPointF(26, 0), o + QPointF(38, -10), o + QPointF(38, 16),
                                o + QPointF(26, 26)};
        p.drawPolygon(side, 4);
    }
}

// --- the table of ingredients ------------------------------------------------------

// clang-format off
enum class Shape {
    // A value stands for a drawer together with its variant, so several values can lead to one
    // function. A new value also needs a case in draw(), or it will draw nothing.
    Apple, Pear, Tomato, Orange, Lemon, Onion, Garlic, Potato, Beet, Radish, Carrot, Cucumber,
    Zucchini, Eggplant, BellPepper, Chili, Cabbage, Florets, PeaPod, Beans, Ginger, Celery, Pumpkin,
    Cherry, Strawberry, Raspberry, Banana, Avocado, Raisins, DriedApricots, Olives, Herbs, Dill,
    Needles, Leaves, Scallions, BayLeaf, Seaweed, Steak, Chop, Mince, Sausage, Bacon, Drumstick,
    WholeBird, Fillet, Fish, Shrimp, OilBottle, WineBottle, Carton, Jar, HoneyJar, Glass, Mug, Bowl,
    BowlLarge, BowlSmooth, Sack, Packet, Butter, Tofu, Chocolate, Cheese, CheeseBalls, CheeseSlab,
    Egg, QuailEgg, Spaghetti, Macaroni, Bread, Tortilla, Shaker, SpiceJar, Cinnamon, Clove,
    Mushroom, Chanterelle, Walnut, Almond, Peanut, Hazelnut, PineNut, SugarCubes
};
// clang-format on

struct Look
{
    Shape shape;
    QColor main;
    // May be an invalid colour. The table by name fills it in, but the one by kind leaves it empty
    // for shapes whose drawers ignore it.
    QColor second;
};

// Turns a shape into a call with the right variant flag. The switch has no default, so a compiler
// that warns about missing enumerators can point out a forgotten shape.
void draw(QPainter &p, const Look &l)
{
    const QColor &a = l.main;
    const QColor &b = l.second;
    // clang-format off
    switch (l.shape) {
    case Shape::Apple: apple(p, a, b); break;
    case Shape::Pear: pear(p, a, b); break;
    case Shape::Tomato: tomato(p, a, b); break;
    case Shape::Orange: citrus(p, a, b, false); break;
    case Shape::Lemon: citrus(p, a, b, true); break;
    case Shape::Onion: onion(p, a, b, false); break;
    case Shape::Garlic: onion(p, a, b, true); break;
    case Shape::Potato: potato(p, a, b); break;
    case Shape::Beet: rootWithLeaves(p, a, b, false); break;
    case Shape::Radish: rootWithLeaves(p, a, b, true); break;
    case Shape::Carrot: carrot(p, a, b); break;
    case Shape::Cucumber: longVeg(p, a, b, true, false); break;
    case Shape::Zucchini: longVeg(p, a, b, false, true); break;
    case Shape::Eggplant: eggplant(p, a, b); break;
    case Shape::BellPepper: bellPepper(p, a, b); break;
    case Shape::Chili: chili(p, a, b); break;
    case Shape::Cabbage: cabbage(p, a, b, false); break;
    case Shape::Florets: cabbage(p, a, b, true); break;
    case Shape::PeaPod: pod(p, a, b, 1); break;
    case Shape::Beans: pod(p, a, b, 3); break;
    case Shape::Ginger: ginger(p, a, b); break;
    case Shape::Celery: stalks(p, a, b); break;
    case Shape::Pumpkin: pumpkin(p, a, b); break;
    case Shape::Cherry: berries(p, a, b, 0); break;
    case Shape::Strawberry: berries(p, a, b, 1); break;
    case Shape::Raspberry: berries(p, a, b, 2); break;
    case Shape::Banana: banana(p, a, b); break;
    case Shape::Avocado: avocado(p, a, b); break;
    case Shape::Raisins: driedFruit(p, a, b, false); break;
    case Shape::DriedApricots: driedFruit(p, a, b, true); break;
    case Shape::Olives: olives(p, a, b); break;
    case Shape::Herbs: herbs(p, a, b, 0); break;
    case Shape::Dill: herbs(p, a, b, 1); break;
    case Shape::Needles: herbs(p, a, b, 2); break;
    case Shape::Leaves: bigLeaves(p, a, b); break;
    case Shape::Scallions: scallions(p, a, b); break;
    case Shape::BayLeaf: bayLeaves(p, a, b); break;
    case Shape::Seaweed: seaweed(p, a, b); break;
    case Shape::Steak: steak(p, a, b, 0); break;
    case Shape::Chop: steak(p, a, b, 1); break;
    case Shape::Mince: mince(p, a, b); break;
    case Shape::Sausage: sausage(p, a, b); break;
    case Shape::Bacon: bacon(p, a, b); break;
    case Shape::Drumstick: drumstick(p, a, b); break;
    case Shape::WholeBird: wholeBird(p, a, b); break;
    case Shape::Fillet: fillet(p, a, b); break;
    case Shape::Fish: fish(p, a, b); break;
    case Shape::Shrimp: shrimp(p, a, b); break;
    case Shape::OilBottle: bottle(p, a, b, 0); break;
    case Shape::WineBottle: bottle(p, a, b, 1); break;
    case Shape::Carton: carton(p, a, b); break;
    case Shape::Jar: jar(p, a, b, false); break;
    case Shape::HoneyJar: jar(p, a, b, true); break;
    case Shape::Glass: glass(p, a, b, false); break;
    case Shape::Mug: glass(p, a, b, true); break;
    case Shape::Bowl: bowl(p, a, b, 0); break;
    case Shape::BowlLarge: bowl(p, a, b, 1); break;
    case Shape::BowlSmooth: bowl(p, a, b, 2); break;
    case Shape::Sack: sack(p, a, b); break;
    case Shape::Packet: packet(p, a, b); break;
    case Shape::Butter: block(p, a, b, 0); break;
    case Shape::Tofu: block(p, a, b, 1); break;
    case Shape::Chocolate: block(p, a, b, 2); break;
    case Shape::Cheese: cheese(p, a, b, 0); break;
    case Shape::CheeseBalls: cheese(p, a, b, 1); break;
    case Shape::CheeseSlab: cheese(p, a, b, 2); break;
    case Shape::Egg: eggs(p, a, b, false); break;
    case Shape::QuailEgg: eggs(p, a, b, true); break;
    case Shape::Spaghetti: pasta(p, a, b, 0); break;
    case Shape::Macaroni: pasta(p, a, b, 1); break;
    case Shape::Bread: bread(p, a, b, 0); break;
    case Shape::Tortilla: bread(p, a, b, 1); break;
    case Shape::Shaker: shaker(p, a, b); break;
    case Shape::SpiceJar: spiceJar(p, a, b); break;
    case Shape::Cinnamon: sticks(p, a, b); break;
    case Shape::Clove: cloves(p, a, b); break;
    case Shape::Mushroom: mushroom(p, a, b); break;
    case Shape::Chanterelle: chanterelles(p, a, b); break;
    case Shape::Walnut: nuts(p, a, b, 0); break;
    case Shape::Almond: nuts(p, a, b, 1); break;
    case Shape::Peanut: nuts(p, a, b, 2); break;
    case Shape::Hazelnut: nuts(p, a, b, 3); break;
    case Shape::PineNut: nuts(p, a, b, 4); break;
    case Shape::SugarCubes: sugarCubes(p, a, b); break;
    }
    // clang-format on
}

// Takes the colour as 0xRRGGBB: 0xe0a040 gives 224, 160 and 64. Bits above the lowest 24 are
// ignored, and the result is opaque.
QColor rgb(int hex)
{
    return QColor((hex >> 16) & 0xff, (hex >> 8) & 0xff, hex & 0xff);
}

// Ingredients by name. A name not listed here is drawn by its kind.
const QHash<QString, Look> &lookByName()
{
    // The table is built on the first call and kept until the program ends, so references to it
    // stay valid. C++ guarantees that this initialisation runs once, even with several threads.
    static const QHash<QString, Look> table = [] {
        const QColor bowlBlue = rgb(0x6d8fc4);
        const QColor wood = rgb(0xb07a48);
        const QColor lid = rgb(0xc84a3a);
        struct Row
        {
            // Names are kept as UTF-8 bytes here and are converted when the table is filled.
            const char *name;
            Shape shape;
            int a;
            // The second colour, where 0 means none given. Pure black can therefore not be asked
            // for; the dark lids use 0x3a3a3a.
            int b;
        };
        const Row rows[] = {
            // vegetables
            {"Баклажаны", Shape::Eggplant, 0x5b2d6e, 0},
            {"Брокколи", Shape::Florets, 0x3f8f3a, 0},
            {"Горошек зелёный консервированный", Shape::Bowl, 0x8cc04a, 0xd9dde4},
            {"Имбирь (корень)", Shape::Ginger, 0xd9b072, 0},
            {"Кабачки", Shape::Zucchini, 0x8fbf55, 0},
            {"Капуста белокочанная", Shape::Cabbage, 0xc6e29a, 0},
            {"Капуста цветная", Shape::Florets, 0xf3eed8, 0},
            {"Картофель", Shape::Potato, 0xd6ab6a, 0},
            {"Лук репчатый", Shape::Onion, 0xe0a040, 0},
            {"Морковь", Shape::Carrot, 0xf08a24, 0},
            {"Огурцы", Shape::Cucumber, 0x3f9a3a, 0},
            {"Огурцы солёные", Shape::Cucumber, 0x6b8a3a, 0},
            {"Перец болгарский", Shape::BellPepper, 0xe03a2a, 0},
            {"Перец чили", Shape::Chili, 0xd8241c, 0},
            {"Помидоры", Shape::Tomato, 0xe8402e, 0},
            {"Редис", Shape::Radish, 0xd8304e, 0},
            {"Свёкла", Shape::Beet, 0x8a1f4a, 0},
            {"Сельдерей (стебли)", Shape::Celery, 0xa8d070, 0},
            {"Тыква", Shape::Pumpkin, 0xf0902a, 0},
            {"Фасоль стручковая", Shape::Beans, 0x5fae44, 0},
            {"Чеснок", Shape::Garlic, 0xf4eee4, 0},
            // fruit and berries
            {"Авокадо", Shape::Avocado, 0x4a7a30, 0},
            {"Апельсин", Shape::Orange, 0xf79a1e, 0},
            {"Бананы", Shape::Banana, 0xf6d04a, 0},
            {"Вишня", Shape::Cherry, 0xa8142a, 0},
            {"Груши", Shape::Pear, 0xc8d050, 0},
            {"Изюм", Shape::Raisins, 0x5a3040, 0},
            {"Клубника", Shape::Strawberry, 0xe3262e, 0},
            {"Курага", Shape::DriedApricots, 0xf0a030, 0},
            {"Лайм", Shape::Lemon, 0x7ab83a, 0},
            {"Лимон", Shape::Lemon, 0xf6dc3a, 0},
            {"Малина", Shape::Raspberry, 0xd8305a, 0},
            {"Яблоки", Shape::Apple, 0xd8402e, 0},
            // herbs
            {"Базилик", Shape::Herbs, 0x3f9a3a, 0},
            {"Кинза", Shape::Herbs, 0x56a844, 0},
            {"Лук зелёный", Shape::Scallions, 0x4aa040, 0},
            {"Мята", Shape::Herbs, 0x5cb85a, 0},
            {"Петрушка", Shape::Herbs, 0x2f8a30, 0},
            {"Розмарин", Shape::Needles, 0x4a7a50, 0},
            {"Салат листовой", Shape::Leaves, 0x8cc84a, 0},
            {"Тимьян", Shape::Needles, 0x6a8a4a, 0},
            {"Укроп", Shape::Dill, 0x4a9a3a, 0},
            {"Шпинат", Shape::Leaves, 0x2f7a34, 0},
            {"Щавель", Shape::Leaves, 0x5a9a30, 0},
            // mushrooms
            {"Белые грибы", Shape::Mushroom, 0x8a5a30, 0xf2e8d4},
            {"Вёшенки", Shape::Mushroom, 0x9a9aa4, 0xeae6e0},
            {"Лисички", Shape::Chanterelle, 0xf0a828, 0},
            {"Шампиньоны", Shape::Mushroom, 0xf2ede4, 0xe8e0d0},
            // meat and poultry
            {"Баранина", Shape::Chop, 0xb0403a, 0xf4ead8},
            {"Бекон", Shape::Bacon, 0xc8504a, 0xf6e4dc},
            {"Говядина", Shape::Steak, 0xb0302a, 0xf4e6d8},
            {"Колбаса докторская", Shape::Sausage, 0xf0a8a0, 0},
            {"Свинина нежирная", Shape::Steak, 0xe08a80, 0xf8ece4},
            {"Фарш говяжий", Shape::Mince, 0xb8403a, 0},
            {"Фарш свиной", Shape::Mince, 0xe09088, 0},
            {"Куриное филе", Shape::Fillet, 0xf4c4b4, 0xf8e0d8},
            {"Куриные бёдра без кости", Shape::Drumstick, 0xf0b8a0, 0},
            {"Курица (тушка)", Shape::WholeBird, 0xf4d2b4, 0},
            // fish
            {"Креветки очищенные", Shape::Shrimp, 0xf4906a, 0},
            {"Минтай", Shape::Fish, 0x8c98a8, 0xf0f2f4},
            {"Сельдь солёная (филе)", Shape::Fillet, 0xb8b4b0, 0x8a8480},
            {"Треска", Shape::Fish, 0x9a8e70, 0xf4f0e4},
            {"Филе лосося", Shape::Fillet, 0xf48a5a, 0xfcd8c4},
            // dairy
            {"Брынза", Shape::CheeseSlab, 0xf8f6ee, 0},
            {"Йогурт натуральный", Shape::Jar, 0xfaf8f2, 0x5a9ad0},
            {"Кефир 2,5%", Shape::Carton, 0xffffff, 0x3a9a5a},
            {"Молоко 3,2%", Shape::Carton, 0xffffff, 0x3a7ac8},
            {"Молоко сгущённое с сахаром", Shape::Jar, 0xf2e6c8, 0x4a7ac0},
            {"Моцарелла", Shape::CheeseBalls, 0xfaf8f0, 0},
            {"Пармезан", Shape::Cheese, 0xf0d890, 0},
            {"Сливки 20%", Shape::Carton, 0xffffff, 0xd0a040},
            {"Сливки 35%", Shape::Carton, 0xffffff, 0xc07a30},
            {"Сметана 20%", Shape::Jar, 0xfbf8ee, 0x3a7ac8},
            {"Сулугуни", Shape::CheeseBalls, 0xf6ecd0, 0},
            {"Сыр твёрдый", Shape::Cheese, 0xf6cc4a, 0},
            {"Творог 9%", Shape::BowlLarge, 0xfaf6ec, 0x6d8fc4},
            {"Фета", Shape::CheeseSlab, 0xfbfaf4, 0},
            {"Масло сливочное 82,5%", Shape::Butter, 0xf8e07a, 0xe8ecf4},
            // eggs
            {"Яйцо куриное", Shape::Egg, 0xf0d8b8, 0},
            {"Яйцо перепелиное", Shape::QuailEgg, 0xeee4d0, 0},
            // grains and pulses
            {"Булгур", Shape::Bowl, 0xd8b070, 0},
            {"Горох колотый", Shape::Bowl, 0xe8c84a, 0},
            {"Гречка", Shape::Bowl, 0x9a6a40, 0},
            {"Манная крупа", Shape::BowlSmooth, 0xf6eed8, 0},
            {"Нут", Shape::BowlLarge, 0xe4c48c, 0},
            {"Овсяные хлопья", Shape::BowlLarge, 0xe6d4a8, 0},
            {"Перловая крупа", Shape::Bowl, 0xe4d8b8, 0},
            {"Пшено", Shape::Bowl, 0xf0cc50, 0},
            {"Рис", Shape::Bowl, 0xf8f6ee, 0},
            {"Фасоль красная", Shape::BowlLarge, 0x9a2a2a, 0},
            {"Чечевица", Shape::Bowl, 0xd8703a, 0},
            // flour, bread, pasta
            {"Дрожжи сухие", Shape::Packet, 0xe8c060, 0xc84a3a},
            {"Макароны", Shape::Macaroni, 0xf0cc70, 0},
            {"Мука пшеничная", Shape::Sack, 0xf2ead8, 0x3a7ac8},
            {"Спагетти", Shape::Spaghetti, 0xecc864, 0},
            {"Сухари панировочные", Shape::Bowl, 0xd8a050, 0},
            {"Тортильи пшеничные", Shape::Tortilla, 0xf0dca8, 0},
            {"Хлеб пшеничный (батон)", Shape::Bread, 0xd89a50, 0},
            // oils
            {"Масло кунжутное", Shape::OilBottle, 0xb0702a, 0x6a3a20},
            {"Масло оливковое", Shape::OilBottle, 0xb8b43a, 0x3a5a2a},
            {"Масло подсолнечное", Shape::OilBottle, 0xf0c030, 0xd07020},
            // grocery
            {"Водоросли вакаме", Shape::Seaweed, 0x2f5a3a, 0},
            {"Желатин", Shape::Packet, 0xf0e6c8, 0x5a9ad0},
            {"Маслины", Shape::Olives, 0x2a2430, 0},
            {"Мисо-паста", Shape::Jar, 0xc8904a, 0x3a3a3a},
            {"Мёд", Shape::HoneyJar, 0xf0a820, 0xc8903a},
            {"Сахар", Shape::SugarCubes, 0xf4f4f6, 0},
            {"Сода пищевая", Shape::Packet, 0xf8f8f8, 0x3a9ad0},
            {"Соль", Shape::Shaker, 0xf8f8f8, 0x8a9aa8},
            {"Тофу", Shape::Tofu, 0xf6f0e0, 0},
            {"Уксус яблочный", Shape::OilBottle, 0xe8b860, 0xa03a2a},
            {"Шоколад тёмный", Shape::Chocolate, 0x5a3020, 0xc8382e},
            // sauces
            {"Майонез 67%", Shape::Jar, 0xfaf4dc, 0x3a7ac8},
            {"Соевый соус", Shape::OilBottle, 0x4a2418, 0xc83a2a},
            {"Томатная паста", Shape::Jar, 0xc8301e, 0x3a8a3a},
            // spices
            {"Гвоздика", Shape::Clove, 0x6a3a20, 0},
            {"Зира", Shape::SpiceJar, 0xa8804a, 0x3a3a3a},
            {"Имбирь молотый", Shape::SpiceJar, 0xe0c070, 0x3a3a3a},
            {"Кориандр молотый", Shape::SpiceJar, 0xc0a070, 0x3a3a3a},
            {"Корица молотая", Shape::Cinnamon, 0xa8602a, 0},
            {"Лавровый лист", Shape::BayLeaf, 0x8a9a4a, 0},
            {"Мускатный орех", Shape::Hazelnut, 0x8a5a3a, 0},
            {"Орегано сушёный", Shape::SpiceJar, 0x6a7a3a, 0x3a3a3a},
            {"Паприка молотая", Shape::SpiceJar, 0xd0402a, 0x3a3a3a},
            {"Перец кайенский", Shape::SpiceJar, 0xb82a1a, 0x3a3a3a},
            {"Перец чёрный молотый", Shape::Shaker, 0x3a3430, 0x3a3a3a},
            // drinks
            {"Вино белое сухое", Shape::WineBottle, 0xe8d880, 0x8a2a2a},
            {"Вино красное сухое", Shape::WineBottle, 0x8a1a2a, 0x8a2a2a},
            {"Вода", Shape::Glass, 0xcfe8f6, 0},
            {"Квас хлебный", Shape::Mug, 0x8a4a1a, 0},
            {"Сок апельсиновый", Shape::Glass, 0xf7a020, 0},
            // nuts and kernels
            {"Арахис", Shape::Peanut, 0xd8b07a, 0},
            {"Грецкие орехи", Shape::Walnut, 0xc8985a, 0},
            {"Кедровые орехи", Shape::PineNut, 0xeedcb0, 0},
            {"Кунжут", Shape::BowlSmooth, 0xf0e4c0, 0},
            {"Миндаль", Shape::Almond, 0xb07040, 0},
            {"Фундук", Shape::Hazelnut, 0xa8703a, 0},
        };
        QHash<QString, Look> t;
        for (const Row &r : rows) {
            QColor second = r.b ? rgb(r.b) : QColor();
            // The colour is invalid just when the row gave 0, as rgb() itself returns valid
            // colours. A row that names its own second colour is left alone, like the one with
            // BowlLarge and 0x6d8fc4.
            if (!second.isValid()) {
                // the usual second colour of a shape
                switch (r.shape) {
                case Shape::Bowl:
                case Shape::BowlSmooth:
                    second = bowlBlue;
                    break;
                case Shape::BowlLarge:
                    second = wood;
                    break;
                // The rows that get here without a second colour belong to shapes whose drawers do
                // not show it, so the value has no effect on their pictures.
                default:
                    second = lid;
                    break;
                }
            }
            // The name is the key and must match exactly, including case, commas and percentages.
            // If a name stood in the list twice, the later row would replace the earlier one.
            t.insert(QString::fromUtf8(r.name), Look{r.shape, rgb(r.a), second});
        }
        return t;
    }();
    return table;
}

// An ingredient of a kind only: a picture that says what kind it is.
const QHash<QString, Look> &lookByKind()
{
    // There is no step here that fills in a missing second colour. A row for a shape that uses it,
    // such as Steak, Fish or Jar, has to give it, while those with an empty QColor() belong to
    // drawers that take just the main colour.
    static const QHash<QString, Look> table = {
        {QStringLiteral("Овощи"), {Shape::Tomato, rgb(0xe8402e), QColor()}},
        {QStringLiteral("Фрукты и ягоды"), {Shape::Apple, rgb(0x8cc040), QColor()}},
        {QStringLiteral("Мясо"), {Shape::Steak, rgb(0xb0302a), rgb(0xf4e6d8)}},
        {QStringLiteral("Птица"), {Shape::Drumstick, rgb(0xf0b8a0), QColor()}},
        {QStringLiteral("Рыба и морепродукты"), {Shape::Fish, rgb(0x8c98a8), rgb(0xf0f2f4)}},
        {QStringLiteral("Молочные продукты"), {Shape::Carton, Qt::white, rgb(0x3a7ac8)}},
        {QStringLiteral("Яйца"), {Shape::Egg, rgb(0xf0d8b8), QColor()}},
        {QStringLiteral("Крупы и бобовые"), {Shape::Bowl, rgb(0xe4d8b8), rgb(0x6d8fc4)}},
        {QStringLiteral("Мука, хлеб и макароны"), {Shape::Bread, rgb(0xd89a50), QColor()}},
        {QStringLiteral("Специи и пряности"), {Shape::SpiceJar, rgb(0xb08050), rgb(0x3a3a3a)}},
        {QStringLiteral("Масла и жиры"), {Shape::OilBottle, rgb(0xf0c030), rgb(0xd07020)}},
        {QStringLiteral("Бакалея"), {Shape::Packet, rgb(0xe8d8b0), rgb(0xc84a3a)}},
        {QStringLiteral("Соусы и приправы"), {Shape::Jar, rgb(0xc8301e), rgb(0x3a8a3a)}},
        {QStringLiteral("Напитки"), {Shape::Glass, rgb(0xcfe8f6), QColor()}},
        {QStringLiteral("Грибы"), {Shape::Mushroom, rgb(0x8a5a30), rgb(0xf2e8d4)}},
        {QStringLiteral("Зелень"), {Shape::Herbs, rgb(0x3f9a3a), QColor()}},
        {QStringLiteral("Орехи и семена"), {Shape::Hazelnut, rgb(0xa8703a), QColor()}},
    };
    return table;
}

} // namespace

// Looks up by name alone, with no fallback to a kind. For an unknown name it returns without
// touching the painter, so the caller gets no sign that nothing was drawn.
void drawIngredient(QPainter &p, const QRectF &box, const QString &name)
{
    auto it = lookByName().constFind(name);
    // Both calls return the same static table, so comparing their iterators is valid.
    if (it == lookByName().constEnd())
        return;
    const Look look = *it;
    Drawing::inBox(p, box, [&] { draw(p, look); });
}

// The more exact picture wins: the kind is looked at only when the name is not in the table. If
// neither is known the result is a null image, which the caller can test with isNull().
QImage ingredient(const QString &name, const QString &kind)
{
    auto it = lookByName().constFind(name);
    // The shape has no value yet at this point. Both branches below either assign the whole look
    // or return, and this must remain so before it is drawn.
    Look look;
    if (it != lookByName().constEnd()) {
        look = *it;
    } else {
        auto k = lookByKind().constFind(kind);
        if (k == lookByKind().constEnd())
            return {};
        look = *k;
    }
    return supersampled(QSize(64, 64), [&](QPainter &p) {
        // The box leaves a margin of 2 on all sides of the 64 x 64 picture, room for strokes that
        // go slightly over the edge of the drawing area, such as the tail of the beet.
        Drawing::inBox(p, QRectF(2, 2, 60, 60), [&] { draw(p, look); });
    });
}

} // namespace DemoPictures

} // namespace Kovri
