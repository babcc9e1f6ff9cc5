#include "platform/win/ctime.h"

#include <optional>

namespace {

std::optional<std::time_t>& FixedTime() {
    static std::optional<std::time_t> fixed;
    return fixed;
}

}  // namespace

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    std::tm local{};
    local.tm_year = nYear - 1900;
    local.tm_mon = nMonth - 1;
    local.tm_mday = nDay;
    local.tm_hour = nHour;
    local.tm_min = nMin;
    local.tm_sec = nSec;
    local.tm_isdst = -1;  // let the time zone decide
    m_time = std::mktime(&local);
}

CTime CTime::GetCurrentTime() {
    const std::optional<std::time_t>& fixed = FixedTime();
    return CTime(fixed ? *fixed : std::time(nullptr));
}

namespace win {

void FixCurrentTime(const CTime& time) {
    FixedTime() = time.GetTime();
}

void ReleaseCurrentTime() {
    FixedTime().reset();
}

}  // namespace win
