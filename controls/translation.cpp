/*
 * Installs Qt's Russian catalogue through a translator owned by the application object, which must
 * therefore exist before the call; a failed load deletes the translator at once.
 */
#include "controls/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Kovri {

bool loadQtTranslation()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace Kovri
