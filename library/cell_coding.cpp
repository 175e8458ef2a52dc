// Coding and decoding of the Black and Prefill cell lists.
#include "library/cell_coding.h"

namespace spandle {
namespace {

// Converts between lists of board cells and text made of fixed-length groups. One decoder serves
// both formats, stepping by 3 or 4 characters; at the first bad group it drops the cells already
// read, so an error never comes with cells. The encoders write the same groups with one digit per
// coordinate, which holds only for columns and rows below 10. The digit test is plain ASCII and
// ignores the locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

TCellDecoding Decode(std::string_view value, size_t groupSize) {
  TCellDecoding result;
  int entry = 0;
  for (size_t pos = 0; pos < value.size(); pos += groupSize) {
    ++entry;
    const std::string_view group = value.substr(pos, groupSize);
    const std::string shown =
        "entry " + std::to_string(entry) + " (\"" + std::string(group) + "\")";
    // Only the last separator may be missing: "12,34" reads as two Black cells, while "12,3" is
    // cut short.
    if (group.size() < groupSize - 1) {
      result.error = shown + " is cut short";
      result.cells.clear();
      return result;
    }
    if (!IsDigit(group[0]) || !IsDigit(group[1])) {
      result.error =
          shown + " has a " + (IsDigit(group[0]) ? "row" : "column") + " that is not a digit";
      result.cells.clear();
      return result;
    }
    TCodedCell cell{group[0] - '0', group[1] - '0', kBlack};
    // Taken by position, so a comma can itself be the character: "12,," gives a comma.
    if (groupSize == 4) cell.code = group[2];
    if (cell.code == '\0') {
      result.error = "entry " + std::to_string(entry) +
                     " gives a NUL character (code 0), which "
                     "cannot be a letter";
      result.cells.clear();
      return result;
    }
    result.cells.push_back(cell);
  }
  return result;
}

}  // namespace

TCellDecoding DecodeBlack(std::string_view value) { return Decode(value, 3); }
TCellDecoding DecodePrefill(std::string_view value) { return Decode(value, 4); }

std::string EncodeBlack(const TBoardrec& grid) {
  std::string value;
  for (int c = 0; c < grid.Cols(); ++c)
    for (int r = 0; r < grid.Rows(); ++r)
      if (grid[c][r] == kBlack) {
        value += static_cast<char>('0' + c);
        value += static_cast<char>('0' + r);
        value += ',';
      }
  return value;
}

std::string EncodePrefill(const TBoardrec& grid, const TCellList& cells) {
  std::string value;
  for (const TPoint& cell : cells) {
    if (!grid.Contains(cell.X, cell.Y)) continue;
    value += static_cast<char>('0' + cell.X);
    value += static_cast<char>('0' + cell.Y);
    value += grid.at(cell);
    value += ',';
  }
  return value;
}

}  // namespace spandle
