// A small plug-in library for the host's tests. Each variant (TEST_VARIANT)
// exports a different set of the plug-in functions; the texts are
// Windows-1251 bytes, as a plug-in returns them.

#include "plugins/host/pluginabi.h"

#include <QLabel>
#include <QString>
#include <QVariant>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

using namespace Kovri;

#ifndef TEST_VARIANT
#error "each test library names its variant"
#endif

#define VARIANT_alpha 1
#define VARIANT_beta 2
#define VARIANT_badpicture 3
#define VARIANT_fullpage 4
#define VARIANT_nocategory 5
#define VARIANT_noinit 6
#define VARIANT_newcategory 7
#define VARIANT_execless 8
#define VARIANT_crashsegv 9
#define VARIANT_crashabort 10
#define VARIANT_crashthrow 11
#define VARIANT_crashexit 12

#define CAT2(a, b) a##b
#define CAT(a, b) CAT2(a, b)
#define VARIANT CAT(VARIANT_, TEST_VARIANT)
#define STR2(a) #a
#define STR(a) STR2(a)

namespace {

// Marks the host's main window with the library that ran, so a test sees
// which command ran and that the application object led to the window.
[[maybe_unused]] bool markRun(KovriApplication *application)
{
    QWidget *window = Kovri::hostMainWindow(application);
    if (!window)
        return false;
    window->setProperty("lastPluginRun", QStringLiteral(STR(TEST_VARIANT)));
    window->setProperty("lastPluginFolder", Kovri::hostProgramFolder(application));
    return true;
}

[[maybe_unused]] QWidget *makePage()
{
    auto *page = new QLabel(QStringLiteral(STR(TEST_VARIANT)));
    page->setObjectName(QStringLiteral("page_" STR(TEST_VARIANT)));
    return page;
}

} // namespace

#if VARIANT == VARIANT_alpha
// "Команда альфа"
const char *PluginNameZelvora()
{
    return "\xCA\xEE\xEC\xE0\xED\xE4\xE0\x20\xE0\xEB\xFC\xF4\xE0";
}
bool PluginExec(KovriApplication *application)
{
    return markRun(application);
}
#elif VARIANT == VARIANT_beta
// "Команда бета"
const char *PluginNameZelvora()
{
    return "\xCA\xEE\xEC\xE0\xED\xE4\xE0\x20\xE1\xE5\xF2\xE0";
}
bool PluginExec(KovriApplication *application)
{
    return markRun(application);
}
#elif VARIANT == VARIANT_badpicture
// "Без картинки"
const char *PluginNameZelvora()
{
    return "\xC1\xE5\xE7\x20\xEA\xE0\xF0\xF2\xE8\xED\xEA\xE8";
}
bool PluginExec(KovriApplication *application)
{
    return markRun(application);
}
#elif VARIANT == VARIANT_execless
// "Без вызова"
const char *PluginNameZelvora()
{
    return "\xC1\xE5\xE7\x20\xE2\xFB\xE7\xEE\xE2\xE0";
}
#elif VARIANT == VARIANT_fullpage
// "Расчет" in "Аквариумистика"
const char *PluginNameZelvora2()
{
    return "\xD0\xE0\xF1\xF7\xE5\xF2";
}
const char *Pluginkat()
{
    return "\xC0\xEA\xE2\xE0\xF0\xE8\xF3\xEC\xE8\xF1\xF2\xE8\xEA\xE0";
}
QWidget *Initialisation()
{
    return makePage();
}
#elif VARIANT == VARIANT_nocategory
// "Без категории", no category of its own
const char *PluginNameZelvora2()
{
    return "\xC1\xE5\xE7\x20\xEA\xE0\xF2\xE5\xE3\xEE\xF0\xE8\xE8";
}
QWidget *Initialisation()
{
    return makePage();
}
#elif VARIANT == VARIANT_noinit
// "Без страницы" in "Аквариумистика", no window
const char *PluginNameZelvora2()
{
    return "\xC1\xE5\xE7\x20\xF1\xF2\xF0\xE0\xED\xE8\xF6\xFB";
}
const char *Pluginkat()
{
    return "\xC0\xEA\xE2\xE0\xF0\xE8\xF3\xEC\xE8\xF1\xF2\xE8\xEA\xE0";
}
#elif VARIANT == VARIANT_newcategory
// "Террариум" in "Террариумистика", a category the panel does not have
const char *PluginNameZelvora2()
{
    return "\xD2\xE5\xF0\xF0\xE0\xF0\xE8\xF3\xEC";
}
const char *Pluginkat()
{
    return "\xD2\xE5\xF0\xF0\xE0\xF0\xE8\xF3\xEC\xE8\xF1\xF2\xE8\xEA\xE0";
}
QWidget *Initialisation()
{
    return makePage();
}
#elif VARIANT == VARIANT_crashsegv
// A menu command whose caption kills the process.
const char *PluginNameZelvora()
{
    std::raise(SIGSEGV);
    return "";
}
#elif VARIANT == VARIANT_crashabort
// Page plug-ins whose window is never made: the process ends instead.
const char *PluginNameZelvora2()
{
    return "abort";
}
QWidget *Initialisation()
{
    std::abort();
}
#elif VARIANT == VARIANT_crashthrow
const char *PluginNameZelvora2()
{
    return "throw";
}
QWidget *Initialisation()
{
    throw std::runtime_error("no window");
}
#elif VARIANT == VARIANT_crashexit
const char *PluginNameZelvora2()
{
    return "exit";
}
QWidget *Initialisation()
{
    std::exit(3);
}
#else
#error "unknown variant"
#endif
