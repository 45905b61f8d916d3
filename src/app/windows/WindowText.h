#pragma once
// A label whose words come from the translations: it shows the text of `id` in the
// player's language and redraws when the language changes.

#include <string>

namespace mi {

class GameObject;
class TextLabel;

void ApplyTextId(GameObject& obj, TextLabel& label, const std::string& id);

}  // namespace mi
