#include "ProcessorFeatures.h"

namespace glyphor {

bool processorHasAvx2()
{
#ifdef GLYPHOR_BUILDS_AVX2
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

} // namespace glyphor
