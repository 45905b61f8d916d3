/*
 * Describes how a board element is put together: the returned template's function fills a root
 * object with its behaviour components, a round collider, an icon child and three text labels. The
 * children are made first and then handed to ElementController together with the animation
 * settings, while ObjectMerge gets the group that holds the level and score labels. Nothing is
 * created until the template's function runs on a root.
 */
#include "app/scene/MainSceneParts.h"
#include "board/ElementController.h"
#include "board/ObjectMerge.h"
#include "board/TouchSelectable.h"
#include "platform/engine/Runtime.h"
#include "platform/input/SelectionDrag.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"

namespace mi {
namespace {

// Places the label in its parent's local space at z 0. The font size, colour and order are the
// caller's; the character size is fixed for all labels.
TextMesh* AddLabel(Runtime& rt, const char* name, Transform* parent, Vec2 at, int fontSize, Color color,
                   int sortingOrder) {
    GameObject* obj = rt.CreateObject(name, parent);
    obj->transform()->SetLocalPosition({at.x, at.y, 0});
    auto* text = obj->AddComponent<TextMesh>();
    text->SetFontSize(fontSize);
    text->SetCharacterSize(0.1f);
    text->SetColor(color);
    text->SetSortingOrder(sortingOrder);
    return text;
}

}  // namespace

Template MakeElementTemplate(const ElementTemplateConfig& c) {
    // The configuration is captured as a copy, so each element built later gets the values as they
    // were when the template was made.
    return {"Element", [c](GameObject& root) {
                Runtime& rt = *root.runtime();
                auto* element = root.AddComponent<ElementController>();
                auto* merge = root.AddComponent<ObjectMerge>();
                root.AddComponent<TouchSelectable>();
                root.AddComponent<SelectionDrag>();
                auto* collider = root.AddComponent<CircleCollider2D>();
                collider->radius = c.colliderRadius;

                // The icon starts faded and a little low; its arrival brings it up.
                GameObject* iconObj = rt.CreateObject("icon", root.transform());
                iconObj->transform()->SetLocalPosition({0, c.iconStartHeight, 0});
                // Only the height is scaled: with a baseScale of 0.9 the icon starts at full width
                // and nine tenths of its height.
                iconObj->transform()->SetLocalScale({1, c.baseScale, 1});
                auto* icon = iconObj->AddComponent<SpriteRenderer>();
                icon->SetAlpha(c.iconStartAlpha);
                icon->SetSortingOrder(c.sortingOrder);

                // The labels hide while the element is held, so they do not trail under the finger.
                // The level is quiet white above the picture; the income, what the element is
                // for, is gold below it, and so is the "+" that floats up from it on a tick.
                const Color white = Color::Rgba(255, 255, 255);
                const Color gold = Color::Rgba(255, 220, 90);
                GameObject* titles = rt.CreateObject("titles", root.transform());
                // Labels draw one step above the icon, and the floating text one above that: with
                // a sortingOrder of 10 they get 11 and 12.
                TextMesh* level = AddLabel(rt, "textLevel", titles->transform(), c.levelLabelPosition,
                                           c.levelFontSize, white, c.sortingOrder + 1);
                TextMesh* score = AddLabel(rt, "textScore", titles->transform(), c.scoreLabelPosition,
                                           c.scoreFontSize, gold, c.sortingOrder + 1);
                // A child of root, not of titles, so switching titles off does not take this label
                // with it. It starts at the score's place with a font size 4 larger.
                TextMesh* floating = AddLabel(rt, "textScoreAnim", root.transform(), c.scoreLabelPosition,
                                              c.scoreFontSize + 4, gold, c.sortingOrder + 2);
                // Present from the start but fully transparent until something raises its alpha.
                floating->SetAlpha(0);

                element->icon = icon;
                element->textLevel = level;
                element->textScore = score;
                element->textScoreAnim = floating;
                element->positionIn = c.positionIn;
                element->animationInDuration = c.animationInDuration;
                element->baseScale = c.baseScale;
                element->animScale = c.animScale;
                element->animationInComeDuration = c.animationInComeDuration;
                element->scoreTextTopPos = c.scoreTextTopPos;
                element->scoreTextOutPos = c.scoreTextOutPos;
                element->scoretextAnimToTopDuration = c.scoretextAnimToTopDuration;
                element->scoretextAnimToOutDuration = c.scoretextAnimToOutDuration;
                merge->titles = titles;
            }};
}

}  // namespace mi
