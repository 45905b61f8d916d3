#pragma once
// Put on a label (a TextLabel or TextMesh on the same object) that shows a text a player
// reads: it writes the text of its id in the current language at start and again after
// every language switch. A text with numbers keeps them: SetArgs gives the values of its
// placeholders, and a later SetArgs redraws with the new ones (a price that changed).

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace mi {

class TextLabel;
class TextMesh;

class TranslateText : public Component {
public:
    const std::string& ID() const { return id_; }
    // Changes the id and redraws.
    void SetID(std::string id);
    // The values of "{0}", "{1}", ... in order; redraws.
    void SetArgs(std::vector<std::string> args);
    const std::vector<std::string>& Args() const { return args_; }

    // Writes the text of the id in the current language onto the label, if it has one.
    void Refresh();

    void Start() override;

private:
    bool FindLabel();

    std::string id_;
    std::vector<std::string> args_;
    Ref<TextLabel> text_;
    Ref<TextMesh> mesh_;
};

// Makes `label` show the text of `id` (its placeholders filled by `args`) in the player's
// language from now on, redrawn after every switch: for a label the game points at a text
// of its choosing, such as the name of the element a window shows.
void ShowTextId(TextLabel* label, std::string id, std::vector<std::string> args = {});

}  // namespace mi
