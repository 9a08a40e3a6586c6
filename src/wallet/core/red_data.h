#pragma once
// The wallet's two saved records.
//
// RedData ("redDataKey") holds what lasts: the balance and the lifetime total in whole red
// coins (10,000 coins are 1 yuan), the withdraw records, the first-envelope flag and today's
// quota per tier. RedDayData ("redDayDataKey") holds the values of one calendar day.
//
// Coins are integers: every credit and every price is a whole number of coins, so integer
// arithmetic keeps the balance exact however many envelopes are added. Yuan amounts (tiers,
// record amounts and the day's withdrawn sum) are single-precision floats, as the server keys
// and the tier table know them; they label payments and are never turned back into coins.
//
// Dates are saved as "yyyy-MM-dd HH:mm:ss" text; a stored date that is no such text makes the
// record unreadable, so the store keeps it aside and the wallet starts that record afresh
// instead of running its day test against a made-up date. A field missing from a stored record
// takes its new-record value.
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/date_time.h"
#include "wallet/core/cash_quota.h"
#include "wallet/core/records_data.h"

struct RedData {
    int voucher = 0;          // dormant voucher meter, shown by the withdraw panel
    int allVucher = 0;        // dormant; copied into the day's voucher count at a new day
    float voucherPro = 0;     // dormant voucher progress 0..1
    int redIcon = 0;          // balance in red coins
    int totalredIcon = 0;     // every red coin ever credited; never lowered
    float currLuckyRmb = 0;   // dormant lucky-draw amount
    std::optional<std::string> currLuckyKey;  // dormant lucky-draw server key
    float withdrawRmb = 0;    // yuan of every record ever added (history replays included)
    float withdrawTimes = 0;  // number of records ever added
    int withdrawSiginTimes = 0;           // days of video sign-in in a row
    wex::DateTime lastSignTime;           // day of the last video sign-in step
    wex::DateTime lastLucky;              // dormant lucky-draw time
    std::vector<RecordsData> records;     // in the order added
    bool isFirstBag = true;               // no red envelope opened yet
    CashQuota dayCashDic = CashQuota::Default();  // withdrawals left today per tier

    bool operator==(const RedData&) const = default;
};

struct RedDayData {
    int todayVucher = 0;                 // dormant voucher count of the day
    wex::DateTime lastLoginTime;         // the day the daily values belong to
    std::array<int, 3> todayLuckys{};    // dormant lucky-draw counts of the day
    int todayWithdrawVideos = 0;         // videos watched today for the video sign-in
    float todayWithdrawRmb = 0;          // yuan withdrawn today (red coins and piggy bank)
    std::vector<float> todayWDs;         // yuan of each red-coin withdrawal of the day

    bool operator==(const RedDayData&) const = default;
};

void to_json(nlohmann::json& j, const RedData& d);
void from_json(const nlohmann::json& j, RedData& d);
void to_json(nlohmann::json& j, const RedDayData& d);
// todayLuckys: a stored list of another length is read up to three counts, the rest 0.
void from_json(const nlohmann::json& j, RedDayData& d);
