// What the window is doing, which its handlers consult: playing, building, or running one of
// the two searches.
#pragma once

namespace spandle {

enum class TMode { Play = 0, Build = 1, PermutationSearch = 2, RecursiveSearch = 3 };

}  // namespace spandle
