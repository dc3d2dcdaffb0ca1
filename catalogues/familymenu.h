#pragma once

#include <functional>

class QMenu;
class QWidget;

namespace Kovri {

// The pop-up menu "PopupMenu1" of a record dialog's family box with its one
// command "Справочник семейств" (action "N1"): a right click on `box` shows
// it, the command runs `openFamilies` through the error helper of `dialog`.
// The menu belongs to `owner`.
QMenu *addFamiliesMenu(QWidget *dialog, QWidget *owner, QWidget *box,
                       std::function<void()> openFamilies);

} // namespace Kovri
