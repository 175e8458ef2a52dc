// Conversions between the program's byte strings and Qt's strings.
#pragma once

#include <QString>
#include <string>

namespace spandle {

// Names and texts are UTF-8; a cell or a letter is one byte of Latin-1. A byte string that
// is not valid UTF-8 is therefore read as Latin-1, which keeps single letters above 127 intact.
QString ToQ(const std::string& text);
// The letter box and the grid hold single-byte characters: Latin-1.
std::string LettersFromQ(const QString& text);
// Names typed by the user: UTF-8.
std::string TextFromQ(const QString& text);

}  // namespace spandle
