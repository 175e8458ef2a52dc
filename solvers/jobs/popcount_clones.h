// SPANDLE_POPCOUNT_CLONES: a hot function built three times, the loader choosing one: for
// processors of the x86-64-v3 level, whose bit instructions find, clear or mask out a set bit
// in one step; for those with a popcount instruction; and for every other. The searches and
// counts spend much of their time counting and walking the bits of cell masks; the x86-64
// baseline that packages are built for has neither kind of instruction, where nearly every
// processor in use has both (the x86-64-v3 build takes 3 per cent fewer instructions for the
// same search). The sanitizer builds keep one build of each, the one for every processor,
// and test it.
//
// GCC 12 takes a call to such a function for one that throws nothing. A caller with an object
// to destroy, or a try block, around the call ends the program (std::terminate) when the
// function throws, as the search does when its table finds no memory: the unwinder finds no
// entry for the call. So these functions are called only from functions that have neither;
// frames without either pass the exception on.
#pragma once

#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define SPANDLE_POPCOUNT_CLONES \
  __attribute__((target_clones("arch=x86-64-v3", "popcnt", "default")))
#else
#define SPANDLE_POPCOUNT_CLONES
#endif
