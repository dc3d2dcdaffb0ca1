#pragma once

class QMenu;
class QMenuBar;

namespace Kovri {

// Gives every command of a menu bar and of its menus and submenus that has
// none an accelerator letter (the underlined letter Alt or the open menu
// answers to): the first letter of one of its words that no other command
// of the same menu has, else any such letter of its caption. A caption that
// already has one, or holds an "&" of its own, is left as it is. What the
// user reads does not change beyond the underline.
void assignAccelerators(QMenuBar *bar);
void assignAccelerators(QMenu *menu);

} // namespace Kovri
