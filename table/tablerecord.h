#pragma once
// Records the table sends carry every reserved byte as zero, so that one
// seed gives the same bytes on the channel every time.
#include <cstring>
#include <type_traits>

template <typename Record>
void BlankRecord(Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    std::memset(static_cast<void*>(&record), 0, sizeof(Record));
}
