/*
 * Turns the ad figures reported by the host into reward prices, with coefficients read from sheet
 * rows. UpdateUserValue sends a request whose reply is parsed into ecpm, ltv and videos; the same
 * handler may then move the value level and asks for the day's figures. The band lookups read
 * those fields, and RedCoin multiplies their results into a coin count, while IsRestrictWD uses
 * the value level to find a cap. Most sheet lists are taken in the constructor; the dynamic rows
 * are fetched on first use and the piggy bank rows wait for Init.
 */
#include "foundation/config/config_mgr.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "foundation/config/config_mgr_links.h"
#include "foundation/config/config_tables.h"
#include "foundation/core/random_by_weight.h"
#include "foundation/core/xdebug.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/parse.h"

namespace {

std::unique_ptr<ConfigMgr>& instanceSlot() {
    static std::unique_ptr<ConfigMgr> mInstace;
    return mInstace;
}

std::string text(float v) { return wex::defaultText(v); }

// Lines the reward pricing always writes, whatever the XDebug switch says.
void direct(const std::string& line) { wex::log::info("{}", line); }

// Walks `rows` in sheet order for the first row whose bound is strictly above the measure;
// the last row when none is, with `missLine` logged. An empty sheet cannot price anything.
template <class Row, class Above, class Column>
float band(const std::vector<std::shared_ptr<const Row>>& rows, Above above, Column column, const char* missLine) {
    // Has to come first: the fallback below calls back(), which is undefined on an empty vector.
    if (rows.empty()) throw wex::GameError(std::string(Row::kSheet) + ": no rows to price from");
    // The first match is the tightest band only if bounds rise down the sheet. With bounds 5, 10
    // and 20, a measure of 5 fails 5 > 5 and takes the row of 10, while 20 matches nothing and
    // falls to the last row.
    for (const auto& row : rows)
        if (above(*row)) return column(*row);
    XDebug::Log(missLine);
    return column(*rows.back());
}

// The three ':'-joined figures of a dynamic-information reply, read one by one: reading stops
// at the first field that is missing or not a finite number, and the fields before it count.
class Figures {
public:
    // The fields are views into the reply, not copies, so the reply must outlive this object. An
    // empty reply gives one empty field, and a trailing colon adds an empty last one.
    explicit Figures(std::string_view reply) {
        std::size_t start = 0;
        while (true) {
            std::size_t colon = reply.find(':', start);
            fields_.push_back(reply.substr(start, colon == std::string_view::npos ? colon : colon - start));
            if (colon == std::string_view::npos) break;
            start = colon + 1;
        }
    }
    std::optional<float> real(std::size_t i) const {
        if (i >= fields_.size()) return std::nullopt;
        auto v = wex::parseFloat(fields_[i]);
        if (!v || !std::isfinite(*v)) return std::nullopt;  // "NaN" and "Infinity" parse but price nothing
        return v;
    }
    // An int cannot hold NaN or infinity, so this needs no finite check like the one in real().
    std::optional<int> whole(std::size_t i) const {
        if (i >= fields_.size()) return std::nullopt;
        return wex::parseInt(fields_[i]);
    }

private:
    std::vector<std::string_view> fields_;
};

}  // namespace

ConfigMgr& ConfigMgr::Instance() {
    auto& slot = instanceSlot();
    // The slot is filled only after the constructor returns: if loading throws, it stays empty and
    // the next call tries again, and a constructor that called Instance() would recurse. A plain
    // new is used because make_unique cannot reach the private constructor.
    if (!slot) slot.reset(new ConfigMgr());
    return *slot;
}

// References taken from Instance() end here. The request callbacks capture this, so no awaited
// reply may arrive after the call.
void ConfigMgr::Depose() { instanceSlot().reset(); }

ConfigMgr::ConfigMgr() : mConfigData(wex::MakeConfigStore(TablesRoot.empty() ? wex::ConfigTablesRoot() : TablesRoot)) {
    // Must run before InitRedConfig(), which copies its lists out of the loaded store.
    mConfigData.Load();
    InitRedConfig();
    // Gives pricing a non-zero figure until the first host reply replaces it.
    ecpm = static_cast<float>(RandomByWeight::Range(50, 80));
}

void ConfigMgr::InitRedConfig() {
    // These lists are snapshots: the lookups read the members and do not go back to the store, so
    // reloading mConfigData alone would leave prices unchanged.
    mEcpmConfigs = mConfigData.GetList<wex::EcpmConfig>();
    mVedioConfigs = mConfigData.GetList<wex::VedioConfig>();
    mRedValueConfigs = mConfigData.GetList<wex::RedValueConfig>();
    mLoteryEcpmConfigs = mConfigData.GetList<wex::LoteryEcpmConfig>();
    mLoteryFillConfigs = mConfigData.GetList<wex::LoteryFillConfig>();
    hbMult = mConfigData.GetList<wex::HBMultiple>();
}

void ConfigMgr::Init() { pigConfigs = mConfigData.GetList<wex::PiggyBankSection>(); }

const std::vector<std::shared_ptr<const wex::DynamicRedConfig>>& ConfigMgr::dynamicRows() {
    // A flag marks the fetch instead of an emptiness test, so a sheet without rows is not asked
    // for again on each call.
    if (!dynamicRedsTaken) {
        dynamicReds = mConfigData.GetList<wex::DynamicRedConfig>();
        dynamicRedsTaken = true;
    }
    return dynamicReds;
}

// --- band lookups ---

float ConfigMgr::RandomVedioModulus() {
    return band(
        mVedioConfigs, [this](const wex::VedioConfig& r) { return r.VedioMax() > videos; },
        [](const wex::VedioConfig& r) { return r.GetNum(); }, "返回视频频次最大区间");
}

float ConfigMgr::RandomHbCoinModulus() {
    // Read once before the scan, so each row is compared with the same total.
    int lifetime = ConfigMgrLinks::need(ConfigMgrLinks::Get().totalRedIcon, "RedWithdrawData.redData.totalredIcon")();
    return band(
        mRedValueConfigs, [lifetime](const wex::RedValueConfig& r) { return r.WxMax() > lifetime; },
        [](const wex::RedValueConfig& r) { return r.GetNum(); }, "返回红包币系数最大值");
}

float ConfigMgr::RandomRewardModulus() {
    return band(
        mEcpmConfigs, [this](const wex::EcpmConfig& r) { return static_cast<float>(r.EcpmMax()) > ecpm; },
        [](const wex::EcpmConfig& r) { return r.RewNum(); }, "Ecpm大于500取最大值");
}

float ConfigMgr::RandomRewardConstant() {
    // Picks its row by the same test as RandomRewardModulus and differs only in the column, so
    // both figures of one price come from the same band while ecpm is unchanged.
    return band(
        mEcpmConfigs, [this](const wex::EcpmConfig& r) { return static_cast<float>(r.EcpmMax()) > ecpm; },
        [](const wex::EcpmConfig& r) { return r.NorNum(); }, "Ecpm大于500取常数最大值");
}

float ConfigMgr::ReturnConstant() {
    // Each video takes one off the constant: with 30 in the row, 12 videos leave 18, and from 30
    // videos on the result is 0.
    float d = RandomRewardConstant() - static_cast<float>(videos);
    if (d < 0) return 0;
    XDebug::Log("ecpm常量" + text(d));
    return d;
}

float ConfigMgr::RandomLotModules() {
    float fill = ConfigMgrLinks::need(ConfigMgrLinks::Get().lotteryFillPro, "LotteryDataManger.mdata.fillPro")();
    return band(
        mLoteryFillConfigs, [fill](const wex::LoteryFillConfig& r) { return static_cast<float>(r.WxMax()) > fill; },
        [](const wex::LoteryFillConfig& r) { return r.GetNum(); }, "返回转盘进度最大区间");
}

float ConfigMgr::RandomLotEcpmMoudles() {
    return band(
        mLoteryEcpmConfigs, [this](const wex::LoteryEcpmConfig& r) { return static_cast<float>(r.EcpmMax()) > ecpm; },
        [](const wex::LoteryEcpmConfig& r) { return r.RewNum(); }, "转盘Ecpm取最大值");
}

// --- rewards ---

int ConfigMgr::RedCoin() {
    auto& links = ConfigMgrLinks::Get();
    direct("本次ecpm" + text(ecpm));
    // The fixed first price returns before any lookup, so it needs no sheet rows, rate or lifetime
    // total.
    if (ConfigMgrLinks::need(links.isFirstBag, "RedWithdrawData.redData.isFirstBag")()) return 1888;

    // The factors are all read before the arithmetic starts; an empty sheet or missing link throws
    // here and no coin count is produced.
    const float v = RandomVedioModulus();
    const float h = RandomHbCoinModulus();
    const float r = RandomRewardModulus();
    const float c = ReturnConstant();
    const float e = ecpm;
    direct("视频频次系数" + text(v));
    direct("红包系数" + text(h));
    direct("奖励系数" + text(r));
    direct("Ecpm奖励常数" + text(c));
    direct("当前ECPM" + text(e));
    direct("第" + std::to_string(videos) + "视频后随机红包币");

    const float rate = ConfigMgrLinks::need(links.redRate, "AndroidHelper.ToRate")();
    // The order of the float operations is part of the price: each step rounds to float.
    float p = v * h;
    // For example v 2, h 1, e 60, r 0.5, c 4.5 and rate 0.5 make p 2, then 120; s is 5, so p
    // becomes 600 and finally 300 coins.
    p = p * e;
    const float s = r + c;
    p = p * s;
    p = rate * p;
    // Saturation matters because a plain cast of a float outside the int range is undefined.
    const int coins = wex::saturatingToInt(p);
    direct("返回随机红包币" + std::to_string(coins));

    // The switch is tested directly because it may be absent. Once it reads true the refresh link
    // is required, and a throw there ends RedCoin before it returns the coins.
    if (links.ecpmPanelShown && links.ecpmPanelShown())
        ConfigMgrLinks::need(links.refrishEcpmPanel, "EcpmPanel.RefrishUi")(v, h, e, r, c, static_cast<float>(coins),
                                                                           LotreyFillPro(), rate);
    return coins;
}

float ConfigMgr::LotreyFillPro() {
    float c = ConfigMgrLinks::need(ConfigMgrLinks::Get().lotteryCashNum, "LotteryDataManger.mdata.cashNum")();
    // Keeps the division below from giving infinity.
    if (c == 0) c = 1;
    XDebug::Log("当前额度" + text(c));
    // A cash tier of 2 with ecpm 60 gives 0.5 × 0.6 = 0.3.
    float result = (1 / c) * (ecpm / 100);
    XDebug::Log("返回进度条" + text(result));
    return result;
}

std::shared_ptr<const wex::HBMultiple> ConfigMgr::ReturnHBMult() {
    XDebug::LogError("eee" + std::to_string(hbMult.size()));
    if (hbMult.empty()) throw wex::GameError("HBMultiple: no rows to draw from");
    // Range excludes its upper bound, so three rows draw index 0, 1 or 2.
    int index = RandomByWeight::Range(0, static_cast<int>(hbMult.size()));
    return hbMult[static_cast<std::size_t>(index)];
}

bool ConfigMgr::IsRestrictWD(float rmb) {
    // Row ids run one above the level: the starting level 2 looks for id 3.
    const int id = _valueLevel + 1;
    const wex::DynamicRedConfig* row = nullptr;
    for (const auto& r : dynamicRows())
        if (r->id() == id) {
            // The raw pointer stays valid because dynamicReds keeps shared ownership of the row.
            row = r.get();
            break;
        }
    if (!row) throw wex::GameError("DynamicRedConfig: no row with id " + std::to_string(id));
    float today = ConfigMgrLinks::need(ConfigMgrLinks::Get().todayWithdrawRmb, "RedWithdrawData.redDayData")();
    // Reaching the cap exactly already restricts: with a cap of 5, 4 withdrawn and 1 asked, 5 <= 5
    // is true.
    return row->dayWD() <= today + rmb;
}

int ConfigMgr::GetDynamicValue(int videoCount, float v) {
    const auto& rows = dynamicRows();
    // The column decides what v must mean: callers pass ecpm below valueVideo and ltv per
    // withdrawn yuan from there on, so both sides have to switch at the same count.
    const bool byEcpm = videoCount < valueVideo;
    // Walking up from the bottom finds the highest threshold reached when they rise down the
    // sheet. With 0, 10 and 30 for ids 1 to 3, a measure of 15 skips 30 and returns 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        float threshold = byEcpm ? (*it)->value1() : (*it)->value2();
        if (threshold <= v) return (*it)->id();
    }
    // An id, not a level: a caller that stores id - 1 keeps the present level.
    return _valueLevel + 1;
}

// --- host figures ---

void ConfigMgr::UpdateUserValue() {
    ConfigMgrLinks::need(ConfigMgrLinks::Get().getDynamicInfo, "AdControl.GetAdIntDynamicParams")(
        [this](const std::string& reply) { onDynamicInfo(reply); });
}

void ConfigMgr::onDynamicInfo(const std::string& reply) {
    // Each figure is stored as soon as it is read. "70:abc" sets ecpm to 70, leaves ltv and videos
    // alone, and returns before any level change, event or day request.
    Figures f(reply);
    // The reply is the player's ad value: logged as figures below, never as the raw text.
    XDebug::Log("DynamicInfoinfo:" + std::to_string(reply.size()) + " chars");
    auto a = f.real(0);
    if (!a) return;
    ecpm = *a;
    auto b = f.real(1);
    if (!b) return;
    ltv = *b;
    auto n = f.whole(2);
    if (!n) return;
    videos = *n;
    XDebug::Log("今天ecpm" + text(ecpm));

    auto& links = ConfigMgrLinks::Get();
    // Seeds the lottery's own figure only while it is not positive, so later replies do not
    // overwrite it.
    if (videos > 0 && ConfigMgrLinks::need(links.lotteryEcpm, "LotteryDataManger.mdata.loteryEcpm")() <= 0)
        ConfigMgrLinks::need(links.setLoteryEcpm, "LotteryDataManger.SetLoteryEcpm")(ecpm);
    if (videos > 0) {
        // The level is worked out again at 10, 20, 30 videos and so on; the outer test keeps out
        // 0, which also divides evenly.
        if (videos % updateUserValueInv == 0) {
            float measure = ecpm;
            if (videos >= valueVideo) {
                float w = ConfigMgrLinks::need(links.todayWithdrawRmb, "RedWithdrawData.redDayData")();
                // Avoids dividing by zero on a day without withdrawals: ltv 6 then gives about 20,
                // while 2 yuan withdrawn gives 3.
                if (w == 0) w = 0.3f;
                measure = ltv / w;
            }
            int id = GetDynamicValue(videos, measure);
            // Turns the row id back into a level, the reverse of the + 1 in IsRestrictWD.
            if (isAdjustData) _valueLevel = id - 1;
            ConfigMgrLinks::need(links.countOnNumber, "UmengDisMgr.CountOnNumber")(
                "dau_ecpm", wex::formatText("{0}_{1}", AllVideo / 10, ecpm));
        }
        if (videos == 1)
            ConfigMgrLinks::need(links.countOnNumber, "UmengDisMgr.CountOnNumber")("new_user_ecpm", text(ecpm));
    }
    // Sent last, so the day handler already finds the new ecpm when it passes it to the daily
    // record.
    ConfigMgrLinks::need(links.getDynamicInfo2, "AdControl.GetAdIntDynamicParams2")(
        [this](const std::string& day) { onDayDynamicInfo(day); });
}

void ConfigMgr::onDayDynamicInfo(const std::string& reply) {
    Figures f(reply);
    auto a = f.real(0);
    if (!a) return;
    dayEcpm = *a;
    auto b = f.real(1);
    if (!b) return;
    DayLtv = *b;
    auto n = f.whole(2);
    if (!n) return;
    dayVideos = *n;
    XDebug::Log("每日视频次数" + std::to_string(dayVideos));
    // Tests the count, not whether the record was written, so a second reply with count 1 writes
    // it again.
    if (dayVideos == 1) {
        auto& links = ConfigMgrLinks::Get();
        ConfigMgrLinks::need(links.setDailyVedio, "ShowDailyInfoDataControl.SetDailyVedio")(1);
        ConfigMgrLinks::need(links.setDailyFirstEcpm, "ShowDailyInfoDataControl.SetDailyFirstEcpm")(ecpm);
    }
}

void ConfigMgr::UpdateUserValue1() {
    // Unlike onDynamicInfo, this needs all three fields before it acts, keeps them in locals, and
    // sets the level at any video count without asking isAdjustData.
    ConfigMgrLinks::need(ConfigMgrLinks::Get().getDynamicInfo, "AdControl.GetAdIntDynamicParams")(
        [this](const std::string& reply) {
            XDebug::Log("info:" + std::to_string(reply.size()) + " chars");
            Figures f(reply);
            auto a = f.real(0);
            if (!a) return;
            auto b = f.real(1);
            if (!b) return;
            auto n = f.whole(2);
            if (!n) return;
            float measure = *a;
            if (*n >= valueVideo) {
                float w = ConfigMgrLinks::need(ConfigMgrLinks::Get().todayWithdrawRmb, "RedWithdrawData.redDayData")();
                measure = *b / (w == 0 ? 0.3f : w);
            }
            _valueLevel = GetDynamicValue(*n, measure) - 1;
            ConfigMgrLinks::need(ConfigMgrLinks::Get().countOnNumber, "UmengDisMgr.CountOnNumber")(
                "dau_ecpm", wex::formatText("{0}_{1}", AllVideo / 10, *a));
        });
}

void ConfigMgr::SetDynamicConfig(const std::string& valueLevel) {
    int v = 0;
    wex::tryParseInt(valueLevel, v);
    // -1 is a command that leaves the level alone; another number becomes the level, and
    // IsRestrictWD then needs a row with id v + 1.
    if (v == -1)
        isAdjustData = true;
    else
        _valueLevel = v;
    XDebug::Log("动态值：" + std::to_string(v));
}
