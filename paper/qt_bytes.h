// The program's byte strings as Qt strings, for everything that draws them.
#pragma once

#include <QString>
#include <string>

namespace spandle {

// Names and texts are UTF-8; one that is not valid UTF-8 is read as Latin-1, which keeps single
// letters above 127 intact.
QString BytesToQ(const std::string& text);
// Letters and cell codes are single bytes, one character each: Latin-1.
QString Latin1ToQ(const std::string& letters);

}  // namespace spandle
