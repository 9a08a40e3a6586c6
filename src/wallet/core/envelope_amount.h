#pragma once
// The red coins of one envelope from the configured base amount (ConfigMgr::RedCoin).
//
// The first envelope of an install pays the base as it is (1888). Every later one pays 1.5 times
// the base, computed in single precision and rounded to the nearest whole coin, ties to the even
// one (16.5 gives 16, 13.5 gives 14), then capped at 800. No envelope pays less than 10.
//
// The rounded amount passes through a 16-bit coin count, which the cap was chosen for; a base
// beyond that range saturates at its limit (so a huge base still pays the cap, and a hugely
// negative one the floor of 10) instead of wrapping around.
namespace envelope_amount {

inline constexpr int kFirstBagCoins = 1888;
inline constexpr int kCap = 800;
inline constexpr int kFloor = 10;

int Coins(int base, bool firstBag);

}  // namespace envelope_amount
