/*
 * Keeps the tiers in a small vector searched from the front. Counting, adding and using all go
 * through find, so they share one exact match, and a used-up tier stays in the list with count 0
 * and keeps its place. Loading builds its list through add, which is how a repeated tier is
 * noticed.
 */
#include "wallet/core/cash_quota.h"

#include <stdexcept>

CashQuota CashQuota::Default() {
    CashQuota q;
    q.add(0.3f, 5);
    q.add(0.4f, 5);
    q.add(0.5f, 3);
    q.add(1.0f, 1);
    q.add(10.0f, 1);
    q.add(100.0f, 1);
    return q;
}

const CashQuota::Entry* CashQuota::find(float tier) const {
    for (const auto& e : entries_)
        if (e.tier == tier) return &e;
    return nullptr;
}

CashQuota::Entry* CashQuota::findMutable(float tier) {
    // Casting const away is valid because this method runs on a non-const object.
    return const_cast<Entry*>(static_cast<const CashQuota&>(*this).find(tier));
}

int CashQuota::count(float tier) const {
    const Entry* e = find(tier);
    return e ? e->count : 0;
}

bool CashQuota::add(float tier, int count) {
    if (contains(tier)) return false;
    entries_.push_back({tier, count});
    return true;
}

bool CashQuota::use(float tier) {
    Entry* e = findMutable(tier);
    // An absent tier and a used-up one both give false. Tier 1 starts at 1, so its first use
    // succeeds and the second fails.
    if (!e || e->count <= 0) return false;
    --e->count;
    return true;
}

void to_json(nlohmann::json& j, const CashQuota& q) {
    j = nlohmann::json::array();
    for (const auto& e : q.entries()) j.push_back(nlohmann::json::array({e.tier, e.count}));
}

void from_json(const nlohmann::json& j, CashQuota& q) {
    if (!j.is_array()) throw std::invalid_argument("dayCashDic is not a list");
    // Filled apart from q, so a bad entry halfway through leaves q unchanged.
    CashQuota read;
    for (const auto& pair : j) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number_integer())
            throw std::invalid_argument("dayCashDic holds an entry that is no [tier, count] pair");
        if (!read.add(pair[0].get<float>(), pair[1].get<int>()))
            throw std::invalid_argument("dayCashDic lists a tier twice");
    }
    q = std::move(read);
}
