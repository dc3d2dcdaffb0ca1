#pragma once

namespace Kovri {

// Loads Qt's own Russian texts (the buttons of message boxes, the file and
// colour dialogs, the text boxes' context menus) into the running
// application. Tells whether the translation was found; without it those
// texts stay in English and the program works all the same.
bool loadQtTranslation();

} // namespace Kovri
