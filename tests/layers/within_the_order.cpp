// Compiled against the solvers layer: it builds on the puzzle layer, so this include is found.
#include "puzzle/board.h"
#include "solvers/exact/exact_solver.h"
