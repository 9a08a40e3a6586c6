#include "wallet/core/wallet_day.h"

#include "foundation/core/time_extension.h"

namespace wallet_day {

bool IsConsecutiveDay(const wex::DateTime& first, const wex::DateTime& second) {
    if (TimeExtension::IsSameDay(first, second)) return true;
    // The last representable day has no next day; nothing can follow it.
    if (first.Date() == wex::DateTime::MaxValue().Date()) return false;
    return first.AddDays(1).Day() == second.Day();
}

}  // namespace wallet_day
