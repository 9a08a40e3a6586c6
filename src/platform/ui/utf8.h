#pragma once
// UTF-8 helpers for the text widgets: decoding to code points, encoding, and the character classes
// that line breaking needs.
#include <string>
#include <string_view>
#include <vector>

namespace wex::utf8 {

// Invalid bytes decode as U+FFFD, one per byte, so a broken string never stops a layout.
std::vector<char32_t> decode(std::string_view s);
void append(std::string& out, char32_t cp);
std::string encode(const std::vector<char32_t>& cps);
// Number of code points.
std::size_t length(std::string_view s);
// Removes the last code point, if any.
void popBack(std::string& s);
// Keeps at most `maxCodePoints` code points.
std::string truncate(std::string_view s, std::size_t maxCodePoints);

// Wide characters (CJK ideographs, kana, hangul, full-width forms and CJK punctuation) take a full
// em and allow a line break on either side of them.
bool isWide(char32_t cp);
// Closing punctuation that must not begin a line ("，", "。", "！", ")"...).
bool isNoBreakBefore(char32_t cp);

}  // namespace wex::utf8
