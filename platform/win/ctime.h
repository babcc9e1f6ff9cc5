#pragma once
#include <ctime>

// A point in time with its local calendar fields.
class CTime {
public:
    CTime() = default;
    explicit CTime(std::time_t t) : m_time(t) {}
    // A local date and time; the calendar normalises out-of-range fields.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

    // The wall clock, unless a test has fixed the time (win::FixCurrentTime).
    static CTime GetCurrentTime();

    std::time_t GetTime() const { return m_time; }
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and month 1.
    int GetYear() const { return Local().tm_year + 1900; }
    int GetMonth() const { return Local().tm_mon + 1; }
    int GetDay() const { return Local().tm_mday; }
    int GetHour() const { return Local().tm_hour; }
    int GetMinute() const { return Local().tm_min; }
    int GetSecond() const { return Local().tm_sec; }

private:
    std::tm Local() const {
        std::tm out{};
        localtime_r(&m_time, &out);
        return out;
    }
    std::time_t m_time = 0;
};

namespace win {

// Tests fix the time that CTime::GetCurrentTime reports, so dated file names
// come out the same on any day; ReleaseCurrentTime goes back to the wall clock.
void FixCurrentTime(const CTime& time);
void ReleaseCurrentTime();

}  // namespace win
