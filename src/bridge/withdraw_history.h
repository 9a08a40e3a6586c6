#pragma once
// The withdraw history the host answers to "wxTixianHistory": a JSON object whose member "data"
// is an array of rows with "waKey", "fee" (yuan), "count", "status" (the server's state),
// "createdAt" and "updatedAt". The replay reads "waKey", "fee", "updatedAt" and "status".
//
// The whole text is checked before anything is replayed: the replay first empties the records
// of its listeners, so a bad row found half-way would cost the records the rows after it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WithdrawHistoryRow {
    std::string key;
    std::string time;
    float rmb = 0;
    int state = 0;
};

// A yuan amount beyond this is no withdrawal the game offers; it is read as a faulty row.
inline constexpr double kMaxHistoryFee = 1.0e6;

// The rows, or nullopt when the text is no such object or any row has a fee that is not a
// finite number from 0 to kMaxHistoryFee or a status that is no 32-bit integer.
std::optional<std::vector<WithdrawHistoryRow>> parseWithdrawHistory(std::string_view text);

// The history the desktop answers: one row of the 0.3-yuan first-day tier.
std::string desktopWithdrawHistory();
// The canned history of the chat-app call class off the host: two rows without tier keys.
std::string desktopTwoRowHistory();
