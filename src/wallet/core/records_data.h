#pragma once
// RecordsData: one withdrawal as the record lists keep it (the wallet, the piggy bank and the
// capsule machine), and as the record list panel shows it.
//
// state: 1 withdrawn and 4 under review for records made on this device; a record rebuilt from
// the server's withdraw history carries the server's own status (10, 7, 4, ...).
//
// Two records are equal when all four fields are: the texts by content and the amount exactly.
// The hash looks at the key only, so records that differ only in time still share a bucket.
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

class RecordsData {
public:
    RecordsData() = default;
    RecordsData(std::string key, std::string time, float rmb, int state)
        : key(std::move(key)), time(std::move(time)), rmb(rmb), state(state) {}

    std::string key;   // the server key of the withdrawal (or the history row's key)
    std::string time;  // the time as text
    float rmb = 0;     // yuan
    int state = 0;

    bool operator==(const RecordsData&) const = default;
};

template <>
struct std::hash<RecordsData> {
    std::size_t operator()(const RecordsData& r) const noexcept { return std::hash<std::string>{}(r.key); }
};

void to_json(nlohmann::json& j, const RecordsData& r);
void from_json(const nlohmann::json& j, RecordsData& r);
