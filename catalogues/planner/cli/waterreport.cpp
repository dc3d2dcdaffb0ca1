/*
 * Reads water readings from the command line and turns them into judged lines of text with an exit
 * code. parseWaterArguments stores each reading in its optional field and accepts the line only if
 * the CO2 figure, the NH3 figure or both can be worked out. runWater passes the fields on as they
 * are, empty ones included, and derives the exit code from the verdicts.
 */
#include "catalogues/planner/cli/waterreport.h"

#include "catalogues/planner/waterchemistry.h"

namespace Kovri::Planner {

const char waterUsage[] =
    "Использование: kovri-aquarium --water --ph P [--kh K] [--temp T --tan X]\n"
    "Растворённый CO2 по pH и KH и свободный аммиак NH3 по общему аммонию, pH\n"
    "и температуре, с оценкой (числа можно писать с запятой: 6,8).\n"
    "\n"
    "  --ph P    pH воды (от 3 до 11)\n"
    "  --kh K    карбонатная жёсткость, °dH (для CO2)\n"
    "  --temp T  температура, °C (для NH3)\n"
    "  --tan X   общий аммоний NH3/NH4+ по тесту, мг/л (для NH3)\n"
    "\n"
    "CO2 (мг/л) = 3 × KH × 10^(7 − pH): до 10 мало для растений, до 30 норма,\n"
    "до 40 много, больше 40 опасно для рыб.\n"
    "Доля NH3 = 1 / (10^(pKa − pH) + 1), pKa = 0,09018 + 2729,92 / (273,15 + T):\n"
    "меньше 0,02 мг/л безопасно, от 0,02 вредно, если держится долго, от 0,05 опасно.\n"
    "\n"
    "Коды выхода: 0 — обе величины в безопасных пределах, 1 — одна нет,\n"
    "2 — неверные аргументы.\n";

bool asksForWater(const QStringList &args)
{
    // The word may stand anywhere on the line; the parser skips it wherever it comes.
    return args.contains(QStringLiteral("--water"));
}

QString parseWaterArguments(const QStringList &args, WaterOptions *o, bool *help)
{
    *help = false;
    // Ties an option to the measure its value is checked as and to the field it fills, so one loop
    // serves them all. A new reading needs a new row here.
    struct Option
    {
        const char *name;
        Measure measure;
        std::optional<double> WaterOptions::*field;
    };
    const Option options[] = {{"--ph", Measure::Ph, &WaterOptions::ph},
                              {"--kh", Measure::Kh, &WaterOptions::kh},
                              {"--temp", Measure::Temperature, &WaterOptions::temperature},
                              {"--tan", Measure::Ammonia, &WaterOptions::totalAmmonia}};
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            *help = true;
            return QString();
        }
        if (a == QLatin1String("--water"))
            continue;
        const Option *found = nullptr;
        for (const Option &opt : options)
            if (a == QLatin1String(opt.name))
                found = &opt;
        if (!found)
            return QStringLiteral("неизвестный параметр: %1").arg(a);
        if (i + 1 >= args.size())
            return QStringLiteral("нет значения после %1").arg(a);
        // The value is written straight into the field through the member pointer.
        const QString error = checkMeasure(found->measure, args[++i], &(o->*found->field));
        if (!error.isEmpty())
            return QStringLiteral("%1: %2").arg(a, error);
        // No error text does not prove that a number was stored, so a field still empty counts as
        // a missing value.
        if (!(o->*found->field))
            return QStringLiteral("нет значения после %1").arg(a);
    }
    if (!o->ph)
        return QStringLiteral("укажите pH (--ph)");
    // pH is known to be present from here on, so only the other readings decide which figures are
    // complete.
    const bool co2 = o->kh.has_value();
    const bool nh3 = o->temperature && o->totalAmmonia;
    if (!co2 && !nh3)
        return QStringLiteral("укажите KH (--kh) для CO2 или температуру и аммоний "
                              "(--temp и --tan) для NH3");
    // Half of the NH3 pair is refused even when CO2 is complete: --ph 7 --kh 4 --temp 25 ends here
    // for want of --tan.
    if (!nh3 && (o->temperature || o->totalAmmonia))
        return QStringLiteral("для NH3 нужны и --temp, и --tan");
    return QString();
}

WaterRun runWater(const WaterOptions &o)
{
    WaterRun run;
    // A new run starts at 2, the code for bad arguments. One verdict other than Safe raises it to
    // 1, and later safe ones do not lower it.
    run.exitCode = 0;
    for (const Judged &j : judgeReadings(o.ph, o.kh, o.temperature, o.totalAmmonia)) {
        run.lines << j.text;
        if (j.verdict != Verdict::Safe)
            run.exitCode = 1;
    }
    return run;
}

} // namespace Kovri::Planner
