// Whether the SSE2 paths are built: on x86-64, where every processor has SSE2. Elsewhere the
// plain loops beside them give the same results.
#pragma once

#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
#define CUMDIM_SSE2 1
#include <emmintrin.h>
#else
#define CUMDIM_SSE2 0
#endif
