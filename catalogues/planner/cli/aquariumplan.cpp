/*
 * Turns the command line into a list of fish and plants, and that list into report lines and an
 * exit code. parsePlanArguments fills the options in the order given and returns an error text for
 * a bad line. runPlan then opens the folder's aquarium database, looks up each item, merges
 * repeated records and hands the species to the planner. Database errors and unknown names end up
 * in the run's `error` instead of leaving as exceptions.
 */
#include "catalogues/planner/cli/aquariumplan.h"

#include "catalogues/planner/plannerrecords.h"
#include "data/datamodules.h"
#include "data/dberror.h"

namespace Kovri::Planner {

const char planUsage[] =
    "Использование: kovri-aquarium --fish НАЗВАНИЕ[:ЧИСЛО] ... --plant НАЗВАНИЕ ...\n"
    "                      [--folder ПАПКА]\n"
    "       kovri-aquarium --water --ph P --kh K --temp T --tan X  (CO2 и NH3;\n"
    "                      подробнее: kovri-aquarium --water --help)\n"
    "Говорит, могут ли рыбы и растения жить в одном аквариуме: общий диапазон\n"
    "температуры, pH, GH и KH, конфликты и их причины, занятые и свободные слои\n"
    "и самый маленький аквариум, который им нужен (UTF-8, по тексту в строке).\n"
    "\n"
    "  --fish НАЗВАНИЕ:ЧИСЛО  рыба по русскому или латинскому названию и сколько\n"
    "                         их (1, если число не указано); можно много раз\n"
    "  --plant НАЗВАНИЕ       аквариумное растение по русскому или латинскому названию\n"
    "  --folder ПАПКА         папка программы (по умолчанию папка этой команды)\n"
    "  --help                 этот текст\n"
    "\n"
    "Аквариум: наибольший из наименьших объёмов рыб, увеличенный до 1 литра на\n"
    "сантиметр каждой рыбы, если им нужно больше. Стайной рыбе нужно не меньше\n"
    "6 особей; хищник ест рыб короче трети своей длины (донных — только если сам\n"
    "держится у дна); 0 в каталоге — значение неизвестно и диапазон не сужает.\n"
    "\n"
    "Коды выхода: 0 — конфликтов нет, 1 — есть конфликт, 2 — неверные аргументы,\n"
    "названия нет в базе или базу не прочитать.\n";

namespace {

// "Неон голубой:10" -> name and count; the count after the last colon.
QString parseFish(const QString &value, PlanOptions::Item *item)
{
    // Searching from the end lets a name hold a colon when a count follows: "A:B:3" is the name
    // "A:B" and 3. Without a count, "A:B" is refused, because "B" is read as the number.
    const int colon = value.lastIndexOf(QLatin1Char(':'));
    item->name = (colon < 0 ? value : value.left(colon)).trimmed();
    item->count = 1;
    if (colon >= 0) {
        bool ok = false;
        item->count = value.mid(colon + 1).trimmed().toInt(&ok);
        // `ok` is false for an empty count too, so "Неон:" is an error and does not fall back to
        // 1.
        if (!ok || item->count < 1 || item->count > 9999)
            return QStringLiteral("--fish: нужно НАЗВАНИЕ:ЧИСЛО с числом от 1 до 9999, а не %1")
                .arg(value);
    }
    // Reached by ":5", whose count is good but whose name is empty.
    if (item->name.isEmpty())
        return QStringLiteral("--fish: нужно название, а не %1").arg(value);
    return QString();
}

} // namespace

QString parsePlanArguments(const QStringList &args, PlanOptions *o, bool *help)
{
    *help = false;
    // Starts at 1 because the first argument is the program's own name.
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            *help = true;
            // Help ends the parsing at once: later arguments are not checked and no item is
            // required, but a mistake before it has already been returned.
            return QString();
        }
        if (a != QLatin1String("--fish") && a != QLatin1String("--plant") &&
            a != QLatin1String("--folder"))
            return QStringLiteral("неизвестный параметр: %1").arg(a);
        if (i + 1 >= args.size())
            return QStringLiteral("нет значения после %1").arg(a);
        // Steps over the value, so that the loop does not take it for an option.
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
                return QStringLiteral("--plant: нужно название");
            o->items << item;
        }
    }
    // A folder alone leaves nothing to plan.
    if (o->items.isEmpty())
        return QStringLiteral("укажите хотя бы одну рыбу (--fish) или растение (--plant)");
    return QString();
}

PlanRun runPlan(const PlanOptions &options)
{
    // A new run holds BadArguments, so the early return for an unknown name needs to set only the
    // error.
    PlanRun run;
    try {
        AquariumModule module;
        openAquariumDatabase(module, options.programFolder);
        // A record named twice is one line of the list, its counts added.
        QVector<Entry> entries;
        // Runs parallel to `entries`: the same index is the same record in both, which the update
        // by `at` below relies on.
        QVector<Species> list;
        for (const PlanOptions::Item &item : options.items) {
            QString latin;
            const std::optional<Species> found =
                findSpecies(module.mainConnection(), item.fish, item.name, item.count, &latin);
            if (!found) {
                run.error = (item.fish ? QStringLiteral("нет рыбы «%1» в базе %2")
                                       : QStringLiteral("нет растения «%1» в базе %2"))
                                .arg(item.name, module.mainConnection()->fileName());
                return run;
            }
            // addToList returns the old size when it appends, and a smaller index when the record
            // was there. The key is the Latin name from the database, so a Russian and a Latin
            // name of one record meet: 4 and then 6 of it give index 0 against a size of 1, and
            // the count becomes 10.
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
