#include "app/globals.h"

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

} // namespace Kovri
