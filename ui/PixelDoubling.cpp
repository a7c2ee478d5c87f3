#include "PixelDoubling.h"

#include "ProcessorFeatures.h"

#ifdef GLYPHOR_BUILDS_AVX2
#include <immintrin.h>
#endif

namespace {

void doubleOneByOne(quint32 *to, const quint32 *from, int count)
{
    for (int i = 0; i < count; ++i)
        to[2 * i] = to[2 * i + 1] = from[i];
}

#ifdef GLYPHOR_BUILDS_AVX2
// Painting the view is bound by its stores: with 32-byte stores it costs about what a copy
// of the shown bytes does, a third less than with 16-byte ones on the processors measured.
// Most x86 processors of the last ten years have them.
__attribute__((target("avx2"))) void doubleWithAvx2(quint32 *to, const quint32 *from, int count)
{
    const __m256i firstHalf = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m256i secondHalf = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(to + 2 * i),
                            _mm256_permutevar8x32_epi32(pixels, firstHalf));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(to + 2 * i + 8),
                            _mm256_permutevar8x32_epi32(pixels, secondHalf));
    }
    doubleOneByOne(to + 2 * i, from + i, count - i);
}
#endif

} // namespace

void doublePixels(quint32 *to, const quint32 *from, int count)
{
#ifdef GLYPHOR_BUILDS_AVX2
    if (glyphor::processorHasAvx2()) {
        doubleWithAvx2(to, from, count);
        return;
    }
#endif
    doubleOneByOne(to, from, count);
}
