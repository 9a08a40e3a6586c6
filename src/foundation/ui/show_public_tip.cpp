/*
 * Shows short messages with reusable text objects. Show finds the canvas and container, takes a
 * free tip or makes one, and then fills in the text and makes it visible. GetTip starts the rise,
 * whose end starts the fade, and a separate timer hides the tip and puts it back in mTipList. The
 * container must exist before a tip is made, so mGetCanvs has to run first.
 */
#include "foundation/ui/show_public_tip.h"

#include "foundation/ui/ui_extension.h"
#include "platform/assets/template_library.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"

namespace {

constexpr std::string_view kContainerTemplate = "Prefabs/UI/TipShowPanel";
constexpr std::string_view kTipTemplate = "Prefabs/TipText";
constexpr int kContainerSlot = 3;

// Takes the first entry that still exists, dropping the ones destroyed with an old scene.
wex::GameObject* takeFirstLive(std::vector<wex::Ref<wex::GameObject>>& list) {
    // Entries leave from the front and return at the back, so the tip that has been free longest
    // is reused first.
    while (!list.empty()) {
        wex::Ref<wex::GameObject> first = list.front();
        list.erase(list.begin());
        if (auto* go = first.get()) return go;
    }
    return nullptr;
}

wex::Text& tipText(wex::GameObject& tip) {
    wex::GameObject* child = tip.findChild("Text");
    if (!child) throw wex::GameError("toast " + tip.path() + " has no child Text");
    return child->RequireComponent<wex::Text>();
}

}  // namespace

ShowPublicTip& ShowPublicTip::Instance() {
    return wex::World::current().service<ShowPublicTip>();
}

wex::Canvas* ShowPublicTip::mGetCanvs() {
    if (!mCanvas)
        if (wex::GameObject* root = world_.find("UIRoot")) mCanvas = root->GetComponent<wex::Canvas>();
    wex::Canvas* canvas = mCanvas.get();
    // Also true again when the container has been destroyed. The free tips belonged to that
    // container, so the list is emptied along with making the new one.
    if (canvas && !mParent) {
        wex::GameObject* slot = canvas->gameObject().child(kContainerSlot);
        if (!slot) throw wex::GameError("the UIRoot canvas has no fourth child for the toasts");
        mParent = world_.service<wex::TemplateLibrary>().instantiate(kContainerTemplate, slot);
        mTipList.clear();
    }
    return canvas;
}

void ShowPublicTip::Show(const std::string& info) {
    if (!mGetCanvs()) return;
    // Moves the container to the end of its siblings so that toasts draw over them.
    mParent->transform().setAsLastSibling();
    wex::GameObject& tip = GetTip({0, 0}, kRiseTo, kRecycleSeconds);
    tipText(tip).setText(info);
    // Comes after GetTip, which has stopped any old fade that could pull the alpha down again.
    UIExtension::ShowCanvasGroup(&tip);
}

void ShowPublicTip::Show(const std::string&, ShowType) {}

wex::GameObject& ShowPublicTip::GetTip(wex::Vec2 starpos, float targetY, double autoRecycleTime) {
    wex::GameObject* tip = takeFirstLive(mTipList);
    if (!tip) tip = &CreatTip();
    wex::Transform& t = tip->transform();
    t.setLocalPosition(wex::Vec3{starpos.x, starpos.y, 0});
    wex::CanvasGroup& group = UIExtension::GetCanvasGroup(t);
    // A tip free again in the frame its fade ends would otherwise be faded out by its last use.
    wex::tween::killTweensOf(t);
    wex::tween::killTweensOf(group);
    wex::tween::localMoveY(t, targetY, kRiseSeconds).onComplete([g = wex::Ref<wex::CanvasGroup>(&group)] {
        if (auto* cg = g.get()) wex::tween::canvasAlpha(*cg, 0.0f, kFadeSeconds);
    });
    wex::Ref<wex::GameObject> handle(tip);
    // A tip joins the free list when this timer fires, so one in motion is not handed out twice. A
    // second toast 0.4 s after the first gets another tip; one at 1.2 s can reuse the first.
    wex::timers(world_).after(autoRecycleTime, [this, handle] {
        if (auto* go = handle.get()) {
            mTipList.push_back(handle);
            UIExtension::HideCanvasGroup(go);
        }
    }, handle);
    return *tip;
}

wex::GameObject& ShowPublicTip::CreatTip() {
    if (!mParent) throw wex::GameError("no toast container to make a tip in");
    wex::GameObject* tip = world_.service<wex::TemplateLibrary>().instantiate(kTipTemplate, mParent.get());
    tip->transform().setLocalPosition(wex::Vec3{});
    // Stays invisible until Show has set its text.
    UIExtension::HideCanvasGroup(tip);
    tipText(*tip).setFontSize(30);
    return *tip;
}

wex::GameObject& ShowPublicTip::GetTip() {
    if (mListTip.empty()) mListTip.emplace_back(&CreatTip());
    wex::GameObject* tip = takeFirstLive(mListTip);
    return tip ? *tip : CreatTip();
}

// Handles of destroyed tips stay in the list until takeFirstLive drops them, so the list's size
// could be too high.
int ShowPublicTip::freeTips() const {
    int n = 0;
    for (auto& r : mTipList)
        if (r) ++n;
    return n;
}
