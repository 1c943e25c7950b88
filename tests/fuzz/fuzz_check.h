// What every fuzz target checks besides "no crash": a property that must hold for the input. A
// broken property stops the run like a crash, so that libFuzzer keeps the input that broke it.
#pragma once
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                                             \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "property broken at %s:%d: %s\n", __FILE__, __LINE__, (what)); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)
