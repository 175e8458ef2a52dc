// The folders an installed or a portable Spandle works with, as Qt names them on this system:
// the library file to use and the help page to open.
#pragma once

#include <QString>

#include "library/library_location.h"

namespace spandle {

// The library of the program whose executable is in `programDir`: the portable copy beside it,
// else the user's own file in the per-user data folder, fed from the shipped library.
TLibraryLocation LocateLibraryFor(const QString& programDir);

// The help page: beside the executable (a build folder), else in the installed data folder.
QString FindHelpPage(const QString& programDir);

}  // namespace spandle
