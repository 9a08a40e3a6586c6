#pragma once
// Rows of the workbook "MainConfig": the eCPM reward bands and the activity sheets.
// Rows are filled by the table store and read-only afterwards; see config_tables.h.
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/table_schema.h"

namespace wex {

// An eCPM band (EcpmMax exclusive) with its reward modulus RewNum and reward constant NorNum.
class EcpmConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "MainConfig", kSheet = "EcpmConfig";
    static void describe(TableSchema<EcpmConfig>& s) {
        s.key("ID", &EcpmConfig::ID_);
        s.column("EcpmMin", &EcpmConfig::EcpmMin_);
        s.column("EcpmMax", &EcpmConfig::EcpmMax_);
        s.column("RewNum", &EcpmConfig::RewNum_);
        s.column("NorNum", &EcpmConfig::NorNum_);
    }

    int ID() const { return ID_; }
    int EcpmMin() const { return EcpmMin_; }
    int EcpmMax() const { return EcpmMax_; }
    float RewNum() const { return RewNum_; }
    float NorNum() const { return NorNum_; }

private:
    int ID_ = 0;
    int EcpmMin_ = 0;
    int EcpmMax_ = 0;
    float RewNum_ = 0;
    float NorNum_ = 0;
};

// One step of the large-cash meter: CoinNum is the step number, AD the yuan added at it, FM the headline
// amount.
class LargeCashConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "MainConfig", kSheet = "LargeCashConfig";
    static void describe(TableSchema<LargeCashConfig>& s) {
        s.key("CoinNum", &LargeCashConfig::CoinNum_);
        s.column("ADmin", &LargeCashConfig::ADmin_);
        s.column("ADmax", &LargeCashConfig::ADmax_);
        s.column("AD", &LargeCashConfig::AD_);
        s.column("Total", &LargeCashConfig::Total_);
        s.column("FM", &LargeCashConfig::FM_);
    }

    int CoinNum() const { return CoinNum_; }
    float ADmin() const { return ADmin_; }
    float ADmax() const { return ADmax_; }
    float AD() const { return AD_; }
    float Total() const { return Total_; }
    int FM() const { return FM_; }

private:
    int CoinNum_ = 0;
    float ADmin_ = 0;
    float ADmax_ = 0;
    float AD_ = 0;
    float Total_ = 0;
    int FM_ = 0;
};

// An eCPM band of the lottery reward modulus.
class LoteryEcpmConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "MainConfig", kSheet = "LoteryEcpmConfig";
    static void describe(TableSchema<LoteryEcpmConfig>& s) {
        s.key("ID", &LoteryEcpmConfig::ID_);
        s.column("EcpmMin", &LoteryEcpmConfig::EcpmMin_);
        s.column("EcpmMax", &LoteryEcpmConfig::EcpmMax_);
        s.column("RewNum", &LoteryEcpmConfig::RewNum_);
    }

    int ID() const { return ID_; }
    int EcpmMin() const { return EcpmMin_; }
    int EcpmMax() const { return EcpmMax_; }
    float RewNum() const { return RewNum_; }

private:
    int ID_ = 0;
    int EcpmMin_ = 0;
    int EcpmMax_ = 0;
    float RewNum_ = 0;
};

// A band of the lottery cash-bar fill with its modulus.
class LoteryFillConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "MainConfig", kSheet = "LoteryFillConfig";
    static void describe(TableSchema<LoteryFillConfig>& s) {
        s.key("ID", &LoteryFillConfig::ID_);
        s.column("WxMin", &LoteryFillConfig::WxMin_);
        s.column("WxMax", &LoteryFillConfig::WxMax_);
        s.column("GetNum", &LoteryFillConfig::GetNum_);
    }

    int ID() const { return ID_; }
    int WxMin() const { return WxMin_; }
    int WxMax() const { return WxMax_; }
    float GetNum() const { return GetNum_; }

private:
    int ID_ = 0;
    int WxMin_ = 0;
    int WxMax_ = 0;
    float GetNum_ = 0;
};

// One prize of the lottery wheel. ID is the prize id; weightLimit is the upper end (0 to 100) of the prize's
// band in the cumulative draw, so the rows' limits never fall in sheet order.
class LotteryConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "MainConfig", kSheet = "LotteryConfig";
    static void describe(TableSchema<LotteryConfig>& s) {
        s.key("ID", &LotteryConfig::ID_);
        s.column("AwardType", &LotteryConfig::AwardType_);
        s.column("AwardNum", &LotteryConfig::AwardNum_);
        s.column("AwardName", &LotteryConfig::AwardName_);
        s.column("AwardCoe", &LotteryConfig::AwardCoe_);
        s.column("Awardweight", &LotteryConfig::Awardweight_);
        s.column("weightLimit", &LotteryConfig::weightLimit_);
    }

    int ID() const { return ID_; }
    int AwardType() const { return AwardType_; }
    int AwardNum() const { return AwardNum_; }
    const std::string& AwardName() const { return AwardName_; }
    float AwardCoe() const { return AwardCoe_; }
    int Awardweight() const { return Awardweight_; }
    int weightLimit() const { return weightLimit_; }

private:
    int ID_ = 0;
    int AwardType_ = 0;
    int AwardNum_ = 0;
    std::string AwardName_;
    float AwardCoe_ = 0;
    int Awardweight_ = 0;
    int weightLimit_ = 0;
};

// A nickname for the invented withdraw banners.
class RandomName : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "MainConfig", kSheet = "RandomName";
    static void describe(TableSchema<RandomName>& s) {
        s.key("ID", &RandomName::ID_);
        s.column("Name", &RandomName::Name_);
        s.column("Count", &RandomName::Count_);
    }

    int ID() const { return ID_; }
    const std::string& Name() const { return Name_; }
    int Count() const { return Count_; }

private:
    int ID_ = 0;
    std::string Name_;
    int Count_ = 0;
};

// A band of the player's lifetime red coins (WxMax exclusive) with the envelope coefficient GetNum.
class RedValueConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "MainConfig", kSheet = "RedValueConfig";
    static void describe(TableSchema<RedValueConfig>& s) {
        s.key("ID", &RedValueConfig::ID_);
        s.column("WxMin", &RedValueConfig::WxMin_);
        s.column("WxMax", &RedValueConfig::WxMax_);
        s.column("GetNum", &RedValueConfig::GetNum_);
    }

    int ID() const { return ID_; }
    int WxMin() const { return WxMin_; }
    int WxMax() const { return WxMax_; }
    float GetNum() const { return GetNum_; }

private:
    int ID_ = 0;
    int WxMin_ = 0;
    int WxMax_ = 0;
    float GetNum_ = 0;
};

// One day of the seven-day withdraw: its server key, yuan, task kind, target and task text ({0} is the
// target).
class SevenWithDrawConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "MainConfig", kSheet = "SevenWithDrawConfig";
    static void describe(TableSchema<SevenWithDrawConfig>& s) {
        s.key("Day", &SevenWithDrawConfig::Day_);
        s.column("withdraw", &SevenWithDrawConfig::withdraw_);
        s.column("value", &SevenWithDrawConfig::value_);
        s.column("awardType", &SevenWithDrawConfig::awardType_);
        s.column("awardNum", &SevenWithDrawConfig::awardNum_);
        s.column("taskType", &SevenWithDrawConfig::taskType_);
        s.column("target", &SevenWithDrawConfig::target_);
        s.column("taskDir", &SevenWithDrawConfig::taskDir_);
    }

    int Day() const { return Day_; }
    const std::string& withdraw() const { return withdraw_; }
    float value() const { return value_; }
    int awardType() const { return awardType_; }
    int awardNum() const { return awardNum_; }
    int taskType() const { return taskType_; }
    int target() const { return target_; }
    const std::string& taskDir() const { return taskDir_; }

private:
    int Day_ = 0;
    std::string withdraw_;
    float value_ = 0;
    int awardType_ = 0;
    int awardNum_ = 0;
    int taskType_ = 0;
    int target_ = 0;
    std::string taskDir_;
};

// One day of the sign-in cycle: AwardType 1 cash, 7 red envelope, 8 pig coins (AwardCount of them);
// MostGet is the "up to" yuan shown on cash and pig days.
class SignRedConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "MainConfig", kSheet = "SignRedConfig";
    static void describe(TableSchema<SignRedConfig>& s) {
        s.key("ID", &SignRedConfig::ID_);
        s.column("AwardType", &SignRedConfig::AwardType_);
        s.column("AwardCount", &SignRedConfig::AwardCount_);
        s.column("MostGet", &SignRedConfig::MostGet_);
        s.column("SpriteName", &SignRedConfig::SpriteName_);
    }

    int ID() const { return ID_; }
    int AwardType() const { return AwardType_; }
    int AwardCount() const { return AwardCount_; }
    int MostGet() const { return MostGet_; }
    const std::string& SpriteName() const { return SpriteName_; }

private:
    int ID_ = 0;
    int AwardType_ = 0;
    int AwardCount_ = 0;
    int MostGet_ = 0;
    std::string SpriteName_;
};

// A band of the rewarded-video count (VedioMax exclusive) with its video modulus GetNum.
class VedioConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "MainConfig", kSheet = "VedioConfig";
    static void describe(TableSchema<VedioConfig>& s) {
        s.key("ID", &VedioConfig::ID_);
        s.column("VedioMin", &VedioConfig::VedioMin_);
        s.column("VedioMax", &VedioConfig::VedioMax_);
        s.column("GetNum", &VedioConfig::GetNum_);
    }

    int ID() const { return ID_; }
    int VedioMin() const { return VedioMin_; }
    int VedioMax() const { return VedioMax_; }
    float GetNum() const { return GetNum_; }

private:
    int ID_ = 0;
    int VedioMin_ = 0;
    int VedioMax_ = 0;
    float GetNum_ = 0;
};

}  // namespace wex
