/*
 * Registers the map's components with the component registry, so that their fields can be filled
 * by name from template data. Each reader lambda copies named fields into a component, while state
 * that changes at run time, such as an item's level or beforeJoinStar, is left to its default.
 */
#include "platform/assets/component_registry.h"
#include "screens/map/infinite_scroll_view.h"
#include "screens/map/level_items.h"

using wex::ComponentRegistry;
using wex::FieldReader;

// Can be called more than once: InfiniteScrollView stands for the whole set, so if it is known the
// rest is taken as registered too.
void registerMapComponents() {
    if (ComponentRegistry::has(InfiniteScrollView::kTypeName)) return;
    ComponentRegistry::addEnum<ScrollType>({{"Horizontal", ScrollType::Horizontal}, {"Vertical", ScrollType::Vertical}});
    // The strings are the keys the reader looks up, so renaming a C++ member is harmless but
    // changing a string needs the same change in the data.
    ComponentRegistry::add<InfiniteScrollView>([](InfiniteScrollView& m, const FieldReader& f) {
        f.read("scrollRect", m.scrollRect);
        f.read("content", m.content);
        f.read("topLevel", m.topLevel);
        f.read("scrollType", m.scrollType);
        f.read("fixedCount", m.fixedCount);
        f.read("itemPrefab", m.itemPrefab);
        f.read("unLockTran", m.unLockTran);
        f.read("avatar", m.avatar);
        f.read("avatarAtor", m.avatarAtor);
        f.read("moveDownIndex", m.moveDownIndex);
        f.read("cloudDis", m.cloudDis);
        f.read("AvatarDefaultPos", m.AvatarDefaultPos);
    });
    ComponentRegistry::add<OneMap>([](OneMap& m, const FieldReader& f) { f.read("itemP", m.itemP); });
    ComponentRegistry::add<UILevelItem>([](UILevelItem& i, const FieldReader& f) {
        f.read("levelImg", i.levelImg);
        f.read("currentChoose", i.currentChoose);
        f.read("star", i.star);
        f.read("levelText", i.levelText);
        f.read("GemQP", i.GemQP);
        f.read("ticketImg", i.ticketImg);
        f.read("ticketBtn", i.ticketBtn);
    });
    // The button has no template fields; it finds its UILevelItem on the same object when tapped.
    ComponentRegistry::add<UILevelBtn>();
}
