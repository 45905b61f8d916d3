// Looking a component up by its type: the drawn components are found by their exact type
// (they are final), every other by what it derives from, and a component that is going is
// never found, in GetComponent and FindObjectsOfType alike.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Text.h"

namespace mi {
namespace {

class Behaviour : public Component {};
class Special : public Behaviour {};

TEST(ComponentLookupTest, EachTypeFindsItsOwnComponentAndNoOther) {
    Runtime rt;
    GameObject* obj = rt.CreateObject("button");
    auto* rect = obj->AddComponent<RectTransform>();
    auto* image = obj->AddComponent<Image>();
    auto* button = obj->AddComponent<Button>();
    auto* special = obj->AddComponent<Special>();
    EXPECT_EQ(obj->GetComponent<RectTransform>(), rect);
    EXPECT_EQ(obj->GetComponent<Image>(), image);
    EXPECT_EQ(obj->GetComponent<Button>(), button);
    EXPECT_EQ(obj->GetComponent<TextLabel>(), nullptr);
    EXPECT_EQ(obj->GetComponent<Canvas>(), nullptr);
    // A base finds what derives from it.
    EXPECT_EQ(obj->GetComponent<Behaviour>(), special);
    EXPECT_EQ(obj->GetComponent<Special>(), special);

    GameObject* label = rt.CreateObject("label");
    auto* text = label->AddComponent<TextLabel>();
    label->AddComponent<Image>();
    EXPECT_EQ(label->GetComponent<TextLabel>(), text);
    EXPECT_EQ(rt.FindObjectsOfType<Image>().size(), 2u);
    EXPECT_EQ(rt.FindObjectsOfType<Button>(), (std::vector<Button*>{button}));
    EXPECT_EQ(rt.FindObjectsOfType<Behaviour>(), (std::vector<Behaviour*>{special}));

    // Going at the end of the frame: no longer found.
    rt.Destroy(label);
    rt.Frame(1.0 / 60);
    EXPECT_EQ(rt.FindObjectsOfType<Image>(), (std::vector<Image*>{image}));
    EXPECT_EQ(rt.FindObjectsOfType<TextLabel>().size(), 0u);
}

}  // namespace
}  // namespace mi
