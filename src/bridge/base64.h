#pragma once
// Base64 (standard alphabet, padded) for binary data kept inside JSON records.
#include <optional>
#include <string>
#include <string_view>

std::string base64Encode(std::string_view bytes);
// nullopt for a text that is not padded base64 of the standard alphabet.
std::optional<std::string> base64Decode(std::string_view text);
