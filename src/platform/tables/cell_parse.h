#pragma once
// Reading one sheet cell into a typed field.
//
// Cell rules (the authoring contract of every sheet):
//   - surrounding spaces and tabs are ignored in every cell except text cells;
//   - an empty numeric cell reads as 0, an empty bool cell as false;
//   - bool cells accept 1, 0, true, false (any letter case);
//   - array cells list their elements separated by kArraySeparator ("1|2|3"); an empty cell is an
//     empty array; a numeric element may not be empty;
//   - a text cell is taken as written (a text array keeps empty elements).
// Each parser returns nullopt on success, or what is wrong with the cell.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wex::cells {

inline constexpr char kArraySeparator = '|';

std::optional<std::string> parse(std::string_view cell, int& out);
std::optional<std::string> parse(std::string_view cell, float& out);
std::optional<std::string> parse(std::string_view cell, double& out);
std::optional<std::string> parse(std::string_view cell, bool& out);
std::optional<std::string> parse(std::string_view cell, std::string& out);
std::optional<std::string> parse(std::string_view cell, std::vector<int>& out);
std::optional<std::string> parse(std::string_view cell, std::vector<float>& out);
std::optional<std::string> parse(std::string_view cell, std::vector<std::string>& out);

std::string_view trim(std::string_view s);

}  // namespace wex::cells
