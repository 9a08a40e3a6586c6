#pragma once
// CatPanel: the cat tasks' pop-up. Two daily tasks, 10 red envelopes opened through a video and
// 100 cats cleared, each claimed once a day from its button; a claim pays the front of the payout
// queue in yuan toward the 188-yuan goal (the fill and "n/188"), or a small red envelope (50 to
// 79 red coins) once the queue has no amount left for the task.
//
//   UIManager::Instance().ShowPopUp<CatPanel>("");
//
// Each task button has three children: 0 claimable, 1 in progress, 2 claimed. A tap on a task in
// progress hides the panel; a tap on a claimed task does nothing. Every claim is saved at once,
// so a restart cannot claim it again. The envelope's coins are credited by its close, once
// (RedTwoPopup closes each opening once), unless its withdraw button already credited them.
#include <memory>
#include <string>
#include <vector>

#include "foundation/config/cat_rows.h"
#include "foundation/ui/ui_base.h"
#include "platform/tables/table_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class CatPanel : public UIBase {
    WEX_COMPONENT(CatPanel)
public:
    static constexpr int kGoal = 188;
    static constexpr float kFillSeconds = 0.5f;
    static constexpr int kEnvelopeMin = 50, kEnvelopeMax = 79;  // red coins, both included
    static constexpr int kFlyCoins = 3;
    static constexpr float kEffectSeconds = 3;

    // ---- set in the template
    wex::Ref<wex::Button> BX;  // the 188-yuan goal
    wex::Ref<wex::Button> closeBtn, task1Btn, task2Btn;
    wex::Ref<wex::Text> moneyText, task1, task2, nowTask1, nowTask2;
    wex::Ref<wex::Image> pro;
    wex::Ref<wex::Transform> hb1, hb2, CatM1, CatM2;

    // ---- state
    wex::TableStore store;
    std::vector<std::shared_ptr<const wex::TaskGet>> taskGets;  // the sheet, not used for display
    int lastMoney = 0;  // the goal amount shown at the last refresh

    CatPanel();

    void OnCreate() override;
    void Show() override;
    using UIBase::Show;

    void RefreshUI();
    void SetBtn(wex::Button* btn, int index);
    void ClaimTask1();
    void ClaimTask2();

    static std::string ProgressText(int now, int target);

protected:
    void Start() override;

private:
    // Pays the queue's entry `entry` toward the goal and flies the cash from `from` to BX.
    void payFromQueue(std::size_t entry, wex::Button* from, const char* label);
    // The small red envelope of a task whose queue amount is used up.
    void payEnvelope();
    void hideSelf();
};
