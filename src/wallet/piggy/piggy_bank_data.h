#pragma once
// PiggyBankData: the piggy bank, the player's second wallet of pig coins (10,000 are 1 yuan).
// Red envelopes, sign-in days and the test panel pay into it (UpdatePiggyBank); the piggy-bank
// panel (PiggyBankUI) withdraws 0.3, 0.4 or 0.5 yuan of it once per calendar day.
//
//   PiggyBankData::Instance().UpdatePiggyBank(PiggyBankData::Instance().GetPigIcon());
//
// Made on first use (main thread, no lock): reads the game clock (nowTime), loads the record
// "piggyBankDataKey" (a new one, stamped nowTime, when none is stored), takes the tier keys of the
// sheet "PiggBankKeys", follows the chat-app account's withdraw history (the record list mirrors
// it) and saves. Every change saves the record at once and then pulses PanelNeedUpdate, which the
// panel follows.
//
// Days: a withdrawal is stamped with the game clock's time when it is booked, and the piggy bank
// counts as withdrawn until a later date (piggy_day.h). A new record is stamped with its creation,
// so the first day counts as withdrawn too. The automatic opening reads the device clock, the
// panel the game clock.
#include <memory>
#include <string>
#include <vector>

#include "foundation/config/config_sheets.h"
#include "platform/core/date_time.h"
#include "platform/core/observable.h"
#include "wallet/piggy/pig_data.h"

class PiggyBankData {
public:
    static constexpr const char* pigDataKey = "piggyBankDataKey";
    // The balance from which a payment opens the panel by itself.
    static constexpr int kAutoOpenDeposit = 30000;
    // The pig coins of the install's first envelope.
    static constexpr int kFirstPigIcon = 800;
    // What every booked withdrawal gives back to the balance.
    static constexpr int kWithdrawBonus = 1500;

    static PiggyBankData& Instance();
    // Drops the instance; the next use loads the record again (tests).
    static void Depose();
    // Adds the piggy bank's listeners to the chat-app account's history events (keyed, so at
    // most once). They reach the piggy bank at call time, making it when needed.
    static void ListenToHistory();

    PiggyBankData(const PiggyBankData&) = delete;
    PiggyBankData& operator=(const PiggyBankData&) = delete;

    PigData pigData;
    wex::DateTime nowTime;  // the game clock when the piggy bank was made
    std::vector<std::shared_ptr<const wex::PiggBankKeys>> bankKeys;
    // Set to false and then to true by every save: a subscriber runs on every save.
    wex::ObservableValue<bool> PanelNeedUpdate{false};

    // Pays `add` pig coins in, saves and refreshes the HUD. Unless the piggy bank counts as
    // withdrawn today (device clock), a balance of 30,000 or more opens the panel. A negative
    // amount, or one that would overflow the balance, is refused with GameError.
    void UpdatePiggyBank(int add);
    // The pig coins of one red envelope: 800 for the first of the install (saved), else
    // RedCoin × 0.3 × the pig coefficient, rounded to the nearest (halves to even) and held to
    // the 16-bit range the amount is kept in. Does not pay in.
    int GetPigIcon();
    // Books a withdrawal of rmb yuan under `key`: the tier's coins leave the balance, the day is
    // stamped, the record is added, the wallet's day total grows by rmb and the 1,500-coin bonus
    // is paid in.
    void OnWithDraw(const std::string& key, float rmb, int state);
    // Adds the record unless an equal one (all four fields) is listed; then nothing is saved.
    void AddWDRecord(const std::string& key, const std::string& time, float rmb, int state);
    void ClearRecord();
    // One more success of the tier (when it is one of cashDic's); saves in either case.
    void AddCashDicTimes(float key);
    // Successes of the tier, 0 for a tier not in cashDic.
    int AddCashSucNums(float key) const;
    void SaveData();

    // Whether the piggy bank counts as withdrawn on the date of `now`.
    bool WithdrawnToday(const wex::DateTime& now) const;
    // The server key of the tier named by its text ("0.3"); GameError when the sheet has no row.
    std::string KeyOf(const std::string& money) const;
    // The pig coins of a tier of `rmb` yuan.
    static int CoinsOf(float rmb);
    // An envelope's pig-coin amount as it is kept: the nearest 16-bit number, halves to the even
    // one; beyond the range the range's end (logged), not a number 0.
    static int ToPigCoins(float raw);

private:
    PiggyBankData();
    void Load();
};
