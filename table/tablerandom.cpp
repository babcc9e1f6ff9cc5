#include "table/tablerandom.h"

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
// Any odd increment selects one of the generator's streams.
constexpr std::uint64_t kIncrement = 1442695040888963407ull;
}  // namespace

void CTableRandom::Seed(std::uint64_t uSeed) {
    m_uState = 0;
    Next();
    m_uState += uSeed;
    Next();
}

std::uint32_t CTableRandom::Next() {
    const std::uint64_t uOld = m_uState;
    m_uState = uOld * kMultiplier + kIncrement;
    const auto uShifted = static_cast<std::uint32_t>(((uOld >> 18u) ^ uOld) >> 27u);
    const auto uRotate = static_cast<std::uint32_t>(uOld >> 59u);
    return (uShifted >> uRotate) | (uShifted << ((32u - uRotate) & 31u));
}

std::uint32_t CTableRandom::Below(std::uint32_t uBound) {
    if (uBound <= 1)
        return 0;
    // Values under the threshold would make the low results more likely.
    const std::uint32_t uThreshold = (0u - uBound) % uBound;
    for (;;) {
        const std::uint32_t r = Next();
        if (r >= uThreshold)
            return r % uBound;
    }
}

std::uint32_t CTableRandom::Between(std::uint32_t uLow, std::uint32_t uHigh) {
    if (uHigh <= uLow)
        return uLow;
    return uLow + Below(uHigh - uLow + 1);
}
