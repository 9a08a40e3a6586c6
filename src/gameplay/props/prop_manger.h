#pragma once
// PropManger: the prop registry. It keeps the live props of the level, the chain counter that
// spaces chained props 0.8 s apart, and the PropData tuning sheet: every size, count, effect
// scale and shake value of a prop comes from the row of its colour through the look-ups here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/config/propxlsx_rows.h"
#include "foundation/core/singlton.h"
#include "platform/core/math.h"
#include "platform/scene/ref.h"
#include "platform/tables/table_store.h"

namespace wex {

class Prop;
enum class Porp_Size;

class PropManger : public Singlton<PropManger> {
    friend class Singlton<PropManger>;

public:
    // Seconds of chain delay per queued prop.
    float times = 0.8f;
    // The live props of the level, in the order they were initialised (handles to that spawn).
    std::vector<Ref<Prop>> allProp;
    // How many props have been queued in the chain since the last reset.
    float ReadyNum = 0;

    // Loads the PropData sheet. The look-ups load it on first use when start-up has not.
    void Init();
    bool loaded() const { return _tableStore.loaded<PropData>(); }

    // Called just before a tapped prop fires: the chain count starts again.
    void BeginOnCilck() { ReadyNum = 0; }
    // The bonus phase: every live prop joins the chain, in list order; the list is emptied.
    void GuideExplosion();
    static bool GetDir(Vec3 v) { return v.x > 0; }

    // Look-ups by colour name, gear (1-3) and size. Outside those ranges the ranges give none and
    // the numbers 1. A colour without a row is a GameError (the action that asked ends).
    std::optional<std::vector<float>> GetRang(std::string_view key, int Gear, Porp_Size porp_Size);
    std::optional<std::vector<float>> GetChildRang(std::string_view key, int Gear, Porp_Size porp_Size);
    float GetShackLevel(std::string_view key, int Gear, Porp_Size porp_Size);
    float GetShackTime(std::string_view key, int Gear, Porp_Size porp_Size);
    float GetEffectSize(std::string_view key, int Gear, Porp_Size porp_Size);
    int GetCubeNum(std::string_view key, int Gear);

private:
    PropManger();
    const PropData& row(std::string_view key);

    TableStore _tableStore;
};

}  // namespace wex
