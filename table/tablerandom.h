#pragma once
// The table's own random numbers (a PCG32 generator), so that one seed
// replays a whole game and nothing depends on the C library's rand, which
// the game client draws from for its hints.
#include <cstdint>

class CTableRandom {
public:
    explicit CTableRandom(std::uint64_t uSeed = 0) { Seed(uSeed); }

    void Seed(std::uint64_t uSeed);
    std::uint32_t Next();
    // 0 to uBound - 1, without bias; 0 for a bound of 0 or 1.
    std::uint32_t Below(std::uint32_t uBound);
    // uLow to uHigh, both included.
    std::uint32_t Between(std::uint32_t uLow, std::uint32_t uHigh);
    bool OneIn(std::uint32_t uChances) { return Below(uChances) == 0; }

private:
    std::uint64_t m_uState = 0;
};
