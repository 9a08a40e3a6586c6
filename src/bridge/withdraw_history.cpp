/*
 * Turns the host's history text into rows, all or none, and supplies two canned answers in the
 * same format. One faulty row rejects the whole text, so a caller never gets part of a history.
 */
#include "bridge/withdraw_history.h"

#include <climits>
#include <cmath>

#include "platform/json/json_reader.h"

std::optional<std::vector<WithdrawHistoryRow>> parseWithdrawHistory(std::string_view text) {
    auto doc = wex::json::parse(text);
    if (!doc) return std::nullopt;
    const nlohmann::json* data = wex::json::arrayMember(*doc, "data");
    if (!data) return std::nullopt;
    std::vector<WithdrawHistoryRow> rows;
    for (const auto& row : *data) {
        if (!row.is_object()) return std::nullopt;
        auto fee = wex::json::numberOf(row, "fee");
        auto status = wex::json::integerOf(row, "status");
        // NaN compares false with both limits and would pass them, hence the isfinite test. A fee
        // of 0 or 0.3 is accepted; -0.1 or 1000001 rejects the text.
        if (!fee || !std::isfinite(*fee) || *fee < 0 || *fee > kMaxHistoryFee) return std::nullopt;
        // Checked before the cast to int below, which could change a larger value: 2147483648 is
        // refused.
        if (!status || *status < INT_MIN || *status > INT_MAX) return std::nullopt;
        rows.push_back({wex::json::textOf(row, "waKey"), wex::json::textOf(row, "updatedAt"), static_cast<float>(*fee),
                        static_cast<int>(*status)});
    }
    return rows;
}

std::string desktopWithdrawHistory() {
    return R"({"data":[{"waKey":"dayOne03","fee":0.3,"count":1,"status":1,)"
           R"("createdAt":"2021 - 09 - 09 16:38:51","updatedAt":"2021 - 09 - 09 16:38:51"}]})";
}

std::string desktopTwoRowHistory() {
    return R"({"data":[{"fee":0.3,"count":1,"status":1,"createdAt":"2021 - 09 - 09 16:38:51",)"
           R"("updatedAt":"2021 - 09 - 09 16:38:51"},{"fee":0.5,"count":1,"status":1,)"
           R"("createdAt":"2021 - 09 - 10 10:12:30","updatedAt":"2021 - 09 - 10 10:12:30"}]})";
}
