/*
 * Links the planner with its two stores, the settings file that keeps the user's list and the
 * aquarium database that describes the species. readList and writeList share one text form for the
 * list, and addToList keeps a record to a single line in memory. findSpecies looks a record up by
 * name and has speciesAt turn its row into the planner's Species. The database must be open before
 * that, which openAquariumDatabase does.
 */
#include "catalogues/planner/plannerrecords.h"

#include "data/connection.h"
#include "data/datamodules.h"
#include "data/dataset.h"
#include "data/inifile.h"

#include <QDir>

#include <algorithm>

namespace Kovri::Planner {

namespace {

QString section()
{
    return QLatin1String(settingsSection);
}

// Indexes count from 0 and keys from 1: index 0 is "z1".
QString entryKey(int i)
{
    return QStringLiteral("z%1").arg(i + 1);
}

double number(const Dataset &d, int index, const char *field)
{
    // A missing field and a null both read as 0, the catalogue's mark for an unknown value.
    if (!d.hasField(QLatin1String(field)))
        return 0;
    const QVariant v = d.valueAt(index, QLatin1String(field));
    return v.isNull() ? 0 : v.toDouble();
}

} // namespace

QVector<Entry> readList(const IniFile &settings)
{
    QVector<Entry> list;
    bool ok = false;
    // Without a readable count the list is empty, whatever lines the section holds.
    const int n = settings.readString(section(), QStringLiteral("kolvo")).toInt(&ok);
    if (!ok)
        return list;
    // The limit keeps a damaged count from causing a huge number of reads; a negative one reads
    // nothing.
    for (int i = 0; i < std::min(n, 1000); ++i) {
        const QString line = settings.readString(section(), entryKey(i));
        // Only the first two colons divide the line, so the name may contain more. In
        // "ryba:10:Paracheirodon innesi" they are at 4 and 7, which gives the count "10" and the
        // name from 8 on.
        const int first = line.indexOf(QLatin1Char(':'));
        const int second = first < 0 ? -1 : line.indexOf(QLatin1Char(':'), first + 1);
        if (second < 0)
            continue;
        Entry e;
        const QString kind = line.left(first);
        if (kind != QLatin1String("ryba") && kind != QLatin1String("rast"))
            continue;
        e.fish = kind == QLatin1String("ryba");
        e.count = line.mid(first + 1, second - first - 1).toInt(&ok);
        e.latin = line.mid(second + 1).trimmed();
        if (!ok || e.count < 1 || e.latin.isEmpty())
            continue;
        // A plant has no number of its own, so a larger one in the file is dropped.
        if (!e.fish)
            e.count = 1;
        list << e;
    }
    return list;
}

void writeList(IniFile &settings, const QVector<Entry> &list)
{
    bool ok = false;
    // The old count must be read before it is replaced, since it tells how many stale lines are
    // left to blank.
    const int before = settings.readString(section(), QStringLiteral("kolvo")).toInt(&ok);
    // One rewrite: a list cut short by a failed write would read back as
    // another list.
    QVector<IniFile::Entry> entries;
    for (int i = 0; i < list.size(); ++i)
        entries.append({section(), entryKey(i),
                        QStringLiteral("%1:%2:%3")
                            .arg(list[i].fish ? QStringLiteral("ryba") : QStringLiteral("rast"))
                            .arg(list[i].count)
                            .arg(list[i].latin)});
    // With 5 lines before and 2 now, z3, z4 and z5 are blanked. The bound of 1000 matches the one
    // in readList.
    for (int i = int(list.size()); ok && i < std::min(before, 1000); ++i)
        entries.append({section(), entryKey(i), QString()});
    entries.append({section(), QStringLiteral("kolvo"), QString::number(list.size())});
    settings.writeStrings(entries);
}

int addToList(QVector<Entry> &list, const Entry &entry)
{
    for (int i = 0; i < list.size(); ++i) {
        Entry &e = list[i];
        // Letter case is ignored, but a fish and a plant of the same name stay separate lines.
        if (e.fish == entry.fish && e.latin.compare(entry.latin, Qt::CaseInsensitive) == 0) {
            // A count below 1 still adds one fish, so adding never lowers the number.
            if (e.fish)
                e.count += std::max(1, entry.count);
            return i;
        }
    }
    Entry e = entry;
    e.count = e.fish ? std::max(1, e.count) : 1;
    list << e;
    return int(list.size()) - 1;
}

Species speciesAt(const Dataset &d, int index, bool fish, int count)
{
    Species s;
    s.fish = fish;
    s.count = fish ? count : 1;
    // Records without a Russian name are shown by their Latin one.
    const QString rus = d.valueAt(index, QStringLiteral("Rus")).toString().trimmed();
    s.name = rus.isEmpty() ? d.valueAt(index, QStringLiteral("Naz")).toString().trimmed() : rus;
    s.water[size_t(Water::Temperature)] = {number(d, index, "Tsodm"), number(d, index, "Tsod")};
    s.water[size_t(Water::Ph)] = {number(d, index, "PHSodm"), number(d, index, "PHSod")};
    s.water[size_t(Water::Gh)] = {number(d, index, "GHSodm"), number(d, index, "GHSod")};
    // For a plant these fields, KH among them, keep the defaults of Species.
    if (fish) {
        s.water[size_t(Water::Kh)] = {number(d, index, "KHSodm"), number(d, index, "KHSod")};
        s.size = sizeFromText(d.valueAt(index, QStringLiteral("Razmer")).toString());
        s.predator = d.valueAt(index, QStringLiteral("hish")).toBool();
        s.schooling = d.valueAt(index, QStringLiteral("stay")).toBool();
        s.layers = layersFromText(d.valueAt(index, QStringLiteral("sloy")).toString());
        s.minVolume = int(number(d, index, "V"));
    }
    return s;
}

std::optional<Species> findSpecies(Connection *connection, bool fish, const QString &name,
                                   int count, QString *latin)
{
    Dataset d(QStringLiteral("plannerFind"), connection);
    // The Latin name first: a Russian name may be shared by two records.
    d.setSql(QStringLiteral("select * from %1 where naz = :name or rus = :name "
                            "order by case when naz = :name then 0 else 1 end, naz")
                 .arg(fish ? QStringLiteral("a") : QStringLiteral("rast")));
    d.setParam(QStringLiteral("name"), name.trimmed());
    d.open();
    // `latin` is left untouched when nothing is found.
    if (d.isEmpty())
        return std::nullopt;
    // Gives the record's own spelling, whichever name was asked for, so that callers can use it as
    // the key of a list.
    if (latin)
        *latin = d.valueAt(0, QStringLiteral("Naz")).toString().trimmed();
    return speciesAt(d, 0, fish, count);
}

void openAquariumDatabase(AquariumModule &module, const QString &programFolder)
{
    // absolutePath drops a trailing slash, so "/k" and "/k/" both become "/k/", and the file name
    // can simply be appended.
    const QString folder = QDir(programFolder).absolutePath() + QLatin1Char('/');
    const IniFile settings(folder + QStringLiteral("ktch.ini"));
    // The password has to be set before the module opens the database.
    module.setPassword(settings.readString(QStringLiteral("base"), QStringLiteral("all")));
    module.open(folder);
}

} // namespace Kovri::Planner
