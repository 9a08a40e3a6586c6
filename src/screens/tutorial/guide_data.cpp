/*
 * Registers tutorial steps and converts their record to and from JSON. The GuideData overloads
 * pass each entry to the GuideInfo ones, which nlohmann finds by argument type.
 */
#include "screens/tutorial/guide_data.h"

#include "platform/core/error.h"

void GuideData::AddInfo(int id, const std::string&) {
    if (mDic_guideinfo.contains(id)) return;
    mDic_guideinfo.emplace(id, GuideInfo{.GuideID = id, .IsComplete = false, .Dir = {}});
}

void to_json(nlohmann::json& j, const GuideInfo& g) {
    j = {{"GuideID", g.GuideID}, {"IsComplete", g.IsComplete}, {"Dir", g.Dir}};
}

void from_json(const nlohmann::json& j, GuideInfo& g) {
    // GuideID is required, and at() throws without it; the other two fields fall back to defaults.
    g.GuideID = j.at("GuideID").get<int>();
    g.IsComplete = j.value("IsComplete", false);
    g.Dir = j.value("Dir", std::string());
}

void to_json(nlohmann::json& j, const GuideData& d) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, info] : d.mDic_guideinfo) list.push_back(info);
    j = {{"mDic_guideinfo", std::move(list)}};
}

void from_json(const nlohmann::json& j, GuideData& d) {
    d.mDic_guideinfo.clear();
    if (!j.contains("mDic_guideinfo")) return;
    for (const auto& e : j.at("mDic_guideinfo")) {
        GuideInfo info = e.get<GuideInfo>();
        // emplace refuses an id that is already present. Two entries could disagree on IsComplete,
        // so loading fails instead of choosing one.
        if (!d.mDic_guideinfo.emplace(info.GuideID, info).second)
            throw wex::GameError("GuideMgr_NoMain: step " + std::to_string(info.GuideID) + " is stored twice");
    }
}
