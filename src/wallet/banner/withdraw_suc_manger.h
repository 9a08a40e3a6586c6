#pragma once
// WithdrawSucManger: the success banner's manager. It keeps the player's cumulative withdrawn
// yuan (WithdrawSucData) and keeps an endless chain of invented banners going: 60 s after the
// main scene starts, and 60 s after every banner's slide ends, it shows a made-up withdrawal of
// a masked sheet name with an amount and a total from fixed lists.
//
//   WithdrawSucManger::Instance().AddTotalMoney(0.3f);   // a real withdrawal, then its banner
//   WithdrawSucManger::Instance().ShowSucPanel();        // (re)arms the next invented banner
//
// Made on first use (main thread, no lock): loads the record (a new one when none is stored)
// and saves it. The pending timer lives in the running World's timer service; Depose drops
// the manager and cancels it (tests, a new World).
#include <memory>
#include <string>
#include <vector>

#include "foundation/config/config_sheets.h"
#include "platform/time/timer_service.h"
#include "wallet/banner/withdraw_suc_data.h"

class WithdrawSucManger {
public:
    static constexpr const char* kRecordKey = "WithdrawSucData_Key_NoMain";
    static constexpr double kInventedDelay = 60.0;
    static constexpr const char* kIconPath = "Icon/icon";

    static WithdrawSucManger& Instance();
    static void Depose();

    WithdrawSucData mdata;
    std::vector<float> randomCashNum;
    std::vector<float> tatalCashNum;
    std::vector<std::shared_ptr<const wex::RandomName>> mconfig;
    wex::TimerHandle mdispose;
    bool isInit = false;

    // totalMoney += value, added in whole fen (money_sum.h), then saved (a save the disk refuses
    // waits in the store and lands later).
    void AddTotalMoney(float value);
    // Cancels the pending invented banner and arms the next one 60 s from now.
    void ShowSucPanel();
    // First character, "***", last character of a sheet name drawn uniformly (by code point, so
    // Chinese names keep whole characters). GameError when the sheet has no row.
    std::string RandomName();
    // The sprite path of the invented banners' avatar.
    std::string RandomIcon() const { return kIconPath; }
    float RandomMoney();
    float RandomTotalMoney();
    // Shows one invented banner now (the timer's work, and the main screen's test button).
    void ShowInventedBanner();

    WithdrawSucManger(const WithdrawSucManger&) = delete;
    WithdrawSucManger& operator=(const WithdrawSucManger&) = delete;
    ~WithdrawSucManger();

private:
    WithdrawSucManger();
    void Load();
    float draw(const std::vector<float>& list);
};

// The masked form of a name: first code point, "***", last code point ("" for an empty name).
std::string MaskPlayerName(const std::string& name);
