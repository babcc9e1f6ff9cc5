/*
 * Stores a time_t and works out the calendar fields in the process's local time zone each time one
 * is asked for.
 */
#pragma once
#include <ctime>

// A point in time with its local calendar fields.
class CTime {
public:
    CTime() = default;
    explicit CTime(std::time_t t) : m_time(t) {}

    static CTime GetCurrentTime() { return CTime(std::time(nullptr)); }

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
