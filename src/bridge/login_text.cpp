/*
 * Cuts the login text at its last two "#" characters, and turns an empty address or id into
 * nullopt.
 */
#include "bridge/login_text.h"

namespace {
std::optional<std::string> part(std::string_view p) {
    if (p.empty()) return std::nullopt;
    return std::string(p);
}
}  // namespace

LoginText splitLoginText(std::string_view text) {
    LoginText out;
    auto last = text.rfind('#');
    if (last == std::string_view::npos) {
        out.name = std::string(text);
        return out;
    }
    auto before = text.substr(0, last);
    auto second = before.rfind('#');
    if (second == std::string_view::npos) {
        out.name = std::string(before);
        out.url = part(text.substr(last + 1));
        return out;
    }
    // "a#b#u#7" has last = 5 and second = 3, giving name "a#b", url "u" and id "7".
    out.name = std::string(before.substr(0, second));
    out.url = part(before.substr(second + 1));
    out.id = part(text.substr(last + 1));
    return out;
}
