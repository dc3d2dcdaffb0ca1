/*
 * Holds the shared instances and program state as function-local statics, built at first call and
 * reached by reference from everywhere.
 */
#include "app/globals.h"

#include <QGuiApplication>

namespace Kovri {

Instances &app()
{
    static Instances instances;
    return instances;
}

ProgramState &state()
{
    static ProgramState s;
    return s;
}

bool showsOpacity()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace Kovri
