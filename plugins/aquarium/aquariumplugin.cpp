// The aquarium calculator as a page plug-in: an item "Расчет аквариума" in
// the category "Аквариумистика" and the calculator window on a page of its
// own for the whole run.

#include "plugins/aquarium/aquariumcalculator.h"
#include "plugins/host/pluginabi.h"

#include <QPointer>

using namespace Kovri;

namespace {
// Kept by the library; the program's page becomes its parent.
QPointer<AquariumCalculator> calculator;
} // namespace

const char *PluginNameZelvora2()
{
    return "\xD0\xE0\xF1\xF7\xE5\xF2\x20\xE0\xEA\xE2\xE0\xF0\xE8\xF3\xEC\xE0"; // "Расчет аквариума"
}

const char *Pluginkat()
{
    return "\xC0\xEA\xE2\xE0\xF0\xE8\xF3\xEC\xE8\xF1\xF2\xE8\xEA\xE0"; // "Аквариумистика"
}

QWidget *Initialisation()
{
    // Made hidden and without a parent; it shows itself on its timer.
    calculator = new AquariumCalculator;
    return calculator;
}
