// The pictures under the category panel: small flat still lifes and scenes
// on the program's subjects, 200 pixels wide. houseplant, aquarium with
// aquarium2 under it, and holiday are the pictures of their pages; the
// recipes page shows any of them.

#include "drawing.h"
#include "pictures.h"

#include <QPainter>

#include <cmath>

namespace Kovri {

namespace DemoPictures {

namespace {

using Drawing::leafPath;
using Drawing::polygonPath;
using Drawing::shade;

// The painting lambdas use literal coordinates for a 200 x 240 canvas. Changing this size alone
// would crop them or leave an empty margin, not rescale them. fishSchool has its own, lower size.
const QSize panelSize(200, 240);

// Draws nothing itself: it sets a fill and a border derived from the same colour for the shapes
// that follow. Both stay on the painter until something else replaces them.
void outlined(QPainter &p, const QColor &c, double w = 1.6)
{
    p.setPen(QPen(shade(c, -0.45), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
}

// A wall of pale tiles above a wooden table top at `tableY`.
void kitchenBackground(QPainter &p, const QColor &wall, double tableY)
{
    // Together with the wood below, this covers the whole canvas, so a scene must call it before
    // anything else. `tableY` has to lie between 0 and 240.
    p.fillRect(QRectF(0, 0, 200, tableY), wall);
    p.setPen(QPen(shade(wall, -0.07), 1));
    // Tiles are 25 pixels square. The upper limit is included here, so the right edge of the
    // canvas gets a line as well.
    for (int x = 0; x <= 200; x += 25)
        p.drawLine(QPointF(x, 0), QPointF(x, tableY));
    for (int y = 0; y < tableY; y += 25)
        p.drawLine(QPointF(0, y), QPointF(200, y));
    // The gradient begins at the table's edge, so the wood runs through its full range of tones
    // however high the table stands.
    QLinearGradient wood(0, tableY, 0, 240);
    wood.setColorAt(0, QColor(196, 140, 90));
    wood.setColorAt(1, QColor(150, 98, 58));
    p.fillRect(QRectF(0, tableY, 200, 240 - tableY), wood);
    p.fillRect(QRectF(0, tableY, 200, 4), QColor(214, 164, 112));
    p.setPen(QPen(QColor(130, 84, 48, 90), 1));
    // The grain lines start 14 apart on the left and 15 apart on the right, so their slant lessens
    // downwards. With tableY = 150 the first falls from 160 on the right to 164 on the left, the
    // last only from 205 to 206.
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(0, tableY + 14 + i * 14), QPointF(200, tableY + 10 + i * 15));
}

// The colour is translucent, so the surface must already be painted and the object comes
// afterwards, on top. It leaves the painter without a pen; whoever needs an outline next has to
// set one.
void softShadow(QPainter &p, const QPointF &c, double rx, double ry = 5)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 30, 10, 50));
    p.drawEllipse(c, rx, ry);
}

// The point (x, y) is the foot of the wisp and `h` its rise. The control points lie 10 to the left
// and then 10 to the right, which bends the line into an S. The white pen and empty brush remain
// set afterwards.
void steam(QPainter &p, double x, double y, double h)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 200), 4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath s(QPointF(x, y));
    s.cubicTo(QPointF(x - 10, y - h * 0.3), QPointF(x + 10, y - h * 0.6), QPointF(x, y - h));
    p.drawPath(s);
}

// Painted strictly from back to front: wall and shelf, steam, pot, spoon, then the vegetables.
// Moving a block changes what covers what.
QImage cookingPot()
{
    // The factor 2 at the end replaces the default 4, so the scene is painted at 400 x 480 before
    // it is shrunk.
    return supersampled(
        panelSize,
        [](QPainter &p) {
            kitchenBackground(p, QColor(236, 242, 236), 168);
            // a shelf with jars
            p.fillRect(QRectF(14, 60, 172, 6), QColor(170, 120, 76));
            // The boxes of the jars end at y = 60, the top of the shelf: 22 + 38 here and 20 + 40
            // for the oil. The names are lookup keys; one that drawIngredient does not know would
            // leave an empty place.
            drawIngredient(p, QRectF(22, 22, 38, 38), QStringLiteral("Мёд"));
            drawIngredient(p, QRectF(64, 22, 38, 38), QStringLiteral("Паприка молотая"));
            drawIngredient(p, QRectF(104, 22, 38, 38), QStringLiteral("Зира"));
            drawIngredient(p, QRectF(144, 20, 40, 40), QStringLiteral("Масло оливковое"));
            // the pot
            softShadow(p, QPointF(92, 176), 64, 7);
            // The wisps start just above the pot's rim at y = 102. The middle one climbs to 48 and
            // so passes in front of the shelf, which is why they follow it.
            steam(p, 74, 96, 36);
            steam(p, 100, 92, 44);
            steam(p, 124, 98, 32);
            p.setPen(QPen(QColor(110, 26, 20), 7, Qt::SolidLine, Qt::RoundCap));
            // The handles reach 2 pixels into the body, which spans x = 40 to 148. The body is
            // painted over them and hides the inner round ends.
            p.drawLine(QPointF(30, 124), QPointF(42, 124));
            p.drawLine(QPointF(146, 124), QPointF(158, 124));
            QLinearGradient body(0, 104, 0, 176);
            body.setColorAt(0, QColor(228, 72, 54));
            body.setColorAt(1, QColor(168, 34, 26));
            p.setPen(QPen(QColor(120, 30, 24), 2));
            p.setBrush(body);
            p.drawRoundedRect(QRectF(40, 108, 108, 68), 12, 12);
            p.setBrush(QColor(248, 246, 240));
            // The rim is 4 pixels wider than the body on either side and overlaps its top by 4,
            // covering the rounded upper corners.
            p.drawRoundedRect(QRectF(36, 102, 116, 10), 4, 4);
            p.setPen(QPen(QColor(255, 255, 255, 120), 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(52, 122), QPointF(52, 164));
            // the wooden spoon standing in it
            p.setPen(QPen(QColor(150, 100, 56), 6, Qt::SolidLine, Qt::RoundCap));
            // The handle starts inside the rim's height (102 to 112) and is drawn after it, so the
            // spoon seems to come out of the pot. The ellipse that follows covers its upper end.
            p.drawLine(QPointF(128, 104), QPointF(150, 70));
            p.setBrush(QColor(176, 122, 72));
            p.setPen(QPen(QColor(130, 84, 48), 1.5));
            p.drawEllipse(QPointF(153, 64), 7, 10);
            // vegetables in front
            drawIngredient(p, QRectF(8, 170, 46, 46), QStringLiteral("Помидоры"));
            // These boxes begin below the table's edge at 168 and partly overlap the foot of the
            // pot, so they have to be painted after it.
            drawIngredient(p, QRectF(46, 182, 40, 40), QStringLiteral("Чеснок"));
            drawIngredient(p, QRectF(104, 176, 56, 56), QStringLiteral("Морковь"));
            drawIngredient(p, QRectF(150, 172, 44, 44), QStringLiteral("Лук репчатый"));
        },
        2);
}

QImage breakfast()
{
    return supersampled(
        panelSize,
        [](QPainter &p) {
            kitchenBackground(p, QColor(250, 242, 224), 150);
            // a checked cloth on the table
            p.save();
            p.setClipRect(QRectF(0, 150, 200, 90));
            // Integer division makes the chequer pattern. At x = 0, y = 150 the sum gives 150 / 16
            // = 9, which is odd, so the square is red; one step right gives 166 / 16 = 10 and the
            // square is skipped. Each further step in x or y flips the parity.
            for (int x = 0; x < 200; x += 16)
                for (int y = 150; y < 240; y += 16)
                    if (((x + y) / 16) % 2)
                        p.fillRect(QRectF(x, y, 16, 16), QColor(214, 70, 60, 150));
            // Lifts the clip to the table; without this the ears and the upper part of the jug
            // would not appear.
            p.restore();
            // wheat ears in a jug
            p.setPen(QPen(QColor(200, 160, 70), 2.2, Qt::SolidLine, Qt::RoundCap));
            for (int i = 0; i < 5; ++i) {
                const QPointF base(150, 110);
                // Fans the ears out: x runs from 118 to 174 in steps of 14, and y is 42, 34, 26,
                // 34, 42, so the middle ear stands highest. The common foot at (150, 110) lies
                // below the jug's mouth and is hidden when the jug is painted.
                const QPointF top(118 + i * 14, 26 + std::abs(i - 2) * 8);
                p.drawLine(base, top);
                for (int k = 0; k < 5; ++k) {
                    // Places five pairs of grains from 4% to 28% of the way down from the tip,
                    // leaving the rest of the stalk bare.
                    const QPointF at = top + (base - top) * (0.04 + k * 0.06);
                    // The grains are described on a grid of about 100 units, not in canvas pixels,
                    // which explains a pen width of 6 inside a box only 10 pixels wide.
                    Drawing::inBox(p, QRectF(at.x() - 5, at.y() - 5, 10, 10), [&] {
                        p.setBrush(QColor(226, 186, 90));
                        p.setPen(QPen(QColor(170, 130, 50), 6));
                        p.drawPath(leafPath(QPointF(50, 100), QPointF(20, 10), 24));
                        p.drawPath(leafPath(QPointF(50, 100), QPointF(80, 10), 24));
                    });
                }
            }
            softShadow(p, QPointF(150, 156), 26);
            // The last curve returns to the starting point, so the outline is complete without
            // closing the path. The mouth is at y = 104 and the base at 156, where the shadow
            // lies.
            QPainterPath jug(QPointF(130, 104));
            jug.lineTo(170, 104);
            jug.cubicTo(QPointF(178, 124), QPointF(176, 146), QPointF(168, 156));
            jug.lineTo(132, 156);
            jug.cubicTo(QPointF(124, 146), QPointF(122, 124), QPointF(130, 104));
            // Needed after softShadow, which left the painter with no pen and a translucent brush.
            outlined(p, QColor(90, 130, 190));
            p.drawPath(jug);
            p.setPen(QPen(Qt::white, 3));
            p.drawLine(QPointF(134, 126), QPointF(166, 126));
            // bread, milk and eggs
            drawIngredient(p, QRectF(6, 104, 64, 64), QStringLiteral("Молоко 3,2%"));
            // This box reaches down to y = 260, 20 pixels below the canvas; anything the drawing
            // puts there is cut off. The bread comes after the milk and before the butter, whose
            // boxes overlap it.
            drawIngredient(p, QRectF(20, 150, 110, 110), QStringLiteral("Хлеб пшеничный (батон)"));
            drawIngredient(p, QRectF(126, 168, 60, 60), QStringLiteral("Яйцо куриное"));
            drawIngredient(p, QRectF(70, 128, 50, 50), QStringLiteral("Масло сливочное 82,5%"));
        },
        2);
}

QImage fruitBowl()
{
    return supersampled(
        panelSize,
        [](QPainter &p) {
            // a window with a blue sky behind the table
            p.fillRect(QRectF(0, 0, 200, 160), QColor(244, 236, 226));
            QLinearGradient sky(0, 16, 0, 130);
            sky.setColorAt(0, QColor(150, 200, 240));
            sky.setColorAt(1, QColor(214, 236, 250));
            // One wide white pen serves for both the window frame and the bar in the middle, so
            // the two match in thickness.
            p.setPen(QPen(QColor(250, 250, 250), 6));
            p.setBrush(sky);
            p.drawRect(QRectF(30, 16, 140, 116));
            p.drawLine(QPointF(100, 16), QPointF(100, 132));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 220));
            p.drawEllipse(QPointF(62, 50), 16, 7);
            p.drawEllipse(QPointF(74, 46), 12, 8);
            p.drawEllipse(QPointF(140, 70), 14, 6);
            QLinearGradient table(0, 160, 0, 240);
            table.setColorAt(0, QColor(226, 210, 186));
            table.setColorAt(1, QColor(200, 180, 150));
            p.fillRect(QRectF(0, 160, 200, 80), table);
            softShadow(p, QPointF(100, 206), 70, 8);
            // fruit first, the bowl's front over them
            drawIngredient(p, QRectF(58, 92, 64, 64), QStringLiteral("Бананы"));
            // The boxes of the apples, pears and orange end below the bowl's edge at y = 160. The
            // bowl is painted later and covers those parts, so the fruit appears to lie in it.
            drawIngredient(p, QRectF(28, 118, 58, 58), QStringLiteral("Яблоки"));
            drawIngredient(p, QRectF(110, 104, 58, 58), QStringLiteral("Груши"));
            drawIngredient(p, QRectF(74, 120, 54, 54), QStringLiteral("Апельсин"));
            // The shape is symmetrical about x = 100. The control points on both sides of the
            // lowest point are level with it at y = 206, so the two curves meet there without a
            // corner.
            QPainterPath bowl(QPointF(20, 160));
            bowl.lineTo(180, 160);
            bowl.cubicTo(QPointF(176, 194), QPointF(140, 206), QPointF(100, 206));
            bowl.cubicTo(QPointF(60, 206), QPointF(24, 194), QPointF(20, 160));
            QLinearGradient g(0, 160, 0, 206);
            g.setColorAt(0, QColor(96, 150, 196));
            g.setColorAt(1, QColor(54, 96, 150));
            p.setPen(QPen(QColor(40, 70, 110), 1.6));
            p.setBrush(g);
            p.drawPath(bowl);
            p.setPen(QPen(QColor(255, 255, 255, 170), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(40, 172), QPointF(92, 172));
            // Painted after the bowl because these berries lie on the table in front of it.
            drawIngredient(p, QRectF(150, 186, 42, 42), QStringLiteral("Вишня"));
            drawIngredient(p, QRectF(8, 190, 40, 40), QStringLiteral("Клубника"));
        },
        2);
}

QImage teaTable()
{
    return supersampled(
        panelSize,
        [](QPainter &p) {
            kitchenBackground(p, QColor(232, 238, 248), 158);
            // the teapot
            softShadow(p, QPointF(78, 160), 54, 6);
            p.setPen(QPen(QColor(40, 80, 140), 6, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock.
            // Starting at -90 and sweeping 180 degrees gives the right half of the ellipse, open
            // towards the pot.
            p.drawArc(QRectF(106, 86, 40, 50), -90 * 16, 180 * 16);
            // The spout stays open between its last point (44, 108) and its first (40, 120), so no
            // line is drawn there. Both points lie inside the pot's ellipse, which is painted
            // later and hides the joint.
            QPainterPath spout(QPointF(40, 120));
            spout.cubicTo(QPointF(24, 118), QPointF(16, 96), QPointF(8, 90));
            spout.lineTo(QPointF(16, 88));
            spout.cubicTo(QPointF(28, 100), QPointF(34, 104), QPointF(44, 108));
            outlined(p, QColor(70, 120, 190));
            p.drawPath(spout);
            // The centre of the gradient lies above and to the left of the pot's own centre at
            // (78, 122), which puts the highlight there and makes the pot look round.
            QRadialGradient pot(QPointF(64, 110), 60);
            pot.setColorAt(0, QColor(140, 184, 236));
            pot.setColorAt(1, QColor(50, 100, 170));
            p.setPen(QPen(QColor(30, 60, 110), 1.6));
            p.setBrush(pot);
            p.drawEllipse(QRectF(30, 84, 96, 76));
            p.setBrush(QColor(60, 110, 180));
            // The lid overlaps the top of the pot, and the knob overlaps the lid, so the three
            // ellipses must be drawn in this order.
            p.drawEllipse(QRectF(52, 76, 52, 14));
            p.setBrush(QColor(240, 200, 80));
            p.drawEllipse(QRectF(71, 66, 14, 12));
            // white flowers on the pot
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 230));
            // Five petals, 72 degrees apart, sit at a distance of 8 from the middle of the pot.
            // The yellow disc is drawn afterwards to cover the point where they meet.
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * M_PI / 5;
                p.drawEllipse(QPointF(78 + 8 * std::cos(a), 122 + 8 * std::sin(a)), 5, 5);
            }
            p.setBrush(QColor(240, 200, 80));
            p.drawEllipse(QPointF(78, 122), 4, 4);
            // a cup on its saucer
            softShadow(p, QPointF(150, 206), 40, 6);
            p.setPen(QPen(QColor(150, 150, 160), 1.4));
            p.setBrush(QColor(250, 250, 252));
            p.drawEllipse(QRectF(108, 192, 84, 18));
            p.setPen(QPen(QColor(150, 150, 160), 5));
            p.setBrush(Qt::NoBrush);
            // The handle is a complete ring. The cup is painted over its left part, so just the
            // outer loop remains visible.
            p.drawEllipse(QRectF(168, 170, 20, 20));
            QPainterPath cup(QPointF(122, 166));
            cup.lineTo(178, 166);
            cup.cubicTo(QPointF(178, 190), QPointF(166, 200), QPointF(150, 200));
            cup.cubicTo(QPointF(134, 200), QPointF(122, 190), QPointF(122, 166));
            p.setPen(QPen(QColor(150, 150, 160), 1.4));
            p.setBrush(QColor(252, 252, 254));
            p.drawPath(cup);
            p.setBrush(QColor(176, 92, 30));
            // The ellipse is centred on y = 166, the straight upper edge of the cup. It hides that
            // edge and turns it into a round opening filled with tea.
            p.drawEllipse(QRectF(122, 160, 56, 12));
            steam(p, 142, 156, 30);
            steam(p, 160, 158, 24);
            drawIngredient(p, QRectF(14, 172, 52, 52), QStringLiteral("Лимон"));
            drawIngredient(p, QRectF(62, 168, 50, 50), QStringLiteral("Мёд"));
            drawIngredient(p, QRectF(150, 100, 46, 46), QStringLiteral("Мята"));
        },
        2);
}

// An aquarium fish: body colour, fin colour, an optional stripe.
void aquariumFish(QPainter &p, const QPointF &at, double len, bool left, const QColor &bodyColour,
                  const QColor &fin, const QColor &stripe, bool tall = false)
{
    // The fish is built in its own coordinates, with the origin in the middle of the body and the
    // nose towards positive x. The saved state lets the final restore undo the shift and mirroring
    // and give the caller back its pen and brush.
    p.save();
    p.translate(at);
    if (left)
        p.scale(-1, 1);
    // Nearly the real height of the body: the curves below reach about h / 2 above and below the
    // axis. A tall fish 46 long gets h = 32.2, a slim one 22 long gets about 8.4.
    const double h = tall ? len * 0.7 : len * 0.38;
    // Fins and tail are painted before the body so that it covers their roots. Only tall fish get
    // the large fins above and below.
    outlined(p, fin, 1);
    if (tall) {
        p.drawPath(polygonPath({QPointF(-len * 0.05, -h * 0.4), QPointF(len * 0.1, -h * 1.3),
                                QPointF(len * 0.25, -h * 0.3)}));
        p.drawPath(polygonPath({QPointF(-len * 0.05, h * 0.4), QPointF(len * 0.1, h * 1.3),
                                QPointF(len * 0.25, h * 0.3)}));
    }
    // The tail starts at -0.42 of the length while the body ends at -0.45, and this small overlap
    // prevents a gap. Counting the tail, a fish spans 1.12 times `len`.
    p.drawPath(polygonPath({QPointF(-len * 0.42, 0), QPointF(-len * 0.62, -h * 0.6),
                            QPointF(-len * 0.56, 0), QPointF(-len * 0.62, h * 0.6)}));
    QPainterPath b(QPointF(len * 0.5, 0));
    b.cubicTo(QPointF(len * 0.3, -h * 0.75), QPointF(-len * 0.3, -h * 0.6),
              QPointF(-len * 0.45, 0));
    b.cubicTo(QPointF(-len * 0.3, h * 0.6), QPointF(len * 0.3, h * 0.75), QPointF(len * 0.5, 0));
    QLinearGradient g(0, -h / 2, 0, h / 2);
    g.setColorAt(0, shade(bodyColour, -0.15));
    g.setColorAt(1, shade(bodyColour, 0.35));
    p.setPen(QPen(shade(bodyColour, -0.45), 1));
    p.setBrush(g);
    p.drawPath(b);
    // A default-constructed QColor is invalid, and that is how a caller asks for a fish without
    // stripes.
    if (stripe.isValid()) {
        p.save();
        // The stripes are drawn longer than the body is high, and their round caps add more. The
        // clip trims them to the body's outline.
        p.setClipPath(b);
        p.setPen(QPen(stripe, h * 0.22, Qt::SolidLine, Qt::RoundCap));
        // Tall fish carry two upright bars; slim ones a single lengthwise line slightly above the
        // middle.
        if (tall) {
            p.drawLine(QPointF(0, -h), QPointF(0, h));
            p.drawLine(QPointF(len * 0.22, -h), QPointF(len * 0.22, h));
        } else {
            p.drawLine(QPointF(-len * 0.3, -h * 0.08), QPointF(len * 0.36, -h * 0.08));
        }
        // Removes just the clip. The shift and mirroring from the outer save are still needed to
        // place the eye.
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(len * 0.3, -h * 0.1), len * 0.06, len * 0.06);
    p.setBrush(QColor(20, 20, 30));
    // The pupil sits 0.01 of the length nearer the nose than the white, so the fish looks ahead in
    // either direction.
    p.drawEllipse(QPointF(len * 0.31, -h * 0.1), len * 0.035, len * 0.035);
    p.restore();
}

// Draws a tuft rooted around (x, bottom). `sway` moves the tips but not the roots: negative values
// lean the plant to the left. The pen and brush of the last leaf stay set on return.
void waterPlant(QPainter &p, double x, double bottom, double height, const QColor &c, int leaves,
                double sway)
{
    for (int i = 0; i < leaves; ++i) {
        // Runs from 0 for the leftmost leaf to 1 for the rightmost. The lower limit of 1 on the
        // divisor avoids dividing by zero for a single leaf.
        const double t = double(i) / std::max(1, leaves - 1);
        const QPointF base(x + (t - 0.5) * 16, bottom);
        // Roots spread over 16 pixels but tips over 40, which opens the fan. The sine makes the
        // outer leaves 0.6 of the height and the middle one full height: with height 120 and seven
        // leaves, that is 72 at the sides and 120 in the centre.
        const QPointF tip(x + (t - 0.5) * 40 + sway,
                          bottom - height * (0.6 + 0.4 * std::sin(t * M_PI)));
        p.setPen(QPen(shade(c, -0.4), 1));
        // Alternating tones keep neighbouring leaves apart where they overlap.
        p.setBrush(shade(c, (i % 2) ? 0.1 : -0.05));
        p.drawPath(leafPath(base, tip, 7));
    }
}

QImage aquarium()
{
    return supersampled(
        panelSize,
        [](QPainter &p) {
            p.fillRect(QRectF(0, 0, 200, 240), QColor(242, 238, 232));
            // the stand
            p.fillRect(QRectF(8, 196, 184, 44), QColor(120, 84, 56));
            p.fillRect(QRectF(8, 196, 184, 5), QColor(150, 108, 74));
            // the tank
            const QRectF tank(14, 40, 172, 156);
            QLinearGradient water(0, tank.top(), 0, tank.bottom());
            water.setColorAt(0, QColor(140, 206, 226));
            water.setColorAt(1, QColor(40, 120, 160));
            p.setPen(Qt::NoPen);
            p.setBrush(water);
            // The water begins 10 pixels below the top of the tank, at y = 50, leaving a band of
            // air under the lid. The light rays start at that same height.
            p.drawRect(tank.adjusted(0, 10, 0, 0));
            // light rays
            p.setBrush(QColor(255, 255, 255, 30));
            // The rays widen as they go down, the first from 30 to 50 pixels. They are painted
            // before sand, plants and fish, so they brighten the water alone.
            p.drawPath(polygonPath(
                {QPointF(40, 50), QPointF(70, 50), QPointF(110, 196), QPointF(60, 196)}));
            p.drawPath(polygonPath(
                {QPointF(120, 50), QPointF(140, 50), QPointF(176, 196), QPointF(140, 196)}));
            // sand and stones
            QPainterPath sand(QPointF(tank.left(), 176));
            // The wavy surface runs from one glass wall to the other; the lines after it follow
            // the tank's bottom corners, so the sand cannot spill outside.
            sand.cubicTo(QPointF(60, 168), QPointF(120, 182), QPointF(tank.right(), 172));
            sand.lineTo(tank.right(), tank.bottom());
            sand.lineTo(tank.left(), tank.bottom());
            sand.closeSubpath();
            p.setBrush(QColor(226, 200, 150));
            p.drawPath(sand);
            p.setBrush(QColor(150, 146, 140));
            p.drawEllipse(QRectF(120, 170, 30, 18));
            p.setBrush(QColor(120, 118, 116));
            p.drawEllipse(QRectF(140, 176, 22, 14));
            // The roots lie at y = 178 to 182, a little below the surface of the sand. The plants
            // must come after the sand, or it would cover their feet.
            waterPlant(p, 34, 180, 120, QColor(60, 150, 70), 7, -6);
            waterPlant(p, 164, 178, 100, QColor(90, 170, 60), 6, 8);
            waterPlant(p, 104, 182, 60, QColor(50, 130, 80), 5, 4);
            // The tall fish comes first, followed by a plain orange one without a stripe and three
            // small ones that share a set of colours.
            aquariumFish(p, QPointF(96, 86), 46, false, QColor(240, 200, 200),
                         QColor(250, 250, 250), QColor(40, 40, 50), true);
            aquariumFish(p, QPointF(62, 128), 30, true, QColor(250, 130, 30), QColor(250, 170, 70),
                         QColor());
            aquariumFish(p, QPointF(132, 140), 22, false, QColor(200, 40, 40),
                         QColor(220, 220, 230), QColor(40, 200, 230));
            aquariumFish(p, QPointF(150, 118), 22, false, QColor(200, 40, 40),
                         QColor(220, 220, 230), QColor(40, 200, 230));
            aquariumFish(p, QPointF(118, 160), 20, true, QColor(200, 40, 40), QColor(220, 220, 230),
                         QColor(40, 200, 230));
            // bubbles
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
            const double bubbles[][3] = {
                {172, 150, 3}, {168, 128, 2.5}, {174, 104, 3.5}, {170, 80, 2}, {176, 62, 3}};
            // The entries are x, y and radius. With the brush switched off, the bubbles are rings
            // through which the scene stays visible.
            for (const auto &b : bubbles)
                p.drawEllipse(QPointF(b[0], b[1]), b[2], b[2]);
            // glass, rim and lid
            p.setPen(QPen(QColor(60, 70, 80), 3));
            p.setBrush(Qt::NoBrush);
            // The glass is drawn after the contents and must have no brush, as a filled rectangle
            // would paint over the whole tank.
            p.drawRect(tank);
            // Covers the upper edge of the glass at y = 40 and extends 4 pixels past the tank on
            // each side.
            p.fillRect(QRectF(10, 32, 180, 10), QColor(50, 56, 64));
            p.setPen(QPen(QColor(255, 255, 255, 110), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(22, 60), QPointF(22, 150));
        },
        2);
}

// The second aquarium picture, shown under the first one: a school of small
// fish among the plants, lower so that the two fit under the category panel.
QImage fishSchool()
{
    return supersampled(
        QSize(200, 140),
        [](QPainter &p) {
            QLinearGradient water(0, 0, 0, 140);
            water.setColorAt(0, QColor(120, 196, 220));
            water.setColorAt(1, QColor(36, 110, 150));
            // Here the water fills the entire canvas. There is no tank, stand or lid, unlike in
            // the first aquarium picture.
            p.fillRect(QRectF(0, 0, 200, 140), water);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 26));
            p.drawPath(
                polygonPath({QPointF(60, 0), QPointF(96, 0), QPointF(130, 140), QPointF(76, 140)}));
            // pebbles along the bottom
            QPainterPath ground(QPointF(0, 120));
            ground.cubicTo(QPointF(70, 112), QPointF(130, 126), QPointF(200, 116));
            ground.lineTo(200, 140);
            ground.lineTo(0, 140);
            ground.closeSubpath();
            p.setBrush(QColor(214, 190, 146));
            p.drawPath(ground);
            const QColor pebbles[] = {QColor(160, 150, 140), QColor(120, 116, 112),
                                      QColor(190, 170, 140)};
            // Odd pebbles are pushed 6 to the right to break the even spacing of 22. Colour and
            // row both follow i % 3, so pebbles of one colour share a height: 128, 131 or 134.
            for (int i = 0; i < 9; ++i) {
                p.setBrush(pebbles[i % 3]);
                p.drawEllipse(QPointF(12 + i * 22 + (i % 2) * 6, 128 + (i % 3) * 3), 7 + i % 3, 4);
            }
            waterPlant(p, 18, 126, 110, QColor(70, 160, 70), 6, 4);
            waterPlant(p, 184, 124, 96, QColor(50, 130, 80), 6, -6);
            waterPlant(p, 150, 126, 46, QColor(110, 180, 70), 4, 2);
            // a snail on a stone
            p.setBrush(QColor(110, 106, 104));
            // No pen is set for the stone, so it takes the outline left behind by the last
            // waterPlant call.
            p.drawEllipse(QRectF(54, 106, 40, 20));
            p.setPen(QPen(QColor(150, 110, 70), 1));
            p.setBrush(QColor(230, 200, 150));
            // The foot of the snail overlaps the top of the stone at y = 106, and the shell, drawn
            // next, rests on the foot. The smaller, paler circle is shifted by one pixel to
            // suggest the coil.
            p.drawEllipse(QRectF(58, 102, 24, 8));
            p.setPen(QPen(QColor(120, 60, 30), 1.2));
            p.setBrush(QColor(200, 120, 60));
            p.drawEllipse(QPointF(70, 98), 8, 8);
            p.setBrush(QColor(230, 160, 90));
            p.drawEllipse(QPointF(71, 97), 4.5, 4.5);
            // the school: small red-and-blue fish swimming to the right
            const double school[][2] = {{76, 36},  {100, 28}, {96, 50},  {122, 40},
                                        {118, 62}, {142, 52}, {140, 30}, {70, 60}};
            // The entries are the centres of the fish. They share one size, direction and set of
            // colours, which makes them read as a school; the larger fish after them swims the
            // other way.
            for (const auto &f : school)
                aquariumFish(p, QPointF(f[0], f[1]), 22, false, QColor(200, 40, 40),
                             QColor(220, 220, 230), QColor(40, 200, 230));
            aquariumFish(p, QPointF(150, 90), 34, true, QColor(250, 170, 40), QColor(250, 200, 90),
                         QColor());
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
            const double bubbles[][3] = {{30, 90, 2.5}, {34, 70, 2}, {28, 50, 3}, {32, 28, 2}};
            for (const auto &b : bubbles)
                p.drawEllipse(QPointF(b[0], b[1]), b[2], b[2]);
        },
        2);
}

QImage windowPlant()
{
    return supersampled(
        panelSize,
        [](QPainter &p) {
            // the window behind the sill
            p.fillRect(QRectF(0, 0, 200, 240), QColor(246, 240, 228));
            QLinearGradient sky(0, 10, 0, 170);
            sky.setColorAt(0, QColor(170, 214, 244));
            sky.setColorAt(1, QColor(230, 244, 252));
            p.setPen(QPen(Qt::white, 7));
            p.setBrush(sky);
            // The pen of width 7 set above also draws the two crossing bars, dividing the window
            // into four panes.
            p.drawRect(QRectF(20, 12, 160, 158));
            p.drawLine(QPointF(100, 12), QPointF(100, 170));
            p.drawLine(QPointF(20, 80), QPointF(180, 80));
            // the curtain
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 150, 140, 220));
            // The hem reaches down to y = 176, 6 pixels past the upper edge of the sill. The sill
            // is painted afterwards and cuts it off cleanly.
            QPainterPath curtain(QPointF(0, 0));
            curtain.lineTo(44, 0);
            curtain.cubicTo(QPointF(36, 60), QPointF(60, 120), QPointF(30, 176));
            curtain.lineTo(0, 176);
            curtain.closeSubpath();
            p.drawPath(curtain);
            // the sill
            p.fillRect(QRectF(0, 170, 200, 12), QColor(252, 252, 250));
            p.fillRect(QRectF(0, 182, 200, 58), QColor(214, 200, 180));
            // the plant: big leaves on long stalks
            const QPointF root(110, 150);
            // x and y give the tip of a leaf, w the width handed to leafPath. The base is not
            // stored; it is worked out from the tip and the common root.
            const struct
            {
                double x, y, w;
            } leaves[] = {{56, 60, 22},   {84, 34, 24},  {130, 30, 24}, {164, 64, 22},
                          {150, 104, 20}, {66, 104, 20}, {110, 70, 22}};
            // The stalks get a loop of their own so that they are finished before the first leaf;
            // in a single loop, later stalks would run across earlier leaves.
            for (const auto &l : leaves) {
                p.setPen(QPen(QColor(50, 110, 50), 2.5, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(root, QPointF(l.x, l.y) + (root - QPointF(l.x, l.y)) * 0.45);
            }
            for (const auto &l : leaves) {
                const QPointF tip(l.x, l.y);
                // The leaf takes the 45% of the line nearest the tip, the stalk the rest. For the
                // tip (110, 70) and root (110, 150) the base is at y = 106. The factor must equal
                // the one in the stalk loop, or the two would part or overlap.
                const QPointF base = tip + (root - tip) * 0.45;
                // The gradient follows the leaf's own axis, so leaves pointing in different
                // directions all brighten towards the tip.
                QLinearGradient g(base, tip);
                g.setColorAt(0, QColor(40, 120, 50));
                g.setColorAt(1, QColor(110, 190, 80));
                p.setPen(QPen(QColor(30, 90, 40), 1.4));
                p.setBrush(g);
                p.drawPath(leafPath(base, tip, l.w));
                p.setPen(QPen(QColor(200, 236, 180, 200), 1.2));
                // The midrib stops at 85% of the length, short of the tip.
                p.drawLine(base, base + (tip - base) * 0.85);
            }
            // the pot
            softShadow(p, QPointF(110, 216), 42, 5);
            // The pot narrows from 68 pixels at the top to 48 at the bottom. It comes after the
            // plant because it has to hide the point where the stalks meet.
            QPainterPath pot(QPointF(76, 150));
            pot.lineTo(144, 150);
            pot.lineTo(134, 214);
            pot.lineTo(86, 214);
            pot.closeSubpath();
            QLinearGradient terra(76, 0, 144, 0);
            terra.setColorAt(0, QColor(210, 110, 70));
            terra.setColorAt(1, QColor(170, 80, 50));
            p.setPen(QPen(QColor(130, 60, 36), 1.6));
            p.setBrush(terra);
            p.drawPath(pot);
            // The rim is 4 pixels wider than the pot on each side and covers its upper edge. It
            // reuses the pot's gradient, whose end colours simply continue beyond x = 76 and 144.
            p.drawRect(QRectF(72, 144, 76, 14));
            // a watering can beside it
            p.setPen(QPen(QColor(40, 110, 120), 1.6));
            p.setBrush(QColor(80, 170, 180));
            p.drawRoundedRect(QRectF(14, 186, 40, 30), 6, 6);
            p.drawPath(polygonPath(
                {QPointF(50, 196), QPointF(72, 180), QPointF(74, 184), QPointF(54, 204)}));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(40, 110, 120), 4));
            // Sweeps from 20 to 160 degrees, the upper part of the circle, as a handle above the
            // can. The brush was switched off earlier; an arc has no fill, so the heavier pen does
            // the work.
            p.drawArc(QRectF(20, 172, 28, 28), 20 * 16, 140 * 16);
        },
        2);
}

QImage festiveCake()
{
    return supersampled(
        panelSize,
        [](QPainter &p) {
            QLinearGradient wall(0, 0, 0, 240);
            wall.setColorAt(0, QColor(255, 244, 236));
            wall.setColorAt(1, QColor(250, 226, 214));
            p.fillRect(QRectF(0, 0, 200, 240), wall);
            // bunting across the top
            p.setPen(QPen(QColor(150, 110, 90), 1.2));
            p.setBrush(Qt::NoBrush);
            QPainterPath string(QPointF(0, 18));
            // The control point at y = 48 pulls the string down only halfway: its lowest point, in
            // the middle, is at y = 33.
            string.quadTo(QPointF(100, 48), QPointF(200, 18));
            p.drawPath(string);
            const QColor flags[] = {QColor(230, 80, 70), QColor(250, 190, 60), QColor(90, 170, 110),
                                    QColor(80, 140, 220), QColor(200, 100, 200)};
            for (int i = 0; i < 9; ++i) {
                // The half step centres each flag in its ninth of the string and keeps the outer
                // ones off the edges. The fifth flag gets 0.5 and hangs at the lowest point, (100,
                // 33).
                const double t = (i + 0.5) / 9;
                const QPointF at = string.pointAtPercent(t);
                p.setPen(Qt::NoPen);
                p.setBrush(flags[i % 5]);
                p.drawPath(
                    polygonPath({at + QPointF(-9, 0), at + QPointF(9, 0), at + QPointF(0, 20)}));
            }
            // the table and the cake
            p.fillRect(QRectF(0, 196, 200, 44), QColor(236, 206, 190));
            softShadow(p, QPointF(100, 200), 78, 7);
            p.setPen(QPen(QColor(200, 200, 206), 1.4));
            p.setBrush(QColor(252, 252, 254));
            p.drawEllipse(QRectF(18, 186, 164, 22));
            // Draws one cylinder of the cake. The two ellipses are 16 high: the upper one lies
            // within `r`, the lower one is centred on its bottom edge, so a tier reaches 8 pixels
            // below the rectangle it is given.
            auto tier = [&](const QRectF &r, const QColor &c) {
                p.setPen(QPen(shade(c, -0.35), 1.4));
                p.setBrush(c);
                p.drawRect(QRectF(r.left(), r.top() + 8, r.width(), r.height() - 8));
                p.drawEllipse(QRectF(r.left(), r.bottom() - 8, r.width(), 16));
                p.setPen(Qt::NoPen);
                // Paints over the straight lower border of the wall with the tier's own colour,
                // leaving the curved base as the only edge. The inset of 0.8 spares the outlines
                // at the sides.
                p.drawRect(QRectF(r.left() + 0.8, r.bottom() - 4, r.width() - 1.6, 6));
                p.setPen(QPen(shade(c, -0.35), 1.4));
                p.setBrush(shade(c, 0.35));
                p.drawEllipse(QRectF(r.left(), r.top(), r.width(), 16));
            };
            // The lower tier goes first. Its top face is centred on y = 158, exactly where the
            // rectangle of the upper tier ends, so the upper one stands in the middle of that
            // face.
            tier(QRectF(34, 150, 132, 46), QColor(236, 150, 170));
            // cream drops on the lower tier
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 250, 244));
            for (int i = 0; i < 8; ++i)
                p.drawEllipse(QPointF(44 + i * 16, 166), 6, 8);
            // Painted after the cream drops so that its base covers the parts of them that lie
            // behind it.
            tier(QRectF(56, 110, 88, 48), QColor(250, 236, 210));
            for (int i = 0; i < 5; ++i) {
                p.setBrush(QColor(214, 40, 60));
                p.drawEllipse(QPointF(70 + i * 15, 120), 5, 5);
            }
            // candles with flames
            for (int i = 0; i < 3; ++i) {
                // Candles stand at x = 80, 100 and 120. The wick, glow and flame below are all
                // placed relative to this x.
                const double x = 80 + i * 20;
                p.setPen(QPen(QColor(60, 100, 170), 1));
                p.setBrush(QColor(110, 160, 230));
                p.drawRect(QRectF(x - 3, 86, 6, 30));
                p.setPen(QPen(QColor(40, 40, 40), 1.2));
                p.drawLine(QPointF(x, 86), QPointF(x, 82));
                // The outer colour is the same yellow with no opacity, so the glow fades out
                // completely at its radius of 14 and shows no rim.
                QRadialGradient glow(QPointF(x, 74), 14);
                glow.setColorAt(0, QColor(255, 230, 120, 160));
                glow.setColorAt(1, QColor(255, 230, 120, 0));
                p.setPen(Qt::NoPen);
                p.setBrush(glow);
                p.drawEllipse(QPointF(x, 74), 14, 14);
                QPainterPath flame(QPointF(x, 64));
                // The second curve mirrors the first about x, giving a drop with its point at y =
                // 64 and its round end at 82, on the tip of the wick.
                flame.cubicTo(QPointF(x + 7, 74), QPointF(x + 4, 82), QPointF(x, 82));
                flame.cubicTo(QPointF(x - 4, 82), QPointF(x - 7, 74), QPointF(x, 64));
                p.setBrush(QColor(255, 170, 40));
                p.drawPath(flame);
            }
            // confetti
            const double confetti[][2] = {{20, 80},  {176, 70},  {30, 130}, {170, 126},
                                          {14, 170}, {186, 160}, {150, 40}, {48, 48}};
            // The count must match the number of confetti entries. The pieces reuse the colours of
            // the flags and have no outline, as the candle loop left the pen off.
            for (int i = 0; i < 8; ++i) {
                p.setBrush(flags[i % 5]);
                p.drawEllipse(QPointF(confetti[i][0], confetti[i][1]), 3, 3);
            }
        },
        2);
}

QImage winterNight()
{
    return supersampled(
        panelSize,
        [](QPainter &p) {
            QLinearGradient sky(0, 0, 0, 180);
            // The gradient ends at y = 180; further down the sky keeps its last colour.
            sky.setColorAt(0, QColor(16, 30, 70));
            sky.setColorAt(1, QColor(60, 90, 150));
            p.fillRect(QRectF(0, 0, 200, 240), sky);
            // stars
            const double stars[][3] = {{20, 20, 1.4},   {48, 54, 1},   {80, 16, 1.6}, {112, 40, 1},
                                       {176, 30, 1.3},  {150, 70, 1},  {30, 92, 1.1}, {96, 86, 0.9},
                                       {186, 104, 1.2}, {64, 120, 0.9}};
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 250, 220));
            for (const auto &s : stars)
                p.drawEllipse(QPointF(s[0], s[1]), s[2], s[2]);
            // a young moon
            QRadialGradient glow(QPointF(146, 50), 40);
            glow.setColorAt(0, QColor(255, 250, 210, 90));
            glow.setColorAt(1, QColor(255, 250, 210, 0));
            p.setBrush(glow);
            p.drawEllipse(QPointF(146, 50), 40, 40);
            QPainterPath disc;
            disc.addEllipse(QPointF(146, 50), 20, 20);
            QPainterPath bite;
            bite.addEllipse(QPointF(136, 44), 18, 18);
            p.setBrush(QColor(255, 244, 190));
            // The crescent is cut out as a shape instead of being covered by a dark disc, so the
            // sky and the glow show through the gap. The bite's centre lies to the upper left,
            // which leaves the lit edge at the lower right.
            p.drawPath(disc.subtracted(bite));
            // snowy hills
            p.setBrush(QColor(220, 232, 246));
            QPainterPath hill(QPointF(0, 170));
            // Gives the snow its uneven skyline; the lines after it carry the shape down to the
            // bottom corners. The hills precede the houses and trees, which stand on them.
            hill.cubicTo(QPointF(60, 140), QPointF(120, 180), QPointF(200, 150));
            hill.lineTo(200, 240);
            hill.lineTo(0, 240);
            hill.closeSubpath();
            p.drawPath(hill);
            // two wooden houses with lit windows
            auto house = [&](double x, double y, double w) {
                // x and y are the upper left corner of the wall, and the other measures scale with
                // w. For (28, 156, 50) the wall ends at y = 191 and the roof peaks at (53, 131).
                // The eaves stick out a fixed 6 pixels.
                p.setPen(QPen(QColor(70, 40, 24), 1.2));
                p.setBrush(QColor(140, 84, 50));
                p.drawRect(QRectF(x, y, w, w * 0.7));
                p.setBrush(QColor(250, 252, 255));
                p.drawPath(polygonPath({QPointF(x - 6, y + 2), QPointF(x + w / 2, y - w * 0.5),
                                        QPointF(x + w + 6, y + 2)}));
                p.setBrush(QColor(255, 210, 100));
                p.drawRect(QRectF(x + w * 0.35, y + w * 0.2, w * 0.3, w * 0.28));
                p.setPen(QPen(QColor(70, 40, 24), 1));
                // The bar runs through the middle of the window, from its top at 0.2 w to its
                // bottom at 0.48 w, so it must follow if the window's proportions change.
                p.drawLine(QPointF(x + w * 0.5, y + w * 0.2), QPointF(x + w * 0.5, y + w * 0.48));
            };
            house(28, 156, 50);
            house(120, 170, 40);
            // fir trees
            auto fir = [&](double x, double y, double h) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(30, 80, 60));
                for (int i = 0; i < 3; ++i) {
                    // Here y is the ground line and h the height of the tree. The three triangles
                    // are 0.4 h high but start just 0.25 h apart, so they overlap, and each is
                    // wider than the one above: half-widths of 0.18, 0.26 and 0.34 h.
                    const double top = y - h + i * h * 0.25;
                    const double half = h * (0.18 + i * 0.08);
                    p.drawPath(polygonPath({QPointF(x, top), QPointF(x + half, top + h * 0.4),
                                            QPointF(x - half, top + h * 0.4)}));
                }
                p.setBrush(QColor(240, 246, 252));
                p.drawEllipse(QPointF(x, y - h + 6), 3, 2);
            };
            // The trees follow the houses so that their branches can overlap the eaves. The first
            // stands in the space between the two.
            fir(100, 190, 56);
            fir(180, 200, 64);
            fir(12, 214, 40);
            // falling snow
            p.setBrush(QColor(255, 255, 255, 200));
            const double flakes[][2] = {{14, 60},   {40, 140}, {70, 100}, {90, 150}, {120, 110},
                                        {160, 140}, {188, 80}, {60, 30},  {104, 60}, {130, 20}};
            // Painted last so the snow falls in front of everything else. The flakes have no
            // outline because the trees left the pen switched off.
            for (const auto &f : flakes)
                p.drawEllipse(QPointF(f[0], f[1]), 1.8, 1.8);
        },
        2);
}

} // namespace

// Pairs a picture's name with the function that paints it. Building the list paints nothing; the
// work happens when a caller invokes `draw`. The pictures are 200 x 240 except aquarium2, which is
// 200 x 140, so callers should take the size from the image.
QList<PanelPicture> panelPictures()
{
    return {
        {QStringLiteral("kitchen"), cookingPot},     {QStringLiteral("breakfast"), breakfast},
        {QStringLiteral("fruit"), fruitBowl},        {QStringLiteral("tea"), teaTable},
        {QStringLiteral("aquarium"), aquarium},      {QStringLiteral("aquarium2"), fishSchool},
        {QStringLiteral("houseplant"), windowPlant}, {QStringLiteral("holiday"), festiveCake},
        {QStringLiteral("winter"), winterNight},
    };
}

} // namespace DemoPictures

} // namespace Kovri
