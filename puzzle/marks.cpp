// The mark alphabet and the letters of a cell's marks.
#include "puzzle/marks.h"

#include <algorithm>

namespace spandle {

// Turns letters into mark bits and back by their place in a sorted alphabet, so bits have meaning
// only with the alphabet they were made from: in "ACE", E is bit 2, value 4.
bool TCellMarks::Empty() const {
  return std::all_of(bits.begin(), bits.end(), [](TMarkBits b) { return b == 0; });
}

std::string MarkAlphabet(const std::string& fill) {
  std::string alphabet;
  for (const char letter : fill)
    if (IsLetterCode(letter) && alphabet.find(letter) == std::string::npos) alphabet += letter;
  // Compared as unsigned, so letters above 0x7F sort last even where char is signed.
  std::sort(alphabet.begin(), alphabet.end(), [](char a, char b) {
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
  });
  // Keeps every place within the 32 bits that MarkBit shifts into.
  if (alphabet.size() > kMaxMarkLetters) alphabet.resize(kMaxMarkLetters);
  return alphabet;
}

TMarkBits MarkBit(const std::string& alphabet, char letter) {
  const std::size_t at = alphabet.find(letter);
  return at == std::string::npos ? 0 : TMarkBits{1} << at;
}

std::string MarkedLetters(const std::string& alphabet, TMarkBits bits) {
  std::string letters;
  for (std::size_t i = 0; i < alphabet.size(); ++i)
    if (bits & (TMarkBits{1} << i)) letters += alphabet[i];
  return letters;
}

}  // namespace spandle
