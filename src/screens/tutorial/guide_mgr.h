#pragma once
// GuideMgr: the tutorial driver. It keeps the saved record of which numbered steps are done and
// offers one entry point per step, each taking a completion callback that runs when the step
// ends. Only the steps 1, 2, 3, 4, 8 and 9 are registered; any other id counts as complete, so
// the in-level lessons (5, 6, 7, 10 to 16) do only the preparation that precedes their test
// unless a record holds their ids.
//
//   GuideMgr::Instance().ShowGuide_1([] { ... });
//   if (!GuideMgr::Instance().GuideIsComplete(9)) ...
//
// Main-flow steps (guide_steps.cpp): 1 the welcome, 3 the level-join start button, 4 the level
// goal, 8 and 9 the two envelope pop-ups of the first win. Lessons: guide_lessons.cpp.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "screens/tutorial/guide_data.h"

class GuidePanel;
namespace wex {
class GameObject;
class GuideObj;
}  // namespace wex

class GuideMgr {
public:
    using Action = std::function<void()>;

    static constexpr const char* key = "GuideMgr_NoMain";
    static constexpr int kRegistered[] = {1, 2, 3, 4, 8, 9};
    static constexpr int kLastClosed = 15;  // CloseGuide completes the registered ids up to this one

    static GuideMgr& Instance();
    // Drops the instance (a new World, a test); the next Instance() loads the record again.
    static void Depose();

    bool IsShowGuide = false;
    GuideData& GetGuideData() { return data_; }
    void SetGuideData(GuideData d) { data_ = std::move(d); }
    std::vector<wex::Ref<wex::Transform>> mList;

    // Clears IsShowGuide; true for an unregistered id or a complete step.
    bool GuideIsComplete(int id);
    // Marks a registered step complete, saves, and counts "newer_guide" "Step_<id>" once per install.
    void CompleteGuide(int guideID);
    // Completes every registered step from 1 to 15, in ascending order.
    void CloseGuide();
    void SaveData();
    void LoadData();
    void InitGuideInfo();
    bool IsComtetAllGuide() const;
    static const char* ReturnGuideInfo(int id);
    void Init() {}

    // Plays a voice clip on the next timer tick, through the sound switch; stops it when playing.
    void PlayGuideAudio(std::string_view name);
    void StopGuideAudio(std::string_view name);

    // ---- main-flow steps
    void ShowGuide_1(Action onCompleteCallback);
    void ShowGuide_3(Action onCompleteCallback);
    void ShowGuide_4(Action onCompleteCallback);
    void ShowGuide_8(Action onCompleteCallback);
    void ShowGuide_9(Action onCompleteCallback);

    // ---- in-level lessons (guide_lessons.cpp)
    void ShowGuide_5(Action onCompleteCallback);
    void ShowGuide_6(Action onCompleteCallback);
    void ShowGuide_7(Action onCompleteCallback);
    void ShowGuide_10(Action onCompleteCallback);
    void ShowGuide_11(Action onCompleteCallback);
    void ShowGuide_12(Action onCompleteCallback);
    void ShowGuide_13(Action onCompleteCallback);
    void ShowGuide_14(Action onCompleteCallback);
    void ShowGuide_15(Action onCompleteCallback);
    void ShowGuide_16(Action onCompleteCallback);
    void onlyShowGuideHander(const std::string& title, wex::Transform* temp, wex::Button* clickObj, Action oncomplete);
    void onlyShowGuideHander(const std::string& title, wex::Transform* temp, wex::Vec3 handerpos, wex::Button* clickObj,
                             float bgMaskAlpha, Action oncomplete);

    // ---- lookups of the running level
    std::vector<wex::GuideObj*> GetGuideObj(int stepIndex);
    wex::GameObject* GetBomb();
    wex::GameObject* GetArriveBall();
    wex::GameObject* GetArriveLine();

    // The HUD's per-level chain: after a 0 s timer, the steps of the level being played.
    static void GamePanelShowGuide();

    // Marks every registered step complete and saves, without analytics: a tutorial-off run
    // (bot plays, tap replays, tests of other parts).
    void SkipAll();

private:
    GuideMgr();
    // Opens the overlay with the steps' speech area and returns it.
    static GuidePanel& OpenPanel(const std::function<void(GuidePanel&)>& setup);
    void MarkerPreparation();

    GuideData data_;
    // The welcome holds the overlay from its call until its click: a step that comes meanwhile
    // (the level's goal, when the banner ends first) waits for it instead of sharing the overlay,
    // where the welcome's click would hide it and one tap would end both.
    bool welcomeUp_ = false;
    Action afterWelcome_;
    static inline std::unique_ptr<GuideMgr> instance;
};
