#pragma once
// UmengDisMgr: the gate of every analytics event. People events go out once per install for
// each text made of the id immediately followed by the label (no separator); count events go
// out every time and are counted per id. Both maps are saved after every event and only grow.
#include <map>
#include <optional>
#include <string>

#include "foundation/core/util_singleton.h"

class UmengDisMgr : public Util::Singleton<UmengDisMgr> {
public:
    static constexpr const char* LocalKey = "GAME_UMENGDISMGR_KEY";
    static constexpr const char* Localkey2 = "GAME_UMENGDISMGR_KEY2";

    std::map<std::string, bool> mDic_onPeople;
    std::map<std::string, int> mDic_OnNumber;

    void CountOnPeoples(const std::optional<std::string>& key, const std::optional<std::string>& table = std::nullopt);
    void CountOnNumber(const std::optional<std::string>& key, const std::optional<std::string>& table = std::nullopt);
    void LoadData();
    void SaveData();

protected:
    void Init() override { LoadData(); }

private:
    static void forward(const std::string& key, const std::optional<std::string>& table);
};
