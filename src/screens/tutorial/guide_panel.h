#pragma once
// GuidePanel: the overlay every tutorial step shows: a mask over the screen, a portrait that
// slides in beside a speech box, a text typed one character every 0.02 s, a pulsing hand, four
// highlight markers, and TempArea, where the object a step explains is lifted above the mask so
// it shows and takes taps. The steps open it with UIManager::ShowPopUp<GuidePanel> and set it up
// in the opener's callback; it hides itself (its own Hide, not the manager's).
//
// Layout of its template, back to front: Mask, ClickArea (the full-screen button most steps wait
// on), DirArea (portrait "peopleIcon" and speech box "TextPanel", not taking taps), TempArea,
// the markers and Hander.
//
// The overlay never strands what it lifted: its Hide puts every lifted object back, and when a
// lifted object's own panel closes (or its level is destroyed) under it, the overlay puts the
// object back and hides itself.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/ui_base.h"
#include "platform/core/math.h"
#include "platform/time/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/tutorial/guide_controls.h"

class GuidePanel : public UIBase {
    WEX_COMPONENT(GuidePanel)
public:
    using Action = std::function<void()>;

    static constexpr double kTypeDelay = 0.5;     // before the first character
    static constexpr double kCharSeconds = 0.02;  // each visible character
    static constexpr float kMaskFade = 0.3f;
    static constexpr float kPeopleSlide = 0.5f;

    // ---- set in the template
    wex::Ref<wex::CanvasGroup> Mask;
    wex::Ref<wex::Button> ClickArea;
    wex::Ref<wex::Text> Dir1, Dir2;
    wex::Ref<wex::Transform> Line;
    wex::Ref<wex::RectTransform> DirArea;
    wex::Ref<wex::Transform> TempArea, Hander;
    wex::Ref<wex::Transform> bomb6, bomb4, bomb2, bombUp;

    // ---- found and made when the panel is created
    wex::Ref<wex::RectTransform> mPeopleIcon, mTextPanel;
    HanderControl* handerControl() { return HanderControl_.get(); }
    TeampControl& TempControl() { return *TempControl_; }

    wex::Vec3 mPeopleHidePos{-521, 92, 0};
    wex::Vec3 mPeopleShowPos{-255, 92, 0};
    wex::Vec3 mAreaPanelDefalutPos{0, -571, 0};
    float MaskDefalutAlpha = 1;
    // The mask's opacity for the next show; Hide sets it back to MaskDefalutAlpha.
    static inline float MaskAlpha = 1;

    // Typing state: positions of tag characters to pass over, and position -> the character
    // wrapped in its colour tags.
    std::vector<int> mlist_skip;
    std::map<int, std::string> mDic_setcolorinfo;
    static constexpr char32_t mChar1 = U'<';
    static constexpr char32_t mChar2 = U'>';

    void OnCreate() override;
    void Show() override;
    using UIBase::Show;
    void Hide() override;

    // Lifts TempObj (when given) under TempArea keeping its place on screen, clears both texts,
    // hides Line and starts typing dir1; `oncomplete` runs once it is typed.
    void SetInfo(const std::string& dir1, const std::string& dir2, wex::Transform* TempObj, Action oncomplete);
    void SetInfo2(const std::string& dir1, const std::string& dir2, const std::vector<wex::Transform*>* TempObj,
                  Action oncomplete);
    void SetDirAreaPos(wex::Vec2 rectPos);
    void SetBombUpShow();
    void SetBomb2Pos(wex::Vec3 rectpos);
    void SetBomb4Pos(wex::Vec3 rectpos);
    void SetBomb6Pos(wex::Vec3 rectpos);
    void HideBomb2();
    void HideBomb4();
    void HideBomb6();
    void InitBomb();

    // The typing routine (also used on its own by tests of the text).
    wex::Routine IE_showDir(std::string dir1, std::string dir2, Action oncomplete);
    // The prepared form of a text: one piece per position, empty for a tag position.
    std::vector<std::string> PrepareDir(const std::string& dir1);

    bool IsOpen() const;

    // A board piece lives in the world, not on the canvas, so it cannot be re-parented above the
    // mask: it is shown there by a stand-in, an image of its sprite at its place on screen, with
    // a button that takes the tap in its place (`clickable`). `size`, in piece diameters, shapes
    // the stand-in (1 x 1 when not given). The stand-ins go with RecoverStandIns and Hide.
    wex::Button* LiftPiece(wex::Transform& piece, bool clickable, wex::Vec2 size = {1, 1});
    void RecoverStandIns();
    std::vector<wex::GameObject*> standIns() const;
    // The board's pieces lie low on the screen, where a step puts the speech area: when a
    // stand-in would be under it, the speech area moves up to just above the highest stand-in,
    // so the text and what it points at both show.
    void KeepDirAreaClearOfStandIns();

protected:
    void Update() override;
    bool wantsUpdate() const override { return true; }

private:
    void lift(wex::Transform* obj);
    static void setShown(wex::Transform* t, bool on);
    static void placeMarker(const wex::Ref<wex::Transform>& marker, wex::Vec3 at);

    std::unique_ptr<HanderControl> HanderControl_;
    std::unique_ptr<TeampControl> TempControl_;
    wex::Tween maskFade_, peopleSlide_;
    struct StandIn {
        wex::Ref<wex::GameObject> image;
        wex::Ref<wex::Transform> piece;
    };
    std::vector<StandIn> standIns_;
};

// Registers GuidePanel for templates.
void registerGuidePanel();
