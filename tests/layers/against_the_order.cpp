// Compiled against the puzzle layer alone: the build of that layer must refuse it, since the
// puzzle layer is built on nothing and cannot see the solvers.
#include "solvers/exact/exact_solver.h"
