#include "screens/tutorial/guide_panel.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/active_extension.h"
#include "foundation/ui/ui_extension.h"
#include "platform/assets/component_registry.h"
#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/scene/game_object.h"
#include "platform/time/routine_service.h"
#include "platform/tween/tweens.h"
#include "platform/ui/utf8.h"

namespace tween = wex::tween;

namespace {
constexpr const char* kTyping = "IE_showDir";

// The sprite a piece shows: its own, or (a bomb draws its gears on children) that of its first
// shown child that draws one.
std::string lookOf(wex::GameObject& piece) {
    if (auto* own = piece.GetComponent<wex::SpriteRenderer>(); own && !own->sprite().empty()) return own->sprite();
    for (auto* r : piece.GetComponentsInChildren<wex::SpriteRenderer>(false))
        if (!r->sprite().empty()) return r->sprite();
    return {};
}

// The speech area's height above its anchored position (its pivot is its bottom edge), the
// portrait that rises above the speech box included, and the gap kept over a stand-in.
constexpr float kDirAreaReach = 340;
constexpr float kDirAreaGap = 24;

// Gives null for a missing parent, a missing child or a child that is not a RectTransform, so a
// template without the part still works as long as callers test the result.
wex::RectTransform* childRect(wex::Transform* parent, std::string_view name) {
    wex::Transform* t = parent ? parent->find(name) : nullptr;
    return t ? dynamic_cast<wex::RectTransform*>(t) : nullptr;
}
}  // namespace

void GuidePanel::OnCreate() {
    // Has to exist before the first step, since lift and TempControl() use it without a null
    // check.
    TempControl_ = std::make_unique<TeampControl>();
    if (wex::Transform* h = Hander.get()) HanderControl_ = std::make_unique<HanderControl>(*h);
    mPeopleIcon = childRect(DirArea.get(), "peopleIcon");
    mTextPanel = childRect(DirArea.get(), "TextPanel");
    // The default place is applied only here. Show does not restore it, so a position set by one
    // step stays for the next until something moves the area again.
    if (wex::RectTransform* area = DirArea.get()) area->setAnchoredPosition(mAreaPanelDefalutPos.xy());
    UIBase::OnCreate();
}

// Being active is not enough: Hide leaves the object active and only zeroes the alpha and the
// raycast blocking, so those decide whether the overlay is up.
bool GuidePanel::IsOpen() const {
    return gameObject().activeInHierarchy() && canvasGroup && canvasGroup->alpha() > 0 && canvasGroup->blocksRaycasts();
}

void GuidePanel::Show() {
    // A text still being typed for an earlier step would otherwise go on writing into the same
    // labels and later run its action.
    wex::stopAllRoutines(*this);
    gameObject().SetActive(true);
    // Mask and portrait go back to their start values first, so that the fade and the slide play
    // in full on each show.
    if (wex::CanvasGroup* mask = Mask.get()) mask->setAlpha(0);
    if (wex::RectTransform* people = mPeopleIcon.get()) people->setAnchoredPosition(mPeopleHidePos.xy());
    wex::CanvasGroup& self = group();
    self.setAlpha(1);
    self.setInteractable(true);
    self.setBlocksRaycasts(true);
    wex::log::info(">>>>{}", MaskAlpha);
    // An earlier fade still running would fight the new one over the same alpha; the slide below
    // is stopped for the same reason.
    maskFade_.kill();
    if (wex::CanvasGroup* mask = Mask.get()) maskFade_ = tween::canvasAlpha(*mask, MaskAlpha, kMaskFade);
    peopleSlide_.kill();
    if (wex::RectTransform* people = mPeopleIcon.get())
        peopleSlide_ = tween::anchorPos(*people, mPeopleShowPos.xy(), kPeopleSlide).setEase(wex::Ease::OutBack);
    setShown(mTextPanel.get(), true);
    transform().setAsLastSibling();
    InitBomb();
}

void GuidePanel::Hide() {
    wex::CanvasGroup& self = group();
    self.setAlpha(0);
    self.setInteractable(false);
    self.setBlocksRaycasts(false);
    if (HanderControl_) HanderControl_->Hide();
    // Stopping the routine also drops its action: when a step is hidden before its text is
    // finished, oncomplete does not run.
    wex::stopAllRoutines(*this);
    // MaskAlpha is static, so a value set before a show holds for that one show only and then
    // returns to the default.
    MaskAlpha = MaskDefalutAlpha;
    // Whatever a step lifted goes home with the overlay: a lifted button left above a hidden
    // mask would be lost to its own panel.
    if (TempControl_) TempControl_->RecoverAllTemp();
    RecoverStandIns();
}

void GuidePanel::Update() {
    // A lifted object's own panel closed under the overlay (the envelope closed by its other
    // button, the level ended): the step cannot finish, so the overlay lets go.
    bool pieceGone = false;
    // A piece counts as gone when it was destroyed and also when it or a parent was merely
    // deactivated.
    for (const auto& s : standIns_) pieceGone = pieceGone || !s.piece || !s.piece->gameObject().activeInHierarchy();
    if (pieceGone || (TempControl_ && !TempControl_->empty() && TempControl_->AnyOwnerGone())) {
        wex::log::info("GuidePanel: a lifted object's panel closed; the overlay closes");
        Hide();
        return;
    }
    // A pop-up that opens under a shown step (the level's picture guide at the banner's end)
    // would cover the text and take the taps the step waits for: the overlay stays on top.
    if (IsOpen() && group().blocksRaycasts() && group().alpha() > 0) {
        wex::Transform& self = transform();
        // Moves only when a sibling lies above. With 3 children, index 1 gives 2 < 3 and moves;
        // index 2 gives 3 < 3 and stays.
        if (wex::Transform* up = self.parent(); up && self.siblingIndex() + 1 < up->childCount())
            self.setAsLastSibling();
    }
}

void GuidePanel::setShown(wex::Transform* t, bool on) {
    if (!t) return;
    if (on)
        UIExtension::ShowCanvasGroup(t);
    else
        UIExtension::HideCanvasGroup(t);
}

// Ignores a null object, which is how SetInfo runs for steps that lift nothing.
void GuidePanel::lift(wex::Transform* obj) {
    wex::Transform* area = TempArea.get();
    if (!obj || !area) return;
    // Has to come before setParent: afterwards the object's parent is TempArea and its home could
    // no longer be read from it.
    TempControl_->AddTemp(*obj);
    obj->setParent(area, true);
}

void GuidePanel::SetInfo(const std::string& dir1, const std::string& dir2, wex::Transform* TempObj, Action oncomplete) {
    lift(TempObj);
    // The first character comes only after kTypeDelay, so the previous step's text would stay
    // visible meanwhile if it were not cleared here.
    if (wex::Text* t = Dir1.get()) t->setText("");
    if (wex::Text* t = Dir2.get()) t->setText("");
    setShown(Line.get(), false);
    wex::startRoutine(*this, kTyping, IE_showDir(dir1, dir2, std::move(oncomplete)));
}

void GuidePanel::SetInfo2(const std::string& dir1, const std::string& dir2, const std::vector<wex::Transform*>* TempObj,
                          Action oncomplete) {
    if (TempObj)
        for (wex::Transform* t : *TempObj) lift(t);
    // The objects are already lifted, so null is passed on to keep SetInfo from lifting one again.
    SetInfo(dir1, dir2, nullptr, std::move(oncomplete));
}

// Returns null when the area, camera or canvas is missing, but also after a successful lift with
// clickable false, so null alone does not mean failure.
wex::Button* GuidePanel::LiftPiece(wex::Transform& piece, bool clickable, wex::Vec2 size) {
    wex::Transform* area = TempArea.get();
    const wex::Camera* cam = wex::Camera::main(world());
    wex::Canvas* canvas = gameObject().GetComponentInParent<wex::Canvas>();
    if (!area || !cam || !canvas) return nullptr;
    for (wex::Canvas* up = canvas; up;) {  // the root canvas maps screen points
        canvas = up;
        // Searching from the parent moves one canvas up each turn; the loop ends with the topmost
        // one in `canvas`.
        wex::Transform* parent = up->transform().parent();
        up = parent ? parent->gameObject().GetComponentInParent<wex::Canvas>() : nullptr;
    }
    // Used for a piece with no circle collider. With one, the scale's absolute value keeps the
    // radius positive for a mirrored piece.
    float radius = 0.4f;
    if (auto* circle = piece.gameObject().GetComponent<wex::CircleCollider2D>())
        radius = circle->radius() * std::abs(piece.lossyScale().x);
    const wex::Vec3 at = piece.position();
    const wex::Vec2 centre = canvas->screenToWorld(cam->worldToScreenPoint(at).xy());
    // Projecting a second point one radius to the right measures the piece as the camera shows it.
    // With centre.x 100, edge.x 140 and an area scale of 2, the diameter is 2 * 40 / 2 = 40 in the
    // area's own units; the 1e-6 floor avoids dividing by zero.
    const wex::Vec2 edge = canvas->screenToWorld(cam->worldToScreenPoint(at + wex::Vec3{radius, 0, 0}).xy());
    const float diameter = 2 * std::abs(edge.x - centre.x) / std::max(1e-6f, std::abs(area->lossyScale().x));

    wex::GameObject* go = world().createObject("StandIn_" + piece.gameObject().name(), &area->gameObject(), true);
    wex::RectTransform* rect = go->rectTransform();
    rect->setSizeDelta({diameter * size.x, diameter * size.y});
    rect->setPosition(wex::Vec3{centre, 0});
    wex::Image& image = go->AddComponent<wex::Image>();
    image.setSprite(lookOf(piece.gameObject()));
    // An image that is not clickable lets taps through to what lies behind it.
    image.setRaycastTarget(clickable);
    // The piece is kept beside its image so that Update can close the overlay when the piece
    // disappears.
    standIns_.push_back({wex::Ref<wex::GameObject>(go), wex::Ref<wex::Transform>(&piece)});
    return clickable ? &go->AddComponent<wex::Button>() : nullptr;
}

void GuidePanel::RecoverStandIns() {
    auto gone = std::move(standIns_);
    standIns_.clear();
    for (auto& s : gone)
        if (wex::GameObject* go = s.image.get()) wex::destroy(go);
}

std::vector<wex::GameObject*> GuidePanel::standIns() const {
    std::vector<wex::GameObject*> out;
    for (const auto& s : standIns_)
        if (wex::GameObject* go = s.image.get()) out.push_back(go);
    return out;
}

void GuidePanel::KeepDirAreaClearOfStandIns() {
    wex::RectTransform* area = DirArea.get();
    if (!area || standIns_.empty()) return;
    const float bottom = area->anchoredPosition().y;
    bool covered = false;
    float highest = bottom;
    for (wex::GameObject* go : standIns()) {
        wex::RectTransform* r = go->rectTransform();
        if (!r) continue;
        const float y = transform().inverseTransformPoint(r->position().xy()).y;
        const float half = r->sizeDelta().y / 2;
        covered = covered || (y - half < bottom + kDirAreaReach && y + half > bottom);
        highest = std::max(highest, y + half);
    }
    if (covered) area->setAnchoredPosition({area->anchoredPosition().x, highest + kDirAreaGap});
}

void GuidePanel::SetDirAreaPos(wex::Vec2 rectPos) {
    if (wex::RectTransform* area = DirArea.get()) area->setAnchoredPosition(rectPos);
}

// The value goes to setPosition, not to an anchored position as in SetDirAreaPos.
void GuidePanel::placeMarker(const wex::Ref<wex::Transform>& marker, wex::Vec3 at) {
    wex::Transform* m = marker.get();
    if (!m) return;
    setShown(m, true);
    m->setPosition(at);
}

void GuidePanel::SetBombUpShow() { setShown(bombUp.get(), true); }
void GuidePanel::SetBomb2Pos(wex::Vec3 rectpos) { placeMarker(bomb2, rectpos); }
void GuidePanel::SetBomb4Pos(wex::Vec3 rectpos) { placeMarker(bomb4, rectpos); }
void GuidePanel::SetBomb6Pos(wex::Vec3 rectpos) { placeMarker(bomb6, rectpos); }
void GuidePanel::HideBomb2() { setShown(bomb2.get(), false); }
void GuidePanel::HideBomb4() { setShown(bomb4.get(), false); }
void GuidePanel::HideBomb6() { setShown(bomb6.get(), false); }

void GuidePanel::InitBomb() {
    for (auto* m : {&bomb6, &bomb4, &bomb2, &bombUp}) setShown(m->get(), false);
}

std::vector<std::string> GuidePanel::PrepareDir(const std::string& dir1) {
    mlist_skip.clear();
    mDic_setcolorinfo.clear();
    // Positions count code points, not bytes, so a Chinese character of three UTF-8 bytes is one
    // position and is never cut.
    const std::vector<char32_t> cps = wex::utf8::decode(dir1);
    auto part = [&cps](int from, int to) {  // both bounds included
        std::string s;
        for (int i = from; i <= to; ++i) wex::utf8::append(s, cps[static_cast<std::size_t>(i)]);
        return s;
    };
    // s is the opening tag's '<', b its '>', and c the latest '<' after that; -1 means not met
    // yet.
    int s = -1, b = -1, c = -1;
    for (int i = 0; i < static_cast<int>(cps.size()); ++i) {
        if (cps[static_cast<std::size_t>(i)] == mChar1) {
            if (s < 0)
                s = i;
            else
                c = i;
        } else if (cps[static_cast<std::size_t>(i)] == mChar2) {
            if (b < 0) {
                b = i;
                continue;
            }
            const int e = i;
            wex::log::info("{}-{}-{}-{}", s, b, c, e);
            if (c < 0) {
                // A '>' after a finished opening tag with no closing tag: not a tag pair, typed as is.
                continue;
            }
            const std::string open = part(s, b);
            const std::string close = part(c, e);
            // Each character gets its own tag pair, so a half-typed text has no unclosed tag. For
            // "A<c>BC</c>", s=1, b=3, c=6, e=9: positions 4 and 5 become "<c>B</c>" and
            // "<c>C</c>", while 1-3 and 6-9 are skipped.
            for (int p = b + 1; p <= c - 1; ++p) mDic_setcolorinfo[p] = open + part(p, p) + close;
            for (int p = s; p <= b; ++p) mlist_skip.push_back(p);
            for (int p = c; p <= e; ++p) mlist_skip.push_back(p);
            // Starts over so that a text can hold several tag pairs one after another.
            s = b = c = -1;
        }
    }
    std::vector<std::string> pieces(cps.size());
    for (int i = 0; i < static_cast<int>(cps.size()); ++i) {
        if (std::find(mlist_skip.begin(), mlist_skip.end(), i) != mlist_skip.end()) continue;
        auto it = mDic_setcolorinfo.find(i);
        pieces[static_cast<std::size_t>(i)] = it != mDic_setcolorinfo.end() ? it->second : part(i, i);
    }
    return pieces;
}

// The strings are taken by value because the routine outlives the call that starts it.
wex::Routine GuidePanel::IE_showDir(std::string dir1, std::string dir2, Action oncomplete) {
    // The panel can be destroyed during a wait, so this reference is tested after the waits before
    // members are used.
    wex::Ref<GuidePanel> self(this);
    co_await wex::waitSeconds(kTypeDelay);
    if (!self) co_return;
    const std::vector<std::string> pieces = self->PrepareDir(dir1);
    std::string shown;
    for (const std::string& piece : pieces) {
        // Tag positions are passed over without a wait. Ten visible characters take 0.5 + 10 *
        // 0.02 + 0.02 = 0.72 s until the action runs, however many tags surround them.
        if (piece.empty()) continue;
        shown += piece;
        if (!self) co_return;
        if (wex::Text* t = self->Dir1.get()) t->setText(shown);
        co_await wex::waitSeconds(kCharSeconds);
    }
    co_await wex::waitSeconds(kCharSeconds);
    if (!self) co_return;
    // The second text is not typed: it appears whole, with the line, once the first is complete.
    if (!dir2.empty()) setShown(self->Line.get(), true);
    if (wex::Text* t = self->Dir2.get()) t->setText(dir2);
    ActiveExtension::Run(oncomplete);
    co_await wex::waitFrame();
}

void registerGuidePanel() {
    // Each string is the field's key in the template, so renaming one here means renaming it
    // there.
    wex::ComponentRegistry::add<GuidePanel>([](GuidePanel& p, const wex::FieldReader& f) {
        f.read("type", p.type);
        f.read("Mask", p.Mask);
        f.read("ClickArea", p.ClickArea);
        f.read("Dir1", p.Dir1);
        f.read("Dir2", p.Dir2);
        f.read("Line", p.Line);
        f.read("DirArea", p.DirArea);
        f.read("TempArea", p.TempArea);
        f.read("Hander", p.Hander);
        f.read("bomb6", p.bomb6);
        f.read("bomb4", p.bomb4);
        f.read("bomb2", p.bomb2);
        f.read("bombUp", p.bombUp);
    });
}
