/*
 * Builds the template for a thief object: a name paired with a function that equips a root object.
 * The function adds the thief component, a tap target with its collider and two child sprites,
 * then hands the component the children's transforms and its timings.
 */
#include "app/scene/BossFightParts.h"
#include "events/ThiefElement.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Selectable.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"

namespace mi {

Template MakeThiefTemplate(const ThiefConfig& c) {
    // The config is captured by value, because the function can run after the caller's config is
    // gone.
    return {"thiefElement", [c](GameObject& root) {
                Runtime& rt = *root.runtime();
                auto* thief = root.AddComponent<ThiefElement>();
                // A finger going down on the thief catches it.
                root.AddComponent<Selectable>();
                root.AddComponent<CircleCollider2D>()->radius = c.colliderRadius;

                // An iconSize of 1.5 gives 150 pixels, so the sprite spans 1.5 units.
                const float pixels = c.iconSize * 100;  // sprites are 100 pixels per unit
                GameObject* iconObj = rt.CreateObject("icon", root.transform());
                iconObj->transform()->SetLocalPosition({0, c.posOut, 0});
                auto* icon = iconObj->AddComponent<SpriteRenderer>();
                icon->SetSprite(Sprite("thief", {pixels, pixels}));
                icon->SetSortingOrder(c.sortingOrder);

                // Only the tutorial shows it, pulsing, low on the thief's right.
                GameObject* fingerObj = rt.CreateObject("finger", root.transform());
                // Offsets and size follow the icon: with iconSize 2 the finger sits at (1.1, -0.9)
                // and is 1.6 units wide.
                fingerObj->transform()->SetLocalPosition({0.55f * c.iconSize, -0.45f * c.iconSize, 0});
                auto* finger = fingerObj->AddComponent<SpriteRenderer>();
                finger->SetSprite(Sprite("icon:tap", {0.8f * pixels, 0.8f * pixels}));
                finger->SetSortingOrder(c.sortingOrder + 1);
                fingerObj->SetActive(false);

                thief->icon = iconObj->transform();
                thief->finger = fingerObj->transform();
                thief->changePositionTimer = c.changePositionTimer;
                thief->animInDuration = c.animInDuration;
                thief->posOut = c.posOut;
            }};
}

}  // namespace mi
