#pragma once
// The host's login answer: nickname, avatar address and account id joined by "#". A nickname may
// itself hold "#", so the text is split from the right: the last part is the id, the one before
// it the address, and everything before that the nickname. Parts that are not there, or empty, are missing.
#include <optional>
#include <string>
#include <string_view>

struct LoginText {
    std::string name;
    std::optional<std::string> url;
    std::optional<std::string> id;
};

LoginText splitLoginText(std::string_view text);
