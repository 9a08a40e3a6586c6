#pragma once
// WithdrawSucPanel: the success banner. A show slides the body `p` from initPos to targetPos
// (0.5 s, OutBack), holds it 3 s, slides it back (0.3 s, Linear), hides the panel and re-arms the
// manager's next invented banner: 3.8 s in all. A show while a slide runs does not restart it;
// RefrishUi then only replaces the running banner's text and avatar.
//
//   UIManager::Instance().ShowPopUp<WithdrawSucPanel>().RefrishUi(icon, name, 0.3f, total);
//
// isShow is reset when the panel is destroyed, so a scene change in the middle of a slide cannot
// leave the flag set and silence the banner for the rest of the app's life.
#include <optional>
#include <string>

#include "foundation/ui/ui_base.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class WithdrawSucPanel : public UIBase {
    WEX_COMPONENT(WithdrawSucPanel)
public:
    static constexpr float kSlideIn = 0.5f;
    static constexpr double kHold = 3.0;
    static constexpr float kSlideOut = 0.3f;
    static inline bool isShow = false;

    wex::Ref<wex::Image> icon;
    wex::Ref<wex::Text> dir;
    wex::Ref<wex::RectTransform> p;
    wex::Vec3 initPos{0, -200, 0};
    wex::Vec3 targetPos{0, -697, 0};

    void Show() override;
    void Hide() override;
    // mIcon: a sprite path, or none to keep the avatar shown.
    void RefrishUi(const std::optional<std::string>& mIcon, const std::string& mWeiChatName, float randomMoney,
                   float totalMoney);

    // The banner line for a name, an amount and a total.
    static std::string BannerText(const std::string& name, float money, float total);

protected:
    void OnDestroy() override;

private:
    void slide();
    wex::Tween move_;
    wex::TimerHandle hold_;
};
