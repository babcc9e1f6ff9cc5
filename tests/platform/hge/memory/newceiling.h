#pragma once
// This test program replaces operator new, so that a test can refuse single
// blocks above a ceiling and see the largest asked for: a load that would
// take gigabytes fails at once instead.
#include <cstddef>

namespace hgetest {

class NewCeiling {
public:
    explicit NewCeiling(std::size_t bytes);
    ~NewCeiling();
    NewCeiling(const NewCeiling&) = delete;
    NewCeiling& operator=(const NewCeiling&) = delete;

    // The largest block asked for while the ceiling stood, refused or not.
    std::size_t largest() const;
};

}  // namespace hgetest
