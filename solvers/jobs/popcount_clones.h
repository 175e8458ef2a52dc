// SPANDLE_POPCOUNT_CLONES: a hot function built twice, for processors with a popcount
// instruction and for every other, the loader choosing one. The searches and counts spend
// much of their time counting the bits of cell masks; the x86-64 baseline that packages are
// built for has no such instruction, where nearly every processor in use has one. The
// sanitizer builds keep one build of each, the one for every processor, and test it.
//
// GCC 12 takes a call to such a function for one that throws nothing. A caller with an object
// to destroy, or a try block, around the call ends the program (std::terminate) when the
// function throws, as the search does when its table finds no memory: the unwinder finds no
// entry for the call. So these functions are called only from functions that have neither;
// frames without either pass the exception on.
#pragma once

#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define SPANDLE_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define SPANDLE_POPCOUNT_CLONES
#endif
