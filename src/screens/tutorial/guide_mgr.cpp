/*
 * Keeps tutorial progress as a map from step id to a done flag, held in memory and written to the
 * record store. The first Instance call loads the record, then registers the known ids; later
 * queries read the map alone. Completing a step changes the map, saves it and then reports the
 * step.
 */
#include "screens/tutorial/guide_mgr.h"

#include <fmt/format.h>

#include "bridge/umeng_dis_mgr.h"
#include "foundation/audio/audio_mgr.h"
#include "platform/audio/audio_service.h"
#include "platform/core/error.h"
#include "platform/scene/world.h"
#include "platform/storage/record_store.h"
#include "platform/time/timer_service.h"

GuideMgr::GuideMgr() { LoadData(); }

GuideMgr& GuideMgr::Instance() {
    if (!instance) {
        instance.reset(new GuideMgr());
        // Must follow the constructor's load, which replaces data_ whole and would drop ids
        // registered before it.
        instance->InitGuideInfo();
    }
    return *instance;
}

void GuideMgr::Depose() { instance.reset(); }

void GuideMgr::LoadData() {
    wex::RecordStore& store = wex::RecordStore::current();
    if (auto found = store.TryLoad<GuideData>(key)) {
        data_ = std::move(*found);
        return;
    }
    data_ = GuideData{};
    SaveData();
}

void GuideMgr::SaveData() { wex::RecordStore::current().Save(key, data_); }

void GuideMgr::InitGuideInfo() {
    for (int id : kRegistered) data_.AddInfo(id, "");
}

bool GuideMgr::GuideIsComplete(int id) {
    IsShowGuide = false;
    auto it = data_.mDic_guideinfo.find(id);
    // An id with no entry reads as complete here but makes CompleteGuide throw: if 5 has none,
    // this returns true.
    return it == data_.mDic_guideinfo.end() || it->second.IsComplete;
}

void GuideMgr::CompleteGuide(int guideID) {
    auto it = data_.mDic_guideinfo.find(guideID);
    if (it == data_.mDic_guideinfo.end())
        throw wex::GameError(fmt::format("GuideMgr.CompleteGuide: step {} is not registered", guideID));
    // A repeated call ends here, so a step is saved and counted only when it first completes.
    if (it->second.IsComplete) return;
    it->second.IsComplete = true;
    SaveData();
    UmengDisMgr::Instance().CountOnPeoples("newer_guide", fmt::format("Step_{}", guideID));
}

void GuideMgr::CloseGuide() {
    // The lookup skips gaps such as 5 to 7, where CompleteGuide would throw. Each step newly
    // completed is saved and counted separately.
    for (int id = 1; id <= kLastClosed; ++id)
        if (data_.mDic_guideinfo.contains(id)) CompleteGuide(id);
}

void GuideMgr::SkipAll() {
    for (auto& [id, info] : data_.mDic_guideinfo) info.IsComplete = true;
    SaveData();
}

// An empty map gives true.
bool GuideMgr::IsComtetAllGuide() const {
    for (const auto& [id, info] : data_.mDic_guideinfo)
        if (!info.IsComplete) return false;
    return true;
}

// Callers must handle null, which registered step 2 also returns.
const char* GuideMgr::ReturnGuideInfo(int id) {
    switch (id) {
    case 1: return "第一关:欢迎来到游戏";
    case 3: return "第一关:开始闯关赚钱";
    case 4: return "第一关:步数为0之前消除关卡目标";
    case 5: return "第一关:点击匹配两个球";
    case 6: return "第二关：点击匹配四个球";
    case 7: return "第三关：相同技能合成";
    case 8: return "红包一级界面引导";
    case 9: return "红包二级界面引导";
    case 10: return "第二关：点击开始闯关赚钱";
    case 11: return "第三关:十字炸弹引导";
    case 12: return "第四关:组合两枚十字炸弹";
    case 13: return "第四关：点击区域炸弹";
    case 14: return "第五关：漩涡球引导";
    case 15: return "第五关：消除漩涡球引导";
    case 16: return "第二关：点击横向炸弹消除";
    default: return nullptr;
    }
}

void GuideMgr::PlayGuideAudio(std::string_view name) {
    // The clip name is copied because the callback runs after this call returns, when the caller's
    // text may be gone.
    wex::timers().after(0, [clip = std::string(name)] { AudioMgr::Instance().PlaySFX(clip); });
}

void GuideMgr::StopGuideAudio(std::string_view name) {
    auto& player = wex::World::current().service<wex::Audio>().player();
    if (player.isPlaying(name)) player.stopSound(name);
}
