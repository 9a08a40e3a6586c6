#pragma once
// Text input fields in the activities' panel templates. A template gives an InputField its
// length limit and content type ("characterLimit", "contentType": "Standard" or
// "IntegerNumber"); the field shows its text in its child "Text" and, while empty, its child
// "Placeholder", which the owning panel binds when it starts (bindInputField).
namespace wex {
class InputField;
}

namespace wex::activities {

// Registers the InputField template reader unless one is registered already.
void registerInputField();
// Takes the field's children "Text" and "Placeholder" as its text and placeholder; a missing
// child is skipped.
void bindInputField(InputField* field);

}  // namespace wex::activities
