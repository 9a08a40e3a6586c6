#pragma once
// GuideData: the tutorial's saved record, one entry per registered step (GuideInfo), saved whole
// under "GuideMgr_NoMain". A step never becomes incomplete again and no entry is ever removed.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

struct GuideInfo {
    int GuideID = 0;
    bool IsComplete = false;
    std::string Dir;  // kept with the record; nothing writes it

    bool operator==(const GuideInfo&) const = default;
};

struct GuideData {
    std::map<int, GuideInfo> mDic_guideinfo;

    // Registers step `id` as not complete unless the record holds it already; `dir` is not kept.
    void AddInfo(int id, const std::string& dir);

    bool operator==(const GuideData&) const = default;
};

void to_json(nlohmann::json& j, const GuideInfo& g);
void from_json(const nlohmann::json& j, GuideInfo& g);
// The map is stored as a list of entries, so the record reads back whatever order it was written in.
void to_json(nlohmann::json& j, const GuideData& d);
void from_json(const nlohmann::json& j, GuideData& d);
