/*
 * Creates, shows, queues and destroys panels, tracking them by handle in m_AllUIs (key to panel)
 * and listQueue (hidden panels, newest first). A show runs through showPanel, which reuses the
 * live panel that find returns or has create instantiate, anchor and register one. The layer roots
 * must be set before a panel is created, because AnchorUIObject parents it to whatever layerRoot
 * returns at that moment. Either container can hold a handle whose panel is gone, so readers test
 * the handle first.
 */
#include "foundation/ui/ui_manager.h"

#include <algorithm>

#include "foundation/ui/ui_root.h"
#include "platform/assets/template_library.h"
#include "platform/core/log.h"

UIManager::UIManager(wex::World& world) : world_(world) {
    listQueue.reserve(kQueueLimit + 1);
}

UIManager& UIManager::Instance() {
    return wex::World::current().service<UIManager>();
}

// Null covers both an unknown key and an entry whose object is gone. Such a stale entry stays in
// the map until it is overwritten or erased.
UIBase* UIManager::find(std::string_view key) const {
    auto it = m_AllUIs.find(key);
    return it == m_AllUIs.end() ? nullptr : it->second.get();
}

// uiPath and type matter only when no live panel holds the key. A null obj selects the form
// without data, so even an empty std::any counts as data and leaves the sibling order alone.
UIBase& UIManager::showPanel(std::string_view key, const std::string& uiPath, UIType type, const std::any* obj) {
    UIBase* ui = find(key);
    if (!ui) ui = &create(key, uiPath, type);
    if (obj)
        ui->Show(*obj);
    else
        ui->Show();
    ui->Refresh();
    removeFromQueue(*ui);
    if (!obj) ui->transform().setAsLastSibling();
    return *ui;
}

UIBase& UIManager::create(std::string_view key, const std::string& uiPath, UIType type) {
    wex::GameObject* go = world_.service<wex::TemplateLibrary>().instantiate(uiPath);
    // Checked before registration, so a bad template leaves neither an object nor a map entry
    // behind.
    if (!go->GetComponent<UIBase>()) {
        wex::destroy(go);
        throw wex::GameError("template " + uiPath + " carries no panel component");
    }
    UIBase& ui = AnchorUIObject(*go, type);
    m_AllUIs[std::string(key)] = wex::Ref<UIBase>(&ui);
    return ui;
}

wex::Transform* UIManager::layerRoot(UIType type) const {
    switch (type) {
    case UIType::Normal: return normalRoot.get();
    case UIType::Fixed: return fixedRoot.get();
    case UIType::PopUp: return popupRoot.get();
    case UIType::None: {
        UIRoot* r = root.get();
        return r ? &r->transform() : nullptr;
    }
    }
    return nullptr;
}

UIBase& UIManager::AnchorUIObject(wex::GameObject& ui, UIType type) {
    wex::Transform& t = ui.transform();
    wex::RectTransform* rect = ui.rectTransform();
    // The placement is read before setParent, so re-parenting cannot alter the values written back
    // below.
    wex::Vec2 anchored = rect ? rect->anchoredPosition() : wex::Vec2{};
    wex::Vec2 size = rect ? rect->sizeDelta() : wex::Vec2{};
    wex::Vec3 local = t.localPosition();
    wex::Vec3 scale = t.localScale();

    int value = static_cast<int>(type);
    if (value >= 0 && value <= 3) t.setParent(layerRoot(type), true);

    if (rect) {
        rect->setAnchoredPosition(anchored);
        rect->setSizeDelta(size);
    } else {
        t.setLocalPosition(local);
    }
    t.setLocalScale(scale);
    t.setLocalPosition(wex::Vec3{});
    UIBase* base = ui.GetComponent<UIBase>();
    if (!base) throw wex::GameError("no panel component on " + ui.path());
    return *base;
}

void UIManager::Register(std::string_view key, UIBase& ui) {
    if (UIBase* held = find(key); held && held != &ui)
        throw wex::GameError("two panels of class " + std::string(key) + " in the scene");
    m_AllUIs[std::string(key)] = wex::Ref<UIBase>(&ui);
}

void UIManager::removeFromQueue(const UIBase& ui) {
    std::erase_if(listQueue, [&](const wex::Ref<UIBase>& r) { return r.get() == &ui; });
}

void UIManager::Push(UIBase& ui) {
    // Panels destroyed meanwhile no longer count towards the limit.
    std::erase_if(listQueue, [](const wex::Ref<UIBase>& r) { return !r; });
    // Removing an earlier entry first keeps a panel from being queued twice. With 10 others
    // queued, the insert makes 11 and index 10 is the oldest.
    removeFromQueue(ui);
    listQueue.insert(listQueue.begin(), wex::Ref<UIBase>(&ui));
    if (listQueue.size() <= kQueueLimit) return;
    wex::Ref<UIBase> oldest = listQueue[kQueueLimit];
    listQueue.erase(listQueue.begin() + static_cast<std::ptrdiff_t>(kQueueLimit));
    if (UIBase* p = oldest.get()) Destroy(p->gameObject().name());
}

void UIManager::Destroy(std::string_view name) {
    auto it = m_AllUIs.find(name);
    if (it == m_AllUIs.end()) return;
    // The handle is copied because erasing the entry ends the one in the map.
    wex::Ref<UIBase> ui = it->second;
    m_AllUIs.erase(it);
    if (UIBase* p = ui.get()) {
        removeFromQueue(*p);
        wex::destroy(&p->gameObject());
    }
}

void UIManager::Clear() {
    m_AllUIs.clear();
}

void UIManager::showRegistered(UIBase& ui) {
    if (ui.type == UIType::Normal) {
        UIBase* current = currentNormalUI.get();
        // Only a different panel that is still visible in the hierarchy is hidden, and it does not
        // enter the queue.
        if (current && current != &ui && current->gameObject().activeInHierarchy()) current->Hide();
        currentNormalUI = &ui;
    }
    ui.Show();
    ui.Refresh();
}

void UIManager::HideAllPopUp() {
    for (auto& [key, ref] : m_AllUIs)
        if (UIBase* ui = ref.get(); ui && ui->type == UIType::PopUp) ui->Hide();
}

std::vector<UIBase*> UIManager::queued() const {
    std::vector<UIBase*> out;
    for (auto& r : listQueue)
        if (UIBase* p = r.get()) out.push_back(p);
    return out;
}

std::vector<std::string> UIManager::registeredKeys() const {
    std::vector<std::string> out;
    for (auto& [key, ref] : m_AllUIs)
        if (ref) out.push_back(key);
    return out;
}
