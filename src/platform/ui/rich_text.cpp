/*
 * Turns marked-up text into a list of styled runs in one pass from left to right. parseRichText
 * looks for "<", readTag decides whether a tag starts there, and Parser is handed the plain text
 * before the tag and then the tag itself, so that text keeps the style in force ahead of it.
 * Parser holds a stack of styles with the base at the bottom: opening tags push a changed copy and
 * closing tags cut the stack back. stripRichText runs the same parse, so both agree on what counts
 * as a tag.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <charconv>

namespace wex {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, which the bytes of non-ASCII UTF-8 text give
    // where char is signed; hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view unquote(std::string_view s) {
    s = trim(s);
    // The size test keeps a lone quote from serving as both ends. One matching pair is removed;
    // "red' with unequal quotes stays as it is.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<float> parseNumber(std::string_view s) {
    s = unquote(s);
    if (s.empty()) return std::nullopt;
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole view must be consumed, so "12px" is rejected rather than read as 12.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<int> parseIndex(std::string_view s) {
    s = unquote(s);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Negative values are refused because TextRun uses -1 for "no index"; a number too large for
    // int fails through ec.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

struct Tag {
    bool closing = false;
    std::string name;        // lower case
    std::string_view value;  // after "=", raw
    std::string_view attributes;  // after the name, for <sprite name=..>
};

// Reads the tag starting at text[pos] == '<'; returns its end (one past '>') or npos.
size_t readTag(std::string_view text, size_t pos, Tag& tag) {
    // Fields of tag are set but never reset here, even when the read fails, so the caller must
    // pass a fresh Tag each time.
    size_t i = pos + 1;
    if (i < text.size() && text[i] == '/') tag.closing = true, ++i;
    if (i >= text.size() || !std::isalpha(static_cast<unsigned char>(text[i]))) return std::string_view::npos;
    size_t close = i;
    while (close < text.size() && text[close] != '>' && text[close] != '<' && text[close] != '\n') ++close;
    // Stopping at a second "<" lets the caller retry from there: in "a <b <i>x" the first "<"
    // stays text and <i> is still found.
    if (close >= text.size() || text[close] != '>') return std::string_view::npos;
    std::string_view body = text.substr(i, close - i);
    size_t nameEnd = 0;
    while (nameEnd < body.size() && (std::isalnum(static_cast<unsigned char>(body[nameEnd])) || body[nameEnd] == '-'))
        ++nameEnd;
    tag.name = lower(body.substr(0, nameEnd));
    // For "color=#f00" the rest is "=#f00" and the value "#f00". For "sprite name=x" the rest
    // starts with a space, so value stays empty and attributes holds "name=x".
    std::string_view rest = body.substr(nameEnd);
    tag.attributes = trim(rest);
    if (!rest.empty() && rest.front() == '=') tag.value = rest.substr(1);
    return close + 1;
}

struct Frame {
    std::string name;
    TextStyle style;
};

class Parser {
public:
    // The nameless bottom frame is never removed, so stack_.back() is valid throughout.
    explicit Parser(const TextStyle& base) { stack_.push_back({"", base}); }

    void text(std::string_view s) {
        if (s.empty()) return;
        const TextStyle& st = stack_.back().style;
        // A dropped tag does not split the text: "a<foo>b" gives one run "ab". Sprite runs are
        // excluded, since text added to one would be lost in the layout.
        if (!runs_.empty() && !runs_.back().isSprite() && runs_.back().style == st)
            runs_.back().text += s;
        else
            runs_.push_back({std::string(s), st});
    }

    void tag(const Tag& t) {
        if (t.closing) return close(t.name);
        if (t.name == "sprite") return sprite(t);
        TextStyle st = stack_.back().style;
        if (t.name == "b") {
            st.bold = true;
        } else if (t.name == "i") {
            st.italic = true;
        } else if (t.name == "color") {
            if (auto c = parseColor(unquote(t.value))) st.color = *c;  // a bad colour keeps the style
        } else if (t.name == "size") {
            if (auto n = parseNumber(t.value); n && *n > 0) st.size = *n;
        } else {
            return;  // unknown tag: dropped
        }
        // A frame is pushed even when the value was bad, so the closing tag has its own frame to
        // remove. In <color=red><color=zzz>a</color>b the "b" therefore stays red.
        stack_.push_back({t.name, st});
    }

    std::vector<TextRun> finish() { return std::move(runs_); }

private:
    void close(const std::string& name) {
        // The search goes from the innermost frame outwards and stops before index 0, the base
        // style.
        for (size_t i = stack_.size(); i-- > 1;)
            if (stack_[i].name == name) {
                // Frames opened after the match go too: after <b><i>x</b> neither style is left,
                // and a later </i> finds nothing to close.
                stack_.resize(i);
                return;
            }
    }

    void sprite(const Tag& t) {
        TextRun r;
        // The style matters for a sprite as well, because layout takes its width and line height
        // from style.size.
        r.style = stack_.back().style;
        if (!t.value.empty()) {
            auto idx = parseIndex(t.value);
            if (!idx) return;  // <sprite=x> with a bad index: nothing
            r.spriteIndex = *idx;
        } else {
            std::string_view a = t.attributes;
            std::string key = lower(a.substr(0, a.find('=')));
            if (a.find('=') == std::string_view::npos || trim(key) != "name") return;
            std::string_view v = unquote(a.substr(a.find('=') + 1));
            if (v.empty()) return;
            r.spriteName = std::string(v);
        }
        runs_.push_back(std::move(r));
    }

    std::vector<Frame> stack_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::optional<Color> parseColor(std::string_view value) {
    value = trim(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view h = value.substr(1);
        if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return std::nullopt;
        // All digits are checked before channel runs, so the -1 of hexDigit never enters the
        // arithmetic.
        for (char c : h)
            if (hexDigit(c) < 0) return std::nullopt;
        bool shortForm = h.size() <= 4;
        auto channel = [&](size_t i) -> float {
            // Multiplying by 17 doubles a short digit: "8" becomes 8 * 17 = 136, the same as "88"
            // (8 * 16 + 8).
            int v = shortForm ? hexDigit(h[i]) * 17 : hexDigit(h[2 * i]) * 16 + hexDigit(h[2 * i + 1]);
            return static_cast<float>(v) / 255.0f;
        };
        size_t n = shortForm ? h.size() : h.size() / 2;
        return Color{channel(0), channel(1), channel(2), n == 4 ? channel(3) : 1.0f};
    }
    struct Named {
        const char* name;
        unsigned rgb;
    };
    static constexpr Named kNames[] = {
        {"red", 0xFF0000},     {"green", 0x008000},   {"blue", 0x0000FF},     {"white", 0xFFFFFF},
        {"black", 0x000000},   {"yellow", 0xFFFF00},  {"orange", 0xFFA500},   {"purple", 0x800080},
        {"cyan", 0x00FFFF},    {"magenta", 0xFF00FF}, {"grey", 0x808080},     {"gray", 0x808080},
        {"brown", 0xA52A2A},   {"lime", 0x00FF00},    {"navy", 0x000080},     {"maroon", 0x800000},
        {"olive", 0x808000},   {"silver", 0xC0C0C0},  {"teal", 0x008080},     {"aqua", 0x00FFFF},
        {"fuchsia", 0xFF00FF}, {"lightblue", 0xADD8E6}, {"darkblue", 0x0000A0},
    };
    std::string name = lower(value);
    // "clear" is handled apart from the table, whose entries carry no alpha and always come out
    // opaque.
    if (name == "clear") return Color::clear();
    for (const auto& n : kNames)
        if (name == n.name)
            return Color{static_cast<float>((n.rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((n.rgb >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(n.rgb & 0xFF) / 255.0f, 1.0f};
    return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base) {
    Parser p(base);
    // text[textStart, i) is the plain text not yet handed to the parser. A "<" that starts no tag
    // only advances i, so it stays in that range.
    size_t textStart = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        Tag tag;
        size_t end = readTag(text, i, tag);
        if (end == std::string_view::npos) {
            ++i;  // not a tag: the "<" is text
            continue;
        }
        p.text(text.substr(textStart, i - textStart));
        p.tag(tag);
        i = textStart = end;
    }
    // After a tag at the very end textStart equals text.size(), which substr allows; the empty
    // piece is ignored by Parser::text.
    p.text(text.substr(textStart));
    return p.finish();
}

std::vector<TextRun> plainRuns(std::string_view text, const TextStyle& base) {
    // Empty text gives no runs, just as the parser does.
    if (text.empty()) return {};
    return {TextRun{std::string(text), base}};
}

std::string stripRichText(std::string_view text) {
    std::string out;
    for (auto& r : parseRichText(text, TextStyle{})) out += r.text;
    return out;
}

}  // namespace wex
