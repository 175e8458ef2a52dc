// What the letters box lets in.
#include "letters_validator.h"

#include "puzzle/letter_codes.h"

namespace spandle {

QValidator::State TLettersValidator::validate(QString& input, int&) const {
  // One byte per letter: nothing beyond Latin-1, and neither of the cell codes.
  for (QChar& ch : input) {
    const char32_t upper = UpperCasedKey(ch.unicode());
    if (!IsTypableLetter(upper)) return Invalid;
    ch = QChar(static_cast<char16_t>(upper));
  }
  return Acceptable;
}

}  // namespace spandle
