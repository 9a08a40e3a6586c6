#pragma once
// RedWithdrawData: the player's red-coin wallet.
//
// It keeps the balance (10,000 red coins are 1 yuan) and the lifetime total, today's withdraw
// quota per tier with the server key of each daily slot, the withdraw records, the
// first-envelope flag, and prices one red envelope. Every envelope source credits it through
// UpdateRedIcon; the withdraw panel spends it; the envelope pop-ups show its progress toward the
// next withdrawable tier.
//
// Made on first use of Instance() (main thread only). Making it reads the game clock once
// (nowTime), loads both records, runs the day test (a new day restores the full quota and zeroes
// the day's values), saves both records, listens to the chat-app account's withdraw history and
// publishes the balance in RedCoin. The day is only tested then: a run that passes midnight keeps
// the previous day's quota until the next start. If the server time has not arrived yet the
// game clock follows the device, and the wallet takes that value; it does not wait.
//
// Saving: every operation that changes a record saves it at once, the changed record handed to
// the store before it is taken into use. The store never loses a save: one the disk refuses (full,
// read-only, locked) waits in memory, is seen by every load and is written once the disk takes
// it, so a credit or booking is done once and never needs repeating. Parts that change fields
// directly call SaveData/SaveDayData themselves.
#include <string>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/core/observable.h"
#include "wallet/core/red_data.h"

class RedWithdrawData {
public:
    using RedData = ::RedData;
    using RedDayData = ::RedDayData;

    static constexpr const char* redDataKey = "redDataKey";
    static constexpr const char* redDayDataKey = "redDayDataKey";
    static constexpr const char* kArrivalEvent = "cqg_tx_arrive";

    static RedWithdrawData& Instance();
    // Drops the instance; the next use loads the records again (tests).
    static void Depose();
    // Adds the wallet's listeners to the chat-app account's history events (at most once: the
    // listeners are keyed). Each listener reaches the wallet at call time, making it when it
    // does not exist yet, so a history that arrives before anything else used the wallet is
    // still booked whole. Called at creation and by InstallWalletLinks at boot.
    static void ListenToHistory();

    RedWithdrawData(const RedWithdrawData&) = delete;
    RedWithdrawData& operator=(const RedWithdrawData&) = delete;

    // The balance, set after the load and after every change of it. The HUD and the main screen
    // subscribe; the withdraw panel's spend updates it too.
    wex::ObservableValue<double> RedCoin{0};
    RedData redData;
    RedDayData redDayData;

    // Server keys of the daily slots per tier, in slot order (the last key is used first).
    std::vector<std::string> key3, key4, key5, key10, key100, key1000;
    wex::DateTime nowTime;   // the game clock when the wallet was made
    int daySiginVideo = 60;  // video sign-in targets of the dormant sign-in pop-up
    int needSiginDay = 60;
    bool isFirstLoging = false;  // not saved; the withdraw-history replay clears it

    // --- the envelope and the next tier ---

    // Red coins of one envelope (1888 for the first of the install, else 10 ... 800). Does not credit.
    int GetRedIcon();
    // The first tier, in quota order, with a withdrawal left today; 0.3 when none has.
    float NowCanCash() const;
    // Whether balance + add reaches NowCanCash (in coins).
    bool IsCanCash(int add) const;
    // Envelopes still missing to reach NowCanCash at the current eCPM, at least 1; the largest
    // int when the eCPM is 0 and coins are missing.
    int LastBagCash() const;

    // --- balance ---

    // Credits `add` coins to the balance and the lifetime total, saves, publishes RedCoin, logs,
    // then counts the arrival analytics (whose failure is logged, not thrown: the credit is done).
    // A negative amount, or one that would overflow the balance, is refused with GameError.
    void UpdateRedIcon(int add);
    // Clears isFirstBag and saves (every opening of the step-2 envelope pop-up calls it).
    void SetFirstBag();
    // The withdraw panel's spend after a booked red-coin withdrawal: the tier's price leaves the
    // balance and one of the tier's slots is used (when one is left), in one save. A negative
    // price is refused with GameError. The price is taken even when the balance no longer covers
    // it: the payment has been made, so the coins are owed.
    void SpendOnWithdraw(float gold, int cost);

    // --- today's quota ---

    bool IsCanCasn(float key) const;      // the tier is in the quota and has a slot left
    int DayCashNums(float key) const;     // slots left today, 0 for a tier not in the quota
    void UseDayCashNum(float key);        // one slot less when any is left; saves in any case
    // The server key of the tier's next slot: its key list at index (slots left − 1), so a full
    // quota uses the last key first. The empty string for a tier that is none of the six; a tier
    // without a slot left throws GameError (callers test IsCanCasn first).
    std::string ReturnCashKey(float gold) const;

    // --- withdraw records ---

    // Books a red-coin withdrawal: rmb joins today's list, then OnWithdraw.
    void OnVoucherWD(const std::string& key, float rmb, int state);
    // Adds a record stamped with the device's local time, then adds rmb to today's total.
    void OnWithdraw(const std::string& key, float rmb, int state);
    // Adds the record unless an equal one is listed (then nothing happens, nothing is saved).
    void AddWDRecord(const std::string& key, const std::string& time, float rmb, int state);
    void ClearRecord();

    void SaveData();
    void SaveDayData();

private:
    RedWithdrawData();
    void Load();
    static void StartNewDay(RedData& red, RedDayData& day, const wex::DateTime& now);
    // Saves `next` and only then takes it into use (see the header comment).
    void CommitRed(RedData next);
    void CommitDay(RedDayData next);
    void CountArrival() const;
    // OnWithdraw's work; a red-coin withdrawal also joins today's list of amounts.
    void Book(const std::string& key, float rmb, int state, bool redCoinWithdrawal);
};
