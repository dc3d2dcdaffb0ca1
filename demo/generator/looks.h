#pragma once

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointF>
#include <QString>

class QPainter;
class QPainterPath;

namespace Kovri {

// The catalogue pictures of the demo folder, drawn from descriptions of
// looks kept in the readable sources (aquarium/*_looks.json,
// flora/variety_looks.json). Every look is a JSON object; the drawing
// reads its keys with the defaults below, so a description says only what
// sets a species apart.
namespace Looks {

// --- reading a description ---------------------------------------------------

// "#rrggbb" or "#aarrggbb"; `fallback` for an absent or unreadable value.
QColor colour(const QJsonObject &o, const char *key, const QColor &fallback = QColor());
QColor colour(const QJsonValue &v, const QColor &fallback = QColor());
double number(const QJsonObject &o, const char *key, double fallback);
QString text(const QJsonObject &o, const char *key, const QString &fallback = QString());
bool flag(const QJsonObject &o, const char *key);
// `over` laid on `base`: its keys win, objects are merged one level deep.
QJsonObject merged(const QJsonObject &base, const QJsonObject &over);

// The colour a share `t` (0 to 1) of the way from `a` to `b`, opacity too.
QColor mix(const QColor &a, const QColor &b, double t);
// 0 to count - 1, the outermost first: leaves of a fan drawn back to front.
QList<int> outsideIn(int count);

// A fixed random state: the same sequence of numbers in [0, 1) for the same
// `state` on every run and machine.
class Dice
{
public:
    explicit Dice(quint32 state) : m_state(state ? state : 0x9e3779b9u) {}
    explicit Dice(const QString &name);
    double next();
    double between(double a, double b) { return a + (b - a) * next(); }

private:
    quint32 m_state;
};

// --- the pictures ------------------------------------------------------------

// A fish, 400 x 300: `look` is its description merged onto its shape kind.
QImage fish(const QJsonObject &look, const QString &name);
// A sick fish showing the signs of `disease` (its "signs" and overrides)
// laid on the look of the fish it names.
QImage disease(const QJsonObject &fishLook, const QJsonObject &disease, const QString &name);
// An aquarium plant, 400 x 300.
QImage aquariumPlant(const QJsonObject &look, const QString &name);
// A houseplant variety in its pot, 300 x 400: the species' form with the
// variety's colours laid on it.
QImage variety(const QJsonObject &look, const QString &name);

// The water behind the fish and the aquarium plants, with sand at `sandY`.
void waterBackground(QPainter &p, const QSizeF &size, double sandY, const QString &name);

} // namespace Looks

} // namespace Kovri
