#include "platform/win/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace win {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts, calling onBad for each input byte that cannot be converted.
    template <typename OnBad>
    std::string Run(std::string_view input, OnBad onBad) {
        std::string out;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof(buffer);
            const size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            if (rc != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut off at the end): skip one byte.
            onBad(out, static_cast<unsigned char>(*in));
            ++in;
            --inLeft;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t m_cd;
};

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
    Converter conv("GBK", "UTF-8");
    return conv.Run(utf8, [](std::string& out, unsigned char byte) {
        // Skip the continuation bytes of the character as one unit.
        if ((byte & 0xC0) != 0x80)
            out += '?';
    });
}

std::string GbkToUtf8(std::string_view gbk) {
    Converter conv("UTF-8", "GBK");
    return conv.Run(gbk, [](std::string& out, unsigned char) { out += "\xEF\xBF\xBD"; });
}

std::size_t GbkCharSize(std::string_view gbk, std::size_t i) {
    const auto lead = static_cast<unsigned char>(gbk[i]);
    if (lead < 0x81 || lead > 0xFE || i + 1 >= gbk.size())
        return 1;
    const auto trail = static_cast<unsigned char>(gbk[i + 1]);
    return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
}

std::size_t GbkPrevChar(std::string_view gbk, std::size_t pos) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < pos && i < gbk.size(); i += GbkCharSize(gbk, i))
        start = i;
    return start;
}

std::string GbkCleanLine(std::string_view gbk, std::size_t maxBytes) {
    std::string out;
    for (std::size_t i = 0; i < gbk.size();) {
        const std::size_t n = GbkCharSize(gbk, i);
        if (out.size() + n > maxBytes)
            break;
        const auto c = static_cast<unsigned char>(gbk[i]);
        if (n == 1 && (c < 0x20 || c == 0x7F))
            out += ' ';
        else
            out.append(gbk.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace win
