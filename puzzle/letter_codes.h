// Which characters can be letters of a puzzle, and their upper case. A letter is one byte,
// read as Latin-1 wherever it is shown or typed.
#pragma once

namespace spandle {

// a to z, and the Latin-1 small letters whose capital is Latin-1 too, upper-cased; every other
// character unchanged.
char32_t UpperCasedKey(char32_t key);

// Whether a character may be typed into a letter set: a printable Latin-1 character other than
// the two cell codes (space and full stop) and the invisible no-break space and soft hyphen.
bool IsTypableLetter(char32_t code);

}  // namespace spandle
