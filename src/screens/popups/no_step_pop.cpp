/*
 * Showing the pop-up grants a prop before either button is pressed. Then a finished video adds
 * steps to the running level, or close moves on to the next pop-up. Both paths clear open_
 * themselves, since Hide leaves it set.
 */
#include "screens/popups/no_step_pop.h"

#include "bridge/ad_control.h"
#include "foundation/core/random_by_weight.h"
#include "foundation/ui/ui_extension.h"
#include "foundation/ui/ui_manager.h"
#include "screens/popups/again_pop.h"
#include "screens/popups/popup_links.h"

using popups::engine;
using popups::progress;

void NoStepPop::Start() {
    UIBase::Start();
    if (auto* b = ContinueBtn.get()) b->onClick().addListener([this] { OnContinue(); });
    if (auto* b = closeBtn.get()) b->onClick().addListener([this] { OnClose(); });
}

void NoStepPop::Show() {
    UIBase::Show();
    open_ = true;
    const int unlock = progress().UnlockLevel;
    popups::countPeople("bs_lack_showp", unlock);
    popups::countNumber("bs_lack_showu", unlock);
    popups::playSound("游戏失败");
    GrantProp();
}

void NoStepPop::GrantProp() {
    propR = RandomByWeight::Range(0, 3);
    wex::GameData& d = progress();
    // A reference into the progress record, so the increment changes the stock itself. propR also
    // picks the picture: 1 raises addBombN and shows kPropSprites[1], so both orders must match.
    int& stock = propR == 0 ? d.addStepN : propR == 1 ? d.addBombN : d.addRefreshN;
    stock += 1;
    imgName = kPropSprites[static_cast<std::size_t>(propR)];
    if (auto* img = Img.get()) UIExtension::SetImage(*img, "UI/Texture/" + imgName);
}

void NoStepPop::OnContinue() {
    // The video may finish after the pop-up is gone, so the callback tests this Ref before
    // touching any member.
    wex::Ref<NoStepPop> self(this);
    AdControl::Instance().ShowRwAd("bs_add_video", [self] {
        NoStepPop* pop = self.get();
        if (!pop || !pop->open_ || engine().OverGame) return;
        const int unlock = progress().UnlockLevel;
        popups::countPeople("bs_addp", unlock);
        popups::countNumber("bs_addu", unlock);
        wex::GameManager& gm = engine();
        gm.RemainingSteps.set(gm.RemainingSteps.value() + kVideoSteps);
        // Cleared so that a repeated completion cannot add another ten steps.
        pop->open_ = false;
        popups::hidePanel(*pop);
    });
}

void NoStepPop::OnClose() {
    open_ = false;
    UIManager::Instance().ShowPopUp<AgainPop>("");
    popups::hidePanel(*this);
}
