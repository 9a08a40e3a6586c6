#pragma once
// What a withdraw result text means. The texts come from WeChatContral::Withdraw: "1" paid, ""
// when a login ran instead, else the host's failure text, in which the server's codes are read
// in this order: "213" paid but under review, "402" or "209" the tier's slot was already used
// (booked as withdrawn), "214" too many requests; anything else failed.
#include <string_view>

enum class WithdrawOutcome { Paid, UnderReview, AlreadyUsed, TooFrequent, LoginInstead, Failed };

WithdrawOutcome ClassifyWithdrawResult(std::string_view v);
