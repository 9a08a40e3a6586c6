#include "wallet/largecash/large_cash_data_control.h"

#include <algorithm>
#include <cmath>

#include "bridge/android_helper.h"
#include "bridge/dyn_table.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/config/config_get_mgr.h"
#include "foundation/core/xdebug.h"
#include "platform/storage/record_store.h"

namespace {

std::unique_ptr<LargeCashDataControl>& slot() {
    static std::unique_ptr<LargeCashDataControl> instance;
    return instance;
}

}  // namespace

LargeCashDataControl& LargeCashDataControl::Instance() {
    if (!slot()) slot().reset(new LargeCashDataControl());
    return *slot();
}

void LargeCashDataControl::Depose() { slot().reset(); }

LargeCashDataControl::LargeCashDataControl() { Init(); }

void LargeCashDataControl::Init() {
    if (isInit) return;
    isInit = true;
    LoadData();
    mLargeCashConfigs = ConfigGetMgr::Instance().mLargeCashConfig();
    largeCash.set(mData.totalNum);
}

void LargeCashDataControl::LoadData() {
    // Not saved until the first change: a player who never meets the meter leaves no record.
    mData = wex::RecordStore::current().TryLoad<LargeCashData>(kRecordKey).value_or(LargeCashData{});
}

void LargeCashDataControl::SaveData() { wex::RecordStore::current().Save(kRecordKey, mData); }

long long LargeCashDataControl::ToFen(float yuan) {
    return std::llround(static_cast<double>(yuan) * 100.0);
}

void LargeCashDataControl::SetTotalFen(long long fen) {
    fen = std::min(fen, kCapFen);
    mData.totalNum = static_cast<float>(static_cast<double>(fen) / 100.0);
    largeCash.set(mData.totalNum);
}

void LargeCashDataControl::AddtoTotal(float num) {
    if (mData.cashTimes < static_cast<int>(mLargeCashConfigs.size())) mData.cashTimes += 1;
    SetTotalFen(ToFen(mData.totalNum) + ToFen(num));
    SaveData();
    if (auto label = MilestoneOf(mData.totalNum))
        UmengDisMgr::Instance().CountOnPeoples(std::string(kArriveEvent), *label);
}

void LargeCashDataControl::AddFromFlight(float num) {
    SetTotalFen(ToFen(mData.totalNum) + ToFen(num));
}

std::optional<std::string> LargeCashDataControl::MilestoneOf(float total) {
    const long long fen = ToFen(total);
    if (fen >= 18000) return "180";
    if (fen >= 15000) return "150";
    if (fen >= 13000) return "130";
    if (fen >= 10000) return "100";
    return std::nullopt;
}

std::shared_ptr<const wex::LargeCashConfig> LargeCashDataControl::largeCashConfig() const {
    XDebug::Log("mLargeCashConfigs " + std::to_string(mLargeCashConfigs.size()));
    for (const auto& row : mLargeCashConfigs)
        if (row->CoinNum() == mData.cashTimes) return row;
    return nullptr;
}

float LargeCashDataControl::GetLargeCoin() {
    const auto row = largeCashConfig();  // read before the step advances
    if (!row) {
        XDebug::LogError("大额现金: 没有第" + std::to_string(mData.cashTimes) + "步的配置");
        return 0;
    }
    const float rate = AndroidHelper::Instance().ToRate(RewDynType::Large);
    const float v = static_cast<float>(static_cast<double>(ToFen(row->AD() * rate)) / 100.0);
    AddtoTotal(v);
    return v;
}
