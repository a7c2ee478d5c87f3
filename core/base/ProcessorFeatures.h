#pragma once

// Code for AVX2 is built where the compiler can target it on x86-64, and run only where
// the processor has it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define GLYPHOR_BUILDS_AVX2
#endif

namespace glyphor {

// Whether the processor runs AVX2 instructions; false where none are built.
bool processorHasAvx2();

} // namespace glyphor
