// Finding the board's maps that keep its blank cells, as tables of images of mask bytes.
#include "solvers/exact/exact_symmetry.h"

namespace spandle {

TBoardSymmetries::TBoardSymmetries(const TExactPuzzle& puzzle) {
  const TBoardrec& board = puzzle.board;
  const int cols = board.Cols(), rows = board.Rows();
  // Touching and sharing a line survive every map of the square's group, and the givens'
  // effect is already in the candidates; only the blank cells have to map onto themselves.
  const auto image = [&](int g, TPoint p) -> TPoint {
    const int x = (g & 1) ? cols - 1 - p.X : p.X;
    const int y = (g & 2) ? rows - 1 - p.Y : p.Y;
    return (g & 4) ? TPoint{y, x} : TPoint{x, y};
  };
  for (int g = 1; g < 8; ++g) {
    if ((g & 4) && cols != rows) break;
    std::array<TCellMask, kMaxCells> to{};
    bool keeps = true;
    for (int v = 0; v < puzzle.vars && keeps; ++v) {
      const int w = puzzle.VarAt(image(g, puzzle.cells[v]));
      keeps = w >= 0;
      if (keeps) to[v] = TCellMask{1} << w;
    }
    if (!keeps) continue;
    // Each table doubles bit by bit: the bytes with bit i set are those below 2^i with the
    // image of that bit added, a loop the compiler makes wide.
    auto& lut = lut_[count_++];
    for (int byte = 0; byte < 4; ++byte) {
      auto& table = lut[byte];
      table[0] = 0;
      for (int i = 0; i < 8; ++i) {
        const int v = 8 * byte + i;
        const TCellMask bit = v < kMaxCells ? to[v] : 0;
        const unsigned half = 1u << i;
        for (unsigned m = 0; m < half; ++m) table[half + m] = table[m] | bit;
      }
    }
  }
}

}  // namespace spandle
