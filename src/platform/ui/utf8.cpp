/*
 * Converts between UTF-8 bytes and code points and classifies characters for line breaking.
 * length() and truncate() go through decode(), so they count an invalid byte as one character,
 * while popBack() looks at the bytes alone. No state is kept between calls.
 */
#include "platform/ui/utf8.h"

namespace wex::utf8 {

std::vector<char32_t> decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the number of continuation bytes: 0xE4 >> 4 is 0xE, so two
        // follow. A lone 0x80 fits no pattern and gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // The last continuation byte must lie inside the string: at i = 3 with two to follow in 5
        // bytes, 5 >= 5 means cut short. For a single byte the bound is one higher, so it passes.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);  // stray continuation byte or a sequence cut short
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits; each continuation byte then adds six. E4 B8 AD goes
        // 0x4, 0x138, 0x4E2D.
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Moves one byte only, so a valid character that starts inside the broken sequence is
            // still read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string encode(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t c : cps) append(out, c);
    return out;
}

std::size_t length(std::string_view s) { return decode(s).size(); }

// Steps back over continuation bytes to the lead byte, so a three-byte character goes whole.
void popBack(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) >> 6) == 0x2) --i;
    s.erase(i);
}

// Cuts between code points. Invalid bytes come back as encoded U+FFFD, three bytes each, even when
// nothing is cut.
std::string truncate(std::string_view s, std::size_t maxCodePoints) {
    auto cps = decode(s);
    if (cps.size() > maxCodePoints) cps.resize(maxCodePoints);
    return encode(cps);
}

bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3040 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x2FFFD);
}

bool isNoBreakBefore(char32_t c) {
    switch (c) {
        case U'，': case U'。': case U'！': case U'？': case U'、': case U'；': case U'：': case U'）':
        case U'」': case U'』': case U'》': case U'】': case U'〉': case U'”': case U'’': case U'…':
        case U'~': case U'～': case U',': case U'.': case U'!': case U'?': case U';': case U':': case U')':
            return true;
        default:
            return false;
    }
}

}  // namespace wex::utf8
