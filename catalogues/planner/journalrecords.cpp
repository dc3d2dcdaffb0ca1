/*
 * Keeps the water journal in the table zhurnal, one row for each entry. Reading and writing share
 * one column list, built by columnNames, and params supplies a value under each of those names. A
 * column added to one must therefore be added to the other, and to the positions readJournal
 * counts on.
 */
#include "catalogues/planner/journalrecords.h"

#include "data/connection.h"
#include "data/rowwrites.h"

#include <QVariantMap>

namespace Kovri::Planner {

namespace {

// The columns of the readings, in the order of Measure.
const char *const columns[measureCount] = {"temp", "ph",  "gh",  "kh", "nh4",
                                           "no2",  "no3", "po4", "fe"};

// A reading not taken is stored as null, which keeps it apart from a measured 0; the overload
// below turns null back into an empty value.
QVariant optional(const std::optional<double> &v)
{
    return v ? QVariant(*v) : QVariant();
}

std::optional<double> optional(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

QVariantMap params(const JournalEntry &e)
{
    QVariantMap p;
    p.insert(QStringLiteral("vremya"), journalTimeText(e.when));
    for (int m = 0; m < measureCount; ++m)
        p.insert(QLatin1String(columns[m]), optional(e.values[size_t(m)]));
    p.insert(QStringLiteral("podmena"), optional(e.waterChange));
    p.insert(QStringLiteral("prim"), e.note);
    return p;
}

QStringList columnNames()
{
    QStringList out{QStringLiteral("vremya")};
    for (const char *c : columns)
        out << QLatin1String(c);
    out << QStringLiteral("podmena") << QStringLiteral("prim");
    return out;
}

} // namespace

QVector<JournalEntry> readJournal(Connection &connection)
{
    QVector<JournalEntry> out;
    // The key comes first, so columnNames begins at position 1: the time is 1, the nine readings
    // are 2 to 10, the water change 11 and the note 12. Entries of the same time are ordered by
    // key, which keeps their order stable.
    Statement s(connection.handle(),
                QStringLiteral("select zhurnal, %1 from zhurnal order by vremya, zhurnal")
                    .arg(columnNames().join(QStringLiteral(", "))));
    while (s.step()) {
        JournalEntry e;
        e.id = s.column(0).toLongLong();
        e.when = journalTimeFromText(s.column(1).toString());
        for (int m = 0; m < measureCount; ++m)
            e.values[size_t(m)] = optional(s.column(2 + m));
        e.waterChange = optional(s.column(2 + measureCount));
        e.note = s.column(3 + measureCount).toString();
        out << e;
    }
    return out;
}

qint64 addJournalEntry(Connection &connection, const JournalEntry &entry)
{
    // The `id` of the entry is not used here; the caller gets the new key as the result.
    return insertRow(connection, QStringLiteral("zhurnal"), columnNames(), params(entry));
}

void updateJournalEntry(Connection &connection, const JournalEntry &entry)
{
    updateRow(connection, QStringLiteral("zhurnal"), columnNames(), params(entry), entry.id);
}

void removeJournalEntry(Connection &connection, qint64 id)
{
    connection.exec(QStringLiteral("delete from zhurnal where zhurnal = :zhurnal"),
                    {{QStringLiteral("zhurnal"), id}});
}

} // namespace Kovri::Planner
