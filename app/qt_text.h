// Conversions between the program's byte strings and Qt's strings.
#pragma once

#include <QString>
#include <string>

namespace spandle {

// Names and texts are UTF-8; a cell or a letter is one byte of Latin-1. A byte string that
// is not valid UTF-8 is therefore read as Latin-1, which keeps single letters above 127 intact.
QString ToQ(const std::string& text);
// Letters and cell texts are single bytes, one character each: Latin-1, both ways. A character
// beyond Latin-1 has no byte; the letter box and the grid never let one in.
std::string LettersFromQ(const QString& text);
QString LettersToQ(const std::string& letters);
// Names typed by the user: UTF-8.
std::string TextFromQ(const QString& text);

}  // namespace spandle
