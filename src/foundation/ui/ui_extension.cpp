#include "foundation/ui/ui_extension.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "foundation/core/xdebug.h"
#include "platform/ui/layout_group.h"

namespace {

void setGroup(wex::CanvasGroup& cg, float alpha, bool on) {
    cg.setAlpha(alpha);
    cg.setInteractable(on);
    cg.setBlocksRaycasts(on);
}

// Whole numbers print in full ("1000000", not "1e+06"), as the abbreviation expects.
std::optional<std::string> canonicalNumber(std::string_view num) {
    double v = 0;
    auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
    if (ec != std::errc{} || end != num.data() + num.size() || !std::isfinite(v)) return std::nullopt;
    if (v == std::floor(v) && std::fabs(v) < 1e30) return fmt::format("{:.0f}", v);
    return fmt::format("{}", v);
}

}  // namespace

std::vector<wex::Ref<wex::Button>>& UIExtension::mList() {
    static std::vector<wex::Ref<wex::Button>> list = [] {
        std::vector<wex::Ref<wex::Button>> l;
        l.reserve(20);
        return l;
    }();
    return list;
}

void UIExtension::ShowCanvasGroup(wex::Transform* tra) {
    if (tra) ShowCanvasGroup(GetCanvasGroup(*tra));
}
void UIExtension::ShowCanvasGroup(wex::GameObject* obj) {
    if (obj) ShowCanvasGroup(&obj->transform());
}
void UIExtension::ShowCanvasGroup(wex::CanvasGroup& cg) {
    setGroup(cg, 1, true);
}
void UIExtension::ShowCanvasGroup(wex::Transform* mtrans, bool blocksRaycasts) {
    if (!mtrans) return;
    wex::CanvasGroup& cg = GetCanvasGroup(*mtrans);
    if (blocksRaycasts) return ShowCanvasGroup(cg);
    cg.setAlpha(1);
    cg.setBlocksRaycasts(false);
    cg.setInteractable(false);
}
void UIExtension::HideCanvasGroup(wex::Transform* tra) {
    if (tra) HideCanvasGroup(GetCanvasGroup(*tra));
}
void UIExtension::HideCanvasGroup(wex::GameObject* obj) {
    if (obj) HideCanvasGroup(&obj->transform());
}
void UIExtension::HideCanvasGroup(wex::CanvasGroup& cg) {
    setGroup(cg, 0, false);
}
wex::CanvasGroup& UIExtension::GetCanvasGroup(wex::Transform& mTrans) {
    return mTrans.gameObject().GetOrAddComponent<wex::CanvasGroup>();
}
bool UIExtension::IsShowCanvasGroup(const wex::CanvasGroup& cg) {
    return cg.alpha() > 0;
}
bool UIExtension::IsShowCanvasGroup(wex::Transform* tra) {
    auto* cg = tra ? tra->gameObject().GetComponent<wex::CanvasGroup>() : nullptr;
    if (!cg) {
        XDebug::LogError("该对象没有该物体");
        return false;
    }
    return IsShowCanvasGroup(*cg);
}
bool UIExtension::IsShowCanvasGroup(wex::GameObject* obj) {
    return IsShowCanvasGroup(obj ? &obj->transform() : nullptr);
}

wex::Text* UIExtension::GetText(wex::Transform* trans) {
    return trans ? trans->gameObject().GetComponent<wex::Text>() : nullptr;
}
wex::Button& UIExtension::GetButton(wex::Transform& tra) {
    return tra.gameObject().GetOrAddComponent<wex::Button>();
}
wex::Button& UIExtension::GetButton(wex::GameObject& obj) {
    return obj.GetOrAddComponent<wex::Button>();
}
wex::Image& UIExtension::GetImage(wex::Transform& trans) {
    return trans.gameObject().GetOrAddComponent<wex::Image>();
}
void UIExtension::SetImage(wex::Image& mImage, const std::string& sprite) {
    mImage.setSprite(sprite);
    mImage.setNativeSize();
}
void UIExtension::SetTransfromImage(wex::Transform& trans, const std::string& sprite) {
    SetImage(GetImage(trans), sprite);
}
wex::Text* UIExtension::GetChiText(wex::Transform& trans) {
    return trans.gameObject().GetComponentInChildren<wex::Text>(false);
}
std::vector<wex::Text*> UIExtension::GetChisText(wex::Transform& trans) {
    return trans.gameObject().GetComponentsInChildren<wex::Text>(false);
}

void UIExtension::AddListen(wex::Button& btn) {
    auto& list = mList();
    std::erase_if(list, [](const wex::Ref<wex::Button>& r) { return !r; });
    for (auto& r : list)
        if (r.get() == &btn) return;
    list.emplace_back(&btn);
    btn.onClick().addListener([] {});
}
void UIExtension::InsButton(wex::Button& mBtn, bool b) {
    mBtn.setInteractable(b);
}
void UIExtension::CheckButton(wex::Button& mBtn) {
    if (auto* img = mBtn.GetComponent<wex::Image>()) img->setRaycastTarget(true);
    if (auto* txt = mBtn.GetComponent<wex::Text>()) txt->setRaycastTarget(true);
}
void UIExtension::BanButton(wex::Transform* trans) {
    if (auto* b = trans ? trans->gameObject().GetComponent<wex::Button>() : nullptr) b->setEnabled(false);
}
void UIExtension::ActiveButton(wex::Transform* trans) {
    if (auto* b = trans ? trans->gameObject().GetComponent<wex::Button>() : nullptr) b->setEnabled(true);
}
void UIExtension::BanAllClick(wex::Transform* trans) {
    if (trans) GetCanvasGroup(*trans).setInteractable(false);
}
void UIExtension::ActiveAllClick(wex::Transform* trans) {
    if (trans) GetCanvasGroup(*trans).setInteractable(true);
}
void UIExtension::SettingLast(wex::Transform* tra) {
    if (tra) tra->setAsLastSibling();
}
void UIExtension::Refresh_HorizontalLayoutGroup(wex::Transform* mtrans) {
    auto* g = mtrans ? mtrans->gameObject().GetComponent<wex::HorizontalLayoutGroup>() : nullptr;
    if (!g) return;
    g->setEnabled(false);
    g->setEnabled(true);
    g->layoutNow();
}
void UIExtension::SettingColor(wex::Transform& trans, float color_r, float color_g, float color_b, float color_a) {
    wex::Color c{color_r, color_g, color_b, color_a};
    if (auto* t = trans.gameObject().GetComponent<wex::Text>())
        t->setColor(c);
    else
        GetImage(trans).setColor(c);
}
void UIExtension::SettingColor_A(wex::Transform& trans, float aValue) {
    wex::Graphic* g = trans.gameObject().GetComponent<wex::Text>();
    if (!g) g = &GetImage(trans);
    wex::Color c = g->color();
    c.a = aValue;
    g->setColor(c);
}
void UIExtension::SetDefalut(wex::Transform& mtrnas) {
    mtrnas.setLocalPosition(wex::Vec3{});
    mtrnas.setLocalRotation(0);
    mtrnas.setLocalScale(1.0f);
}
void UIExtension::SetText(wex::Text& text, double var, std::string_view s) {
    text.setText(std::string(s) + Numdispose(fmt::format("{}", var)));
}

std::string UIExtension::Numdispose(std::string_view num) {
    auto parsed = canonicalNumber(num);
    if (!parsed) return std::string(num);
    std::string sign;
    std::string t = *parsed;
    // The sign is set aside so that "-1234" abbreviates like "1234".
    if (!t.empty() && t[0] == '-') sign = "-", t.erase(0, 1);
    // A number with a fraction is shown as it is: the abbreviation counts whole digits.
    if (t.find_first_of(".e") != std::string::npos) return sign + t;
    std::size_t n = t.size();
    if (n < 4) return sign + t;
    std::size_t b = (n - 4) / 3;
    if (b >= symbol.size()) return sign + t;
    std::size_t headLen = n - 3 * b - 3;
    std::string head = t.substr(0, headLen);
    std::string next2 = t.substr(headLen, 2);
    if (next2 == "00") return sign + head + std::string(endStr) + std::string(symbol[b]);
    return sign + head + "." + next2 + std::string(symbol[b]);
}
