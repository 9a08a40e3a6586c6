/*
 * Teaches the component registry to build an InputField from a template, and connects a built
 * field to the children that display it. Registration must come before a template with such a
 * field is read, binding after the field's children exist.
 */
#include "activities/ui_input_fields.h"

#include "platform/assets/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/input_field.h"

namespace wex::activities {

void registerInputField() {
    if (ComponentRegistry::has(InputField::kTypeName)) return;
    ComponentRegistry::addEnum<InputField::ContentType>(
        {{"Standard", InputField::ContentType::Standard}, {"IntegerNumber", InputField::ContentType::IntegerNumber}});
    ComponentRegistry::add<InputField>([](InputField& in, const FieldReader& f) {
        int limit = 0;
        // The setter is called only when the template has the key; otherwise the field keeps its
        // own default.
        if (f.read("characterLimit", limit)) in.setCharacterLimit(limit);
        InputField::ContentType type{};
        if (f.read("contentType", type)) in.setContentType(type);
    });
}

void bindInputField(InputField* field) {
    if (!field) return;
    GameObject& go = field->gameObject();
    // The two children are looked up independently, so a field without a placeholder still gets
    // its text.
    if (GameObject* t = go.findChild("Text"))
        if (auto* text = t->GetComponent<Text>()) field->setTextComponent(text);
    if (GameObject* p = go.findChild("Placeholder"))
        if (auto* g = p->GetComponent<Graphic>()) field->setPlaceholder(g);
}

}  // namespace wex::activities
