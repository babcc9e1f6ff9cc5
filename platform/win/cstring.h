/*
 * Wraps std::string and std::wstring in small classes with MFC-like method names and implicit
 * conversions to and from C strings. Null pointers are taken as empty text when constructing,
 * assigning, appending or comparing, so callers need no check of their own.
 */
#pragma once
// MFC-style strings. CString holds 8-bit bytes (GBK text, as the game keeps
// all of its texts); CStringW holds wide characters.
#include <compare>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_str(text ? text : "") {}
    // Takes length bytes, zero bytes included, so length must not be negative or reach past the
    // buffer. With null text the length is ignored.
    CString(const char* text, int length) : m_str(text ? text : "", text ? length : 0) {}
    CString(std::string text) : m_str(std::move(text)) {}
    CString(std::string_view text) : m_str(text) {}

    // printf-style formatting; replaces the content.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The 2 and 3 in the attribute count the hidden this as argument 1; the compiler then checks
    // the arguments against the format.
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Counts bytes, not characters: a two-byte GBK character adds 2.
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // An index that is negative or not below the length makes at() throw std::out_of_range.
    char GetAt(int index) const { return m_str.at(static_cast<size_t>(index)); }

    // The pointer belongs to this string and goes stale when the string is changed or destroyed,
    // so don't keep one taken from a temporary.
    operator const char*() const { return m_str.c_str(); }
    const char* GetString() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    CString& operator=(const char* text) {
        m_str = text ? text : "";
        return *this;
    }
    CString& operator+=(const CString& other) {
        m_str += other.m_str;
        return *this;
    }
    CString& operator+=(const char* text) {
        if (text) m_str += text;
        return *this;
    }
    CString& operator+=(char ch) {
        m_str += ch;
        return *this;
    }
    // lhs is passed by value, so appending to it leaves the caller's operand unchanged.
    friend CString operator+(CString lhs, const CString& rhs) { return lhs += rhs; }
    friend CString operator+(CString lhs, const char* rhs) { return lhs += rhs; }
    friend CString operator+(const char* lhs, const CString& rhs) { return CString(lhs) += rhs; }

    bool operator==(const CString& other) const { return m_str == other.m_str; }
    bool operator==(const char* text) const { return m_str == (text ? text : ""); }
    // Orders by unsigned byte values, which for GBK text puts ASCII before the double-byte
    // characters.
    std::strong_ordering operator<=>(const CString& other) const { return m_str <=> other.m_str; }
    int Compare(const char* text) const { return m_str.compare(text ? text : ""); }

private:
    std::string m_str;
};

class CStringW {
public:
    CStringW() = default;
    CStringW(const wchar_t* text) : m_str(text ? text : L"") {}
    CStringW(std::wstring text) : m_str(std::move(text)) {}

    // Counts wchar_t units, whose size depends on the platform.
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    operator const wchar_t*() const { return m_str.c_str(); }
    const std::wstring& str() const { return m_str; }

    CStringW& operator+=(const CStringW& other) {
        m_str += other.m_str;
        return *this;
    }
    bool operator==(const CStringW& other) const { return m_str == other.m_str; }

private:
    std::wstring m_str;
};
