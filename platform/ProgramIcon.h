#pragma once
// The program's own icon, for its windows: built into the program from its
// module's picture, at each of the usual sizes.
#include <QIcon>

namespace platform {

// The sizes built in; the desktop's theme icon of the program's name where
// none is (a program built without its pictures).
QIcon ProgramIcon();

}
