#include "catalogues/planner/cli/aquariumplan.h"

#include "catalogues/planner/plannerrecords.h"
#include "data/datamodules.h"
#include "data/dberror.h"

namespace Kovri::Planner {

const char planUsage[] =
    "Usage: kovri-aquarium --fish NAME[:COUNT] ... --plant NAME ... [--folder DIR]\n"
    "Tells whether the fish and plants can share one tank: the common range of\n"
    "temperature, pH, GH and KH, the conflicts and why, the layers filled and empty,\n"
    "and the smallest tank they need (UTF-8, one text per line).\n"
    "\n"
    "  --fish NAME:COUNT  a fish by its Russian or Latin name and the number kept\n"
    "                     (1 when left out); may be given many times\n"
    "  --plant NAME       an aquarium plant by its Russian or Latin name\n"
    "  --folder DIR       program folder (default: the folder of this program)\n"
    "  --help             this text\n"
    "\n"
    "The tank: the largest minimal volume of the fish, grown to 1 litre per\n"
    "centimetre of every fish kept when they need more. A schooling fish wants at\n"
    "least 6; a predator eats fish less than half its size; a value of 0 in the\n"
    "catalogue is unknown and does not narrow a range.\n"
    "\n"
    "Exit status: 0 no conflict, 1 a conflict, 2 bad arguments, a name not in the\n"
    "database or no database to read.\n";

namespace {

// "Неон голубой:10" -> name and count; the count after the last colon.
QString parseFish(const QString &value, PlanOptions::Item *item)
{
    const int colon = value.lastIndexOf(QLatin1Char(':'));
    item->name = (colon < 0 ? value : value.left(colon)).trimmed();
    item->count = 1;
    if (colon >= 0) {
        bool ok = false;
        item->count = value.mid(colon + 1).trimmed().toInt(&ok);
        if (!ok || item->count < 1 || item->count > 9999)
            return QStringLiteral("--fish wants NAME:COUNT with a count from 1 to 9999, got %1")
                .arg(value);
    }
    if (item->name.isEmpty())
        return QStringLiteral("--fish wants a name, got %1").arg(value);
    return QString();
}

} // namespace

QString parsePlanArguments(const QStringList &args, PlanOptions *o, bool *help)
{
    *help = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            *help = true;
            return QString();
        }
        if (a != QLatin1String("--fish") && a != QLatin1String("--plant") &&
            a != QLatin1String("--folder"))
            return QStringLiteral("unknown option: %1").arg(a);
        if (i + 1 >= args.size())
            return QStringLiteral("missing value after %1").arg(a);
        const QString v = args[++i];
        if (a == QLatin1String("--folder")) {
            o->programFolder = v;
        } else if (a == QLatin1String("--fish")) {
            PlanOptions::Item item;
            const QString error = parseFish(v, &item);
            if (!error.isEmpty())
                return error;
            o->items << item;
        } else {
            PlanOptions::Item item;
            item.fish = false;
            item.name = v.trimmed();
            if (item.name.isEmpty())
                return QStringLiteral("--plant wants a name");
            o->items << item;
        }
    }
    if (o->items.isEmpty())
        return QStringLiteral("name at least one --fish or --plant");
    return QString();
}

PlanRun runPlan(const PlanOptions &options)
{
    PlanRun run;
    try {
        AquariumModule module;
        openAquariumDatabase(module, options.programFolder);
        // A record named twice is one line of the list, its counts added.
        QVector<Entry> entries;
        QVector<Species> list;
        for (const PlanOptions::Item &item : options.items) {
            QString latin;
            const std::optional<Species> found =
                findSpecies(module.mainConnection(), item.fish, item.name, item.count, &latin);
            if (!found) {
                run.error = (item.fish ? QStringLiteral("no fish named %1 in %2")
                                       : QStringLiteral("no plant named %1 in %2"))
                                .arg(item.name, module.mainConnection()->fileName());
                return run;
            }
            const int before = int(entries.size());
            const int at = addToList(entries, Entry{item.fish, latin, item.count});
            if (at == before)
                list << *found;
            else
                list[at].count = entries[at].count;
        }
        const Plan p = plan(list);
        run.lines = report(list, p);
        run.exitCode = p.ok() ? NoConflict : AnyConflict;
    } catch (const DbError &e) {
        run.exitCode = BadArguments;
        run.error = e.message();
    }
    return run;
}

} // namespace Kovri::Planner
