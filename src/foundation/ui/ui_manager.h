#pragma once
// UIManager: the registry of panels, one per panel class, keyed by the class name the component
// reports (WEX_COMPONENT). The first show of a class loads its template "Prefabs/UI/" + class
// name, anchors the instance under the layer root of the requested UIType and registers it;
// every later show reuses it (a panel keeps the layer of its first show).
//
//   UIManager::Instance().Show<MainPanel>(UIType::Normal);
//   UIManager::Instance().Show<RewardPop>(UIType::PopUp, RewardData{...});
//   auto& pop = UIManager::Instance().ShowPopUp<ExitPanel>("");
//   UIManager::Instance().Hide<MainPanel>();           // hidden and queued for reuse
//
// Showing runs the panel's Show() (or Show(data)) and Refresh(), takes it off the hidden-panel
// queue and, in the forms without data, moves it in front of its siblings. Hide<T> runs Hide()
// and puts the panel at the front of the queue, which keeps the 10 most recently hidden; the
// eleventh is passed to Destroy(name) with its object's name. Instances made from templates are
// named "<Class>(Clone)", so that name matches no key and they stay registered; a panel placed in
// the scene under exactly its class name is destroyed and unregistered there.
//
// Panels are held through handles: a panel whose object was destroyed (a scene change, Destroy)
// reads as unregistered, and its class is loaded afresh by the next show.
//
// The manager belongs to the running World and is made on first access.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ui/ui_base.h"
#include "platform/camera/camera.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

class UIRoot;

class UIManager : public wex::Service {
public:
    static constexpr std::string_view path = "Prefabs/UI/";
    static constexpr std::size_t kQueueLimit = 10;

    explicit UIManager(wex::World& world);
    static UIManager& Instance();

    // ---- the show forms
    template <class T>
    void Show(UIType type) {
        ShowAndBackBase<T>(std::string(path) + std::string(T::kTypeName), type);
    }
    template <class T>
    void Show(UIType type, std::any OBJ) {
        ShowAndBackBase<T>(std::string(path) + std::string(T::kTypeName), type, std::move(OBJ));
    }
    template <class T>
    T& ShowPopUp(std::string_view tempPath = "") {
        return ShowAndBackBase<T>(std::string(path) + std::string(tempPath) + std::string(T::kTypeName), UIType::PopUp);
    }
    // The callback runs after the panel's Show() and Refresh(); it must be given.
    template <class T>
    T& ShowPopUp(const std::function<void(T&)>& mScripts, std::string_view tempPath = "") {
        T& ui = ShowPopUp<T>(tempPath);
        mScripts(ui);
        return ui;
    }
    template <class T>
    T& ShowAndBackBase(const std::string& uiPath, UIType type) {
        return cast<T>(showPanel(T::kTypeName, uiPath, type, nullptr));
    }
    template <class T>
    T& ShowAndBackBase(const std::string& uiPath, UIType type, std::any obj) {
        return cast<T>(showPanel(T::kTypeName, uiPath, type, &obj));
    }

    // ---- registered panels; none of these loads a template
    template <class T>
    void Hide() {
        if (T* ui = GetBase<T>()) {
            ui->Hide();
            Push(*ui);
        }
    }
    template <class T>
    void Refresh() {
        if (T* ui = GetBase<T>()) ui->Refresh();
    }
    template <class T>
    T* GetBase() {
        return dynamic_cast<T*>(find(T::kTypeName));
    }
    template <class T>
    bool TryGetBase(T*& ui) {
        ui = GetBase<T>();
        return ui != nullptr;
    }
    // Removes the entry `name` and destroys its panel's object; nothing when there is none.
    void Destroy(std::string_view name);
    // Forgets every panel; the queue stays and no panel is destroyed.
    void Clear();

    // ---- operations the game does not call, kept for completeness
    template <class T>
    void Show() {
        UIBase* ui = find(T::kTypeName);
        if (!ui) {
            wex::log::error("{}  此UI不存在，请仔细查看。", T::kTypeName);
            return;
        }
        showRegistered(*ui);
    }
    template <class T>
    void HidePanel() {
        if (T* ui = GetBase<T>()) ui->Hide();
    }
    template <class T>
    void Destroy() {
        Destroy(T::kTypeName);
    }
    void HideAllPopUp();

    // ---- registry plumbing (UIRoot registers the scene's panels here)
    // Registers `ui` under `key`; a key that holds a live panel already is a GameError.
    void Register(std::string_view key, UIBase& ui);
    // Hidden panel queue: `ui` moves to the front; beyond 10, the oldest leaves (see above).
    void Push(UIBase& ui);
    // Re-parents a new panel under the layer root of `type`, keeping its authored placement,
    // with its local position at zero. A type outside 0..3 leaves the parent as it is.
    UIBase& AnchorUIObject(wex::GameObject& ui, UIType type);

    // The registered panel of `key`, or null.
    UIBase* find(std::string_view key) const;
    // The hidden panels, most recently hidden first (live ones only).
    std::vector<UIBase*> queued() const;
    std::vector<std::string> registeredKeys() const;
    // The layer root a type anchors under, or null.
    wex::Transform* layerRoot(UIType type) const;

    // Set by UIRoot when it starts.
    wex::Ref<UIRoot> root;
    wex::Ref<wex::Transform> fixedRoot, normalRoot, popupRoot;
    wex::Ref<wex::Camera> uiCamera;
    wex::Ref<UIBase> currentNormalUI;

private:
    template <class T>
    static T& cast(UIBase& ui) {
        if (auto* t = dynamic_cast<T*>(&ui)) return *t;
        throw wex::GameError("panel " + std::string(T::kTypeName) + " is registered with another class");
    }
    UIBase& showPanel(std::string_view key, const std::string& uiPath, UIType type, const std::any* obj);
    UIBase& create(std::string_view key, const std::string& uiPath, UIType type);
    void showRegistered(UIBase& ui);
    void removeFromQueue(const UIBase& ui);

    wex::World& world_;
    std::map<std::string, wex::Ref<UIBase>, std::less<>> m_AllUIs;
    std::vector<wex::Ref<UIBase>> listQueue;
};
