// How the program presents itself to the desktop: its name, the id of its desktop entry and
// its icon.
#pragma once

#include <QIcon>
#include <QSettings>
#include <memory>

namespace spandle {

// The reverse-DNS id of the desktop entry, the icon and the metainfo.
inline constexpr const char* kApplicationId = "io.github.spandle.Spandle";

// Sets the application's name ("spandle", which names the per-user data folder), its desktop
// file name and its icon. Call once, right after the application object is made.
void SetUpApplication();

// Where the player's options and best times are kept between starts: "spandle/spandle.ini"
// in the user's config folder.
std::unique_ptr<QSettings> OptionSettings();

// The program's icon at every size it ships in.
QIcon ProgramIcon();

}  // namespace spandle
