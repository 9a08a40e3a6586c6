#pragma once
// CashQuota: withdrawals left today per red-coin tier (yuan), in insertion order.
//
// The order matters: the next withdrawable tier is the first one in this order with a count
// above 0, so the quota is a list, not a sorted map, and it is saved as a list of
// [tier, count] pairs so a load gives back the same order. Tiers are single-precision values
// and are compared exactly (0.3f is the 0.3 tier; 0.3 as a double is not).
#include <nlohmann/json.hpp>
#include <vector>

class CashQuota {
public:
    struct Entry {
        float tier = 0;
        int count = 0;
        bool operator==(const Entry&) const = default;
    };

    // The full quota of a new day: 0.3 → 5, 0.4 → 5, 0.5 → 3, 1 → 1, 10 → 1, 100 → 1.
    static CashQuota Default();

    const std::vector<Entry>& entries() const { return entries_; }
    bool contains(float tier) const { return find(tier) != nullptr; }
    // The count of the tier, 0 for a tier that is not in the quota.
    int count(float tier) const;
    // Appends the tier; a tier already present keeps its place and count (returns false).
    bool add(float tier, int count);
    // Lowers the tier's count by one when it is above 0; returns whether it did.
    bool use(float tier);

    const Entry* find(float tier) const;
    bool operator==(const CashQuota&) const = default;

private:
    Entry* findMutable(float tier);
    std::vector<Entry> entries_;
};

void to_json(nlohmann::json& j, const CashQuota& q);
// Reads the pair list. Anything that is not a list of [number, integer] pairs, or that lists a
// tier twice, makes the record unreadable (the store then keeps its text aside).
void from_json(const nlohmann::json& j, CashQuota& q);
