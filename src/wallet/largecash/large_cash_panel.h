#pragma once
// LargeCashPanel: the first pop-up of the cash bubble. It shows the headline amount and opens the
// reward, as a rule after the rewarded video whose placement the opener names.
//
//   auto& pop = UIManager::Instance().ShowPopUp<LargeCashPanel>("");
//   pop.OnOpen("xj_hb_video", row->FM(), onOpen, onClose);
//
// The open button runs the open action and hides the pop-up: at once without a placement, else
// when the video completes. A failed or closed video leaves the pop-up open with its close
// button. The close button appears 2 s after OnOpen (a newer OnOpen restarts the wait) and runs
// the close action. Each opening settles once: a second completion of the video, or one that
// arrives after the pop-up was closed or opened again, runs nothing, so the reward behind the
// open action is credited once per opening.
#include <functional>
#include <string>

#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class LargeCashPanel : public UIBase {
    WEX_COMPONENT(LargeCashPanel)
public:
    using Action = std::function<void()>;

    static constexpr double kCloseDelay = 2.0;
    static constexpr const char* kCloseInterstitial = "xj_hb_close_half";
    static constexpr int kInterstitialFromLevel = 5;

    // ---- set in the template
    wex::Ref<wex::Text> awardNum;
    wex::Ref<wex::Image> icon;
    wex::Ref<IButton> openBtn, closeBtn;

    // ---- the current opening
    Action OpenCallBack, closeCallBack;
    std::string id;
    float maxNum = 0;

    void OnOpen(const std::string& mId, float mMaxNum, Action mOpenCallBck, Action mCloseCallBack);
    void Show() override;
    using UIBase::Show;
    void Hide() override;
    void RefrishUi();

    // Button handlers.
    void OnOpenClick();
    void OnCloseClick();

    static std::string AwardText(float yuan);

protected:
    void Start() override;

private:
    bool Settle(unsigned opening);
    void Opened();
    void SetCloseShown(bool on);

    unsigned opening_ = 0;
    bool settled_ = true;
};
