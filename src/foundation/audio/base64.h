#pragma once
// Base64 (standard alphabet, padded) for binary data kept inside JSON records.
#include <optional>
#include <string>
#include <string_view>

namespace base64 {

std::string encode(std::string_view bytes);
// The decoded bytes, or nullopt for text that is not valid padded base64.
std::optional<std::string> decode(std::string_view text);

}  // namespace base64
