#pragma once
// ConfigMgr: the game's shared access to the configuration sheets and the keeper of the ad-value
// figures the host reports (eCPM, lifetime value, rewarded videos, overall and for the day).
// From them it prices the eCPM-scaled rewards:
//   RedCoin()          red coins of one envelope (32-bit float arithmetic, truncated toward zero);
//   LotreyFillPro()    one rewarded video's share of the lottery wheel's cash bar;
//   IsRestrictWD(rmb)  whether a withdrawal would reach the day's cap of the player's value level;
//   ReturnHBMult()     a random multiple for the HUD's floating envelope.
//
// The single instance is made on first read of Instance() (main thread only, no lock): it loads
// all 32 sheets into its own store and draws the start eCPM, a whole number from 50 to 79,
// through the seeded random draw. Nothing of it is saved; every start begins from those values.
//
// What it needs of the host, the wallet, the lottery and the daily record it reaches through
// ConfigMgrLinks (config_mgr_links.h). A missing sheet row or link raises GameError and ends the
// operation that needed it, leaving the state as it was at that point.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/config/config_sheets.h"
#include "platform/tables/table_store.h"

class ConfigMgr {
public:
    // Where the first instance loads its sheets from; empty means the shipped tables.
    static inline std::filesystem::path TablesRoot;

    static ConfigMgr& Instance();
    // Drops the instance; the next read makes a fresh one (tests).
    static void Depose();

    wex::TableStore mConfigData;
    std::vector<std::shared_ptr<const wex::HBMultiple>> hbMult;
    float ecpm = 0;
    float ltv = 0;
    int videos = 0;
    float dayEcpm = 0;
    float DayLtv = 0;
    int dayVideos = 0;
    int AllVideo = 0;  // read only for the "dau_ecpm" label; nothing sets it
    int _valueLevel = 2;
    std::vector<std::shared_ptr<const wex::EcpmConfig>> mEcpmConfigs;
    std::vector<std::shared_ptr<const wex::VedioConfig>> mVedioConfigs;
    std::vector<std::shared_ptr<const wex::RedValueConfig>> mRedValueConfigs;
    std::vector<std::shared_ptr<const wex::LoteryEcpmConfig>> mLoteryEcpmConfigs;
    std::vector<std::shared_ptr<const wex::LoteryFillConfig>> mLoteryFillConfigs;
    std::vector<std::shared_ptr<const wex::PiggyBankSection>> pigConfigs;  // set only by Init()

    // A new list of the sheet's rows in sheet order; empty when the sheet is absent.
    template <class T>
    std::vector<std::shared_ptr<const T>> GetCongigLsit() const {
        return mConfigData.GetList<T>();
    }

    // Red coins of one envelope: 1888 for the player's very first envelope, otherwise
    // rate × (v × h × e × (r + c)) in float, truncated with saturation.
    int RedCoin();
    // (1 ÷ wheel cash tier, 0 read as 1) × (ecpm ÷ 100).
    float LotreyFillPro();
    // Asks the host for fresh figures ("GetDynamicInfo", then "GetDynamicInfo2").
    void UpdateUserValue();
    // A row of the HBMultiple sheet drawn uniformly; GameError when the sheet is empty.
    std::shared_ptr<const wex::HBMultiple> ReturnHBMult();
    // True when today's withdrawn yuan plus `rmb` reaches the cap of the current value level.
    bool IsRestrictWD(float rmb);
    // The value-level row id for measure `v`: the last row whose threshold (value1 below
    // `valueVideo` videos, value2 from there on) is at most `v`; the current id when none is.
    int GetDynamicValue(int videos, float v);

    // Band lookups: the column of the first row whose upper bound is strictly above the measure,
    // else (logged) of the last row; GameError for an empty sheet.
    float RandomVedioModulus();
    float RandomHbCoinModulus();
    float RandomRewardModulus();
    float RandomRewardConstant();
    // The reward constant less the video count, not below 0.
    float ReturnConstant();

    // Operations nothing in the game calls, kept with their behaviour.
    void Init();
    void UpdateUserValue1();
    void SetDynamicConfig(const std::string& valueLevel);
    void TestEcpm() {}
    float RandomLotModules();
    float RandomLotEcpmMoudles();

    bool adjustsValueLevel() const { return isAdjustData; }

private:
    ConfigMgr();
    void InitRedConfig();
    const std::vector<std::shared_ptr<const wex::DynamicRedConfig>>& dynamicRows();
    void onDynamicInfo(const std::string& reply);
    void onDayDynamicInfo(const std::string& reply);

    std::vector<std::shared_ptr<const wex::DynamicRedConfig>> dynamicReds;
    bool dynamicRedsTaken = false;
    bool isAdjustData = true;
    int valueVideo = 20;
    int updateUserValueInv = 10;
};
