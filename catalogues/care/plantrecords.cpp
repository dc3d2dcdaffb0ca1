/*
 * Stores the user's plants (table moi) and the history of their care (uhod), and lists the
 * catalogue's species and varieties to choose from. The last days of care are not columns of moi:
 * readMyPlants takes them from uhod, so a care recorded or removed shows in the due days only
 * after the plants are read again. Adding and updating share one column list and one parameter
 * map, whose converters turn unset values into NULL; their counterparts turn NULL back when
 * reading.
 */
#include "catalogues/care/plantrecords.h"

#include "data/connection.h"
#include "data/rowwrites.h"

#include <QVariantMap>

namespace Kovri::Care {

namespace {

// Year first, so that the text order of max(den) and "order by den" is the order of the days.
const char dateFormat[] = "yyyy-MM-dd";

// An invalid date is stored as NULL, not as an empty text.
QVariant dateValue(const QDate &d)
{
    return d.isValid() ? QVariant(d.toString(QLatin1String(dateFormat))) : QVariant();
}

// Only the first ten characters count: "2024-05-03 00:00:00" reads as 3 May 2024. NULL or text in
// another form gives an invalid date.
QDate dateOf(const QVariant &v)
{
    return v.isNull() ? QDate()
                      : QDate::fromString(v.toString().left(10), QLatin1String(dateFormat));
}

QVariant days(const std::optional<int> &d)
{
    return d && *d > 0 ? QVariant(*d) : QVariant();
}

// Text that is no number converts to 0 and so counts as no interval, like NULL.
std::optional<int> days(const QVariant &v)
{
    if (v.isNull() || v.toInt() <= 0)
        return std::nullopt;
    return v.toInt();
}

// Key 0 means none in MyPlant and is stored as NULL; NULL reads back as 0.
QVariant key(qint64 k)
{
    return k > 0 ? QVariant(k) : QVariant();
}

// Each name in `columns` needs its entry here, so a new column goes into both. The names and the
// room are cut to 50 characters; the note is kept whole.
QVariantMap params(const MyPlant &p)
{
    return {{QStringLiteral("flora"), key(p.species)},
            {QStringLiteral("vid"), p.speciesName.left(50)},
            {QStringLiteral("pic"), key(p.variety)},
            {QStringLiteral("podvid"), p.varietyName.left(50)},
            {QStringLiteral("naz"), p.name.left(50)},
            {QStringLiteral("komnata"), p.room.left(50)},
            {QStringLiteral("kuplen"), dateValue(p.acquired)},
            {QStringLiteral("dobavlen"), dateValue(p.added)},
            {QStringLiteral("polivl"), days(p.watering.springSummer)},
            {QStringLiteral("polivz"), days(p.watering.autumnWinter)},
            {QStringLiteral("podkl"), days(p.feeding.springSummer)},
            {QStringLiteral("podkz"), days(p.feeding.autumnWinter)},
            {QStringLiteral("prim"), p.note},
            {QStringLiteral("foto"), p.photo.isEmpty() ? QVariant() : QVariant(p.photo)}};
}

const QStringList columns = {"flora",    "vid",    "pic",    "podvid", "naz",   "komnata", "kuplen",
                             "dobavlen", "polivl", "polivz", "podkl",  "podkz", "prim",    "foto"};

} // namespace

// An own name made of spaces only counts as none.
QString MyPlant::shownName() const
{
    if (!name.trimmed().isEmpty())
        return name.trimmed();
    if (!varietyName.isEmpty())
        return varietyName;
    return speciesName;
}

namespace {

// Never done: due from the day the plant came on the list, or from the first
// day after it of a season that has the care.
QDate dueAfter(const QDate &last, const QDate &added, const SeasonDays &every)
{
    if (last.isValid())
        return nextDue(last, every);
    // The real interval must not delay the first care, so each season that has one gets an
    // interval of a day, counted from the day before `added`. A plant added on 10 May and watered
    // every 7 days in spring is due on 10 May, not on 17 May.
    const SeasonDays daily{every.springSummer ? std::optional<int>(1) : std::nullopt,
                           every.autumnWinter ? std::optional<int>(1) : std::nullopt};
    return nextDue(added.addDays(-1), daily);
}

} // namespace

QDate MyPlant::wateringDue() const
{
    return dueAfter(lastWatered, added, watering);
}

QDate MyPlant::feedingDue() const
{
    return dueAfter(lastFed, added, feeding);
}

// The left joins keep a plant whose species or variety has no record any more. The subqueries
// compare rabota with 1 and 2, the numbers of Work::Watering and Work::Feeding, and give NULL when
// there is no such care.
QVector<MyPlant> readMyPlants(Connection &connection)
{
    QVector<MyPlant> out;
    // The catalogue's current names where it still has the record.
    Statement s(connection.handle(),
                QStringLiteral(
                    "select m.moi, m.flora, coalesce(f.rus, m.vid), f.flora is null, m.pic, "
                    "coalesce(p.naz, m.podvid), m.naz, m.komnata, m.kuplen, m.dobavlen, m.polivl, "
                    "m.polivz, m.podkl, m.podkz, m.prim, m.foto, "
                    "(select max(den) from uhod where uhod.moi = m.moi and rabota = 1), "
                    "(select max(den) from uhod where uhod.moi = m.moi and rabota = 2) "
                    "from moi m left join flora f on f.flora = m.flora "
                    "left join pic p on p.kod = m.pic order by m.moi"));
    while (s.step()) {
        MyPlant p;
        // Columns are taken by position: a change to the select list shifts the numbers below.
        p.id = s.column(0).toLongLong();
        p.species = s.column(1).toLongLong();
        p.speciesName = s.column(2).toString();
        // The join finds nothing for a plant without a species either; only one that names a
        // species can have lost it.
        p.speciesGone = p.species > 0 && s.column(3).toInt() != 0;
        p.variety = s.column(4).toLongLong();
        p.varietyName = s.column(5).toString();
        p.name = s.column(6).toString();
        p.room = s.column(7).toString();
        p.acquired = dateOf(s.column(8));
        p.added = dateOf(s.column(9));
        p.watering = {days(s.column(10)), days(s.column(11))};
        p.feeding = {days(s.column(12)), days(s.column(13))};
        p.note = s.column(14).toString();
        p.photo = s.column(15).toByteArray();
        p.lastWatered = dateOf(s.column(16));
        p.lastFed = dateOf(s.column(17));
        out << p;
    }
    return out;
}

qint64 addMyPlant(Connection &connection, const MyPlant &plant)
{
    return insertRow(connection, QStringLiteral("moi"), columns, params(plant));
}

// Writes all the columns, so start from a plant read in full: a field left unset overwrites the
// stored value. Names read from the catalogue become the stored copies.
void updateMyPlant(Connection &connection, const MyPlant &plant)
{
    updateRow(connection, QStringLiteral("moi"), columns, params(plant), plant.id);
}

void removeMyPlant(Connection &connection, qint64 id)
{
    // Both deletes take effect together or not at all, so a failure cannot leave the plant without
    // its history.
    Transaction t(connection);
    connection.exec(QStringLiteral("delete from uhod where moi = :moi; "
                                   "delete from moi where moi = :moi"),
                    {{QStringLiteral("moi"), id}});
    t.commit();
}

qint64 recordCare(Connection &connection, qint64 plant, Work work, const QDate &day)
{
    connection.exec(QStringLiteral("insert into uhod (moi, rabota, den) values (:moi, :r, :den)"),
                    {{QStringLiteral("moi"), plant},
                     {QStringLiteral("r"), int(work)},
                     {QStringLiteral("den"), dateValue(day)}});
    return connection.lastInsertRowId();
}

void removeCare(Connection &connection, qint64 id)
{
    connection.exec(QStringLiteral("delete from uhod where uhod = :id"),
                    {{QStringLiteral("id"), id}});
}

QVector<CareEntry> careHistory(Connection &connection, qint64 plant)
{
    QVector<CareEntry> out;
    Statement s(connection.handle(),
                QStringLiteral("select uhod, rabota, den from uhod where moi = :moi "
                               "order by den desc, uhod desc"));
    s.bind({{QStringLiteral("moi"), plant}});
    while (s.step()) {
        CareEntry e;
        e.id = s.column(0).toLongLong();
        e.plant = plant;
        // Any number other than that of Feeding comes out as Watering.
        e.work = s.column(1).toInt() == int(Work::Feeding) ? Work::Feeding : Work::Watering;
        e.day = dateOf(s.column(2));
        out << e;
    }
    return out;
}

QVector<SpeciesChoice> catalogueSpecies(Connection &connection)
{
    QVector<SpeciesChoice> out;
    Statement s(connection.handle(),
                QStringLiteral("select flora, rus, lat, Poliv, poch from flora order by rus, lat"));
    while (s.step()) {
        SpeciesChoice c;
        c.key = s.column(0).toLongLong();
        c.name = s.column(1).toString().trimmed();
        // A species without a Russian name is offered under its Latin one.
        if (c.name.isEmpty())
            c.name = s.column(2).toString();
        c.watering = intervalsFromText(s.column(3).toString());
        c.feeding = intervalsFromText(s.column(4).toString());
        out << c;
    }
    return out;
}

QVector<VarietyChoice> catalogueVarieties(Connection &connection, qint64 species)
{
    QVector<VarietyChoice> out;
    Statement s(connection.handle(),
                QStringLiteral("select kod, naz from pic where flora = :f order by naz"));
    s.bind({{QStringLiteral("f"), species}});
    while (s.step())
        out.append({s.column(0).toLongLong(), s.column(1).toString()});
    return out;
}

} // namespace Kovri::Care
