#pragma once
// WithDrawlKeyControl: the server keys of the withdrawals that do not spend red coins: the
// sign-in's 0.3 yuan and the lottery wheel's three cash prizes. The constants are read without
// the instance; the instance exists only because callers may ask for one.
class WithDrawlKeyControl {
public:
    static constexpr const char* SignCashKey03 = "Sign_0.3";
    static constexpr const char* LotryCashKey03 = "Lokey_0.3";
    static constexpr const char* LotryCashKey05 = "Lokey_0.5";
    static constexpr const char* LotryCashKey10 = "Lokey_1";

    static WithDrawlKeyControl& Instance();

private:
    WithDrawlKeyControl() = default;
};
