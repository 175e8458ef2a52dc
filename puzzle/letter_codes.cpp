// Letter characters and their upper case.
#include "puzzle/letter_codes.h"

#include "puzzle/board.h"

namespace spandle {

char32_t UpperCasedKey(char32_t key) {
  if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
  // Latin-1 small letters a-grave to thorn (not the division sign) have their capitals 32
  // below; sharp s and y-diaeresis have none in Latin-1.
  if (key >= 0xE0 && key <= 0xFE && key != 0xF7) return key - 0x20;
  return key;
}

bool IsTypableLetter(char32_t code) {
  if (code == static_cast<unsigned char>(kBlank) || code == static_cast<unsigned char>(kBlack))
    return false;
  if (code > 0x20 && code < 0x7F) return true;
  return code > 0xA0 && code <= 0xFF && code != 0xAD;
}

}  // namespace spandle
