#pragma once
// WithdrawType: what the withdraw panel's current selection pays out of.
enum class WithdrawType { Vouchers = 0, RedIcon = 1, Lucky = 2 };
