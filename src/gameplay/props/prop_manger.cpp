/*
 * Turns a colour key, a gear and a size into one tuning value of the PropData sheet, and queues
 * the live props in the chain for the bonus phase. A look-up first fetches the colour's row,
 * loading the sheet if that has not happened yet. cellOf then turns gear and size into an index,
 * and a table of member function pointers gives the accessor to call on that row. The count
 * look-up takes no size and switches on the gear instead.
 */
#include "gameplay/props/prop_manger.h"

#include <string>

#include "foundation/config/config_tables.h"
#include "gameplay/props/prop.h"
#include "gameplay/props/prop_components.h"
#include "platform/core/error.h"

namespace wex {

namespace {

using Range = const std::vector<float>& (PropData::*)() const;
using Number = float (PropData::*)() const;

// Index of a (gear, size) cell in the 3 x 3 tables below, or -1 outside them.
int cellOf(int gear, Porp_Size size) {
    const int s = static_cast<int>(size);
    if (gear < 1 || gear > 3 || s < 0 || s > 2) return -1;
    // One row per gear, one column per size: gear 2 with size 大 (2) gives (2 - 1) * 3 + 2 = 5,
    // which is Gear2Size3 in kRanges.
    return (gear - 1) * 3 + s;
}

// The order of entries must match cellOf: the three sizes of gear 1, then of gear 2, then of gear
// 3. Two swapped entries would still compile and return another cell's values.
constexpr Range kRanges[9] = {&PropData::Gear1Size1, &PropData::Gear1Size2, &PropData::Gear1Size3,
                              &PropData::Gear2Size1, &PropData::Gear2Size2, &PropData::Gear2Size3,
                              &PropData::Gear3Size1, &PropData::Gear3Size2, &PropData::Gear3Size3};
constexpr Range kChildRanges[9] = {&PropData::GBombGear1Size1, &PropData::GBombGear1Size2, &PropData::GBombGear1Size3,
                                   &PropData::GBombGear2Size1, &PropData::GBombGear2Size2, &PropData::GBombGear2Size3,
                                   &PropData::GBombGear3Size1, &PropData::GBombGear3Size2, &PropData::GBombGear3Size3};
constexpr Number kShakeLevels[9] = {&PropData::ShackLevel11, &PropData::ShackLevel12, &PropData::ShackLevel13,
                                    &PropData::ShackLevel21, &PropData::ShackLevel22, &PropData::ShackLevel23,
                                    &PropData::ShackLevel31, &PropData::ShackLevel32, &PropData::ShackLevel33};
constexpr Number kShakeTimes[9] = {&PropData::ShackTime11, &PropData::ShackTime12, &PropData::ShackTime13,
                                   &PropData::ShackTime21, &PropData::ShackTime22, &PropData::ShackTime23,
                                   &PropData::ShackTime31, &PropData::ShackTime32, &PropData::ShackTime33};
constexpr Number kEffects[9] = {&PropData::Effect11, &PropData::Effect12, &PropData::Effect13,
                                &PropData::Effect21, &PropData::Effect22, &PropData::Effect23,
                                &PropData::Effect31, &PropData::Effect32, &PropData::Effect33};

}  // namespace

PropManger::PropManger() : _tableStore(ConfigTablesRoot()) {
    _tableStore.registerSheet<PropData>();
}

void PropManger::Init() {
    registerPropComponents();
    _tableStore.Load();
}

void PropManger::GuideExplosion() {
    const std::vector<Ref<Prop>> props = allProp;
    // Each prop that SetReady accepts raises ReadyNum by one, so from a count of 0 the first waits
    // 0.8 s and the second 1.6 s. A prop already queued, firing or fusing is skipped and takes no
    // slot.
    for (const Ref<Prop>& r : props)
        if (Prop* p = r.get()) p->SetReady(*p);
    // Queued props still fire after this: their countdown runs from their own physics step
    // callback and does not read the list.
    allProp.clear();
}

const PropData& PropManger::row(std::string_view key) {
    if (!loaded()) Init();
    auto r = _tableStore.Get<PropData>(key);
    if (!r) throw GameError("PropData has no row " + std::string(key));
    return *r;
}

std::optional<std::vector<float>> PropManger::GetRang(std::string_view key, int Gear, Porp_Size porp_Size) {
    const PropData& r = row(key);
    // The row is fetched before the cell is checked, so an unknown colour throws even when gear or
    // size is out of range too.
    const int c = cellOf(Gear, porp_Size);
    if (c < 0) return std::nullopt;
    return (r.*kRanges[c])();
}

std::optional<std::vector<float>> PropManger::GetChildRang(std::string_view key, int Gear, Porp_Size porp_Size) {
    const PropData& r = row(key);
    const int c = cellOf(Gear, porp_Size);
    if (c < 0) return std::nullopt;
    return (r.*kChildRanges[c])();
}

float PropManger::GetShackLevel(std::string_view key, int Gear, Porp_Size porp_Size) {
    const PropData& r = row(key);
    const int c = cellOf(Gear, porp_Size);
    return c < 0 ? 1.0f : (r.*kShakeLevels[c])();
}

float PropManger::GetShackTime(std::string_view key, int Gear, Porp_Size porp_Size) {
    const PropData& r = row(key);
    const int c = cellOf(Gear, porp_Size);
    return c < 0 ? 1.0f : (r.*kShakeTimes[c])();
}

float PropManger::GetEffectSize(std::string_view key, int Gear, Porp_Size porp_Size) {
    const PropData& r = row(key);
    const int c = cellOf(Gear, porp_Size);
    return c < 0 ? 1.0f : (r.*kEffects[c])();
}

int PropManger::GetCubeNum(std::string_view key, int Gear) {
    const PropData& r = row(key);
    switch (Gear) {
        case 1: return r.MarsSquareGear1();
        case 2: return r.MarsSquareGear2();
        case 3: return r.MarsSquareGear3();
        default: return 1;
    }
}

}  // namespace wex
