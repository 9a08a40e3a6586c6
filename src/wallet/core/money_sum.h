#pragma once
// Sums of yuan amounts. Yuan are single-precision floats where the tier table, the server keys and
// the saved records know them, but a running total of floats drifts (0.3 + 0.3 + 0.3 is
// 0.90000004 in single precision) and the texts show that drift. A total is therefore added in
// whole fen (hundredths of a yuan, the smallest amount paid) and only then turned back into yuan,
// so three withdrawals of 0.3 read 0.9.
#include <cmath>

namespace money {

// The amount in whole fen, rounded to the nearest.
inline long long ToFen(float yuan) { return std::llround(static_cast<double>(yuan) * 100.0); }

// The float nearest to `fen` hundredths of a yuan.
inline float FenToYuan(long long fen) { return static_cast<float>(static_cast<double>(fen) / 100.0); }

// total + add, added in fen.
inline float AddYuan(float total, float add) { return FenToYuan(ToFen(total) + ToFen(add)); }

}  // namespace money
