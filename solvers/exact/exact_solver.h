// The exact solver: counts a puzzle's solutions (up to a limit), gives the first one found,
// proves there is none, and finds hints. Independent of the window's two searches.
//
// Words its files use in one sense throughout:
// - kind: one letter of the letters to place, with all its copies ("AAB" places two kinds, A
//   with two copies and B with one); the model calls its kinds, and black, types.
// - next in code: two letters whose codes differ by one, as B and C; under ConsecRule such
//   letters, like two copies of one letter, may not touch.
// - chain: kinds whose codes follow one another without a gap (A, B, C), each next in code to
//   the one before; under ConsecRule kinds of different chains never clash.
// - part: a share of a counting scheme's layer, its hash table of its own, filled under its
//   own lock so that threads filing states seldom wait for one another.
#pragma once

#include "solvers/exact/exact_count.h"
#include "solvers/exact/exact_hint.h"
#include "solvers/exact/exact_memory.h"
#include "solvers/exact/exact_message.h"
