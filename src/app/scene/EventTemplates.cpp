// The board's event objects: the gift boxes, the tutorial's gift, the two offer pickups and
// the piggy bank with its flight paths (the thief's template is ThiefTemplate.cpp). The event
// schedule gets the templates and the flight; what each object does is in src/events/.

#include <string>

#include "app/scene/MainSceneParts.h"
#include "board/Element.h"
#include "board/TouchSelectable.h"
#include "events/EventSchedule.h"
#include "events/HappyElement.h"
#include "events/MagnetElement.h"
#include "events/PiggyElement.h"
#include "events/PiggyUI.h"
#include "events/SpecialElement.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Selectable.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Sprite.h"

namespace mi {
namespace {

// Sprites are 100 pixels to the world unit.
Sprite Picture(const std::string& key, float worldSize) { return Sprite(key, {worldSize * 100, worldSize * 100}); }

// `size` is in world units and `at` is relative to the parent. A size of 1.5 becomes a 150 by 150
// pixel sprite.
SpriteRenderer* AddPicture(Runtime& rt, const char* name, Transform* parent, const std::string& key, float size,
                           int sortingOrder, Vec3 at = {}) {
    GameObject* obj = rt.CreateObject(name, parent);
    obj->transform()->SetLocalPosition(at);
    auto* picture = obj->AddComponent<SpriteRenderer>();
    picture->SetSprite(Picture(key, size));
    picture->SetSortingOrder(sortingOrder);
    return picture;
}

// The radius is in world units, like the picture sizes.
void AddTapCircle(GameObject& root, float radius) { root.AddComponent<CircleCollider2D>()->radius = radius; }

// A glitter that keeps going round an object, so it reads as something on offer.
void AddGlitter(Runtime& rt, Transform* parent, const ParticleSettings& glitter, int sortingOrder) {
    GameObject* obj = rt.CreateObject("glitter", parent);
    auto* fx = obj->AddComponent<ParticleEffect>();
    fx->main = glitter;
    fx->sortingOrder = sortingOrder;
}

// A tap calls `action` on the component the object carries.
template <class T>
void OnTap(GameObject& root, T* component, void (*action)(T&)) {
    auto* selectable = root.AddComponent<Selectable>();
    // The handler looks the component up at the moment of the tap, and a tap after it is gone does
    // nothing. `action` is a plain function pointer, so the lambdas passed in cannot capture, and
    // callers name T explicitly because a lambda does not let it be deduced.
    const Ref<T> ref(component);
    selectable->onSelect.push_back([ref, action] {
        if (T* c = ref.Get()) action(*c);
    });
}

// The returned function builds one gift on the root it is given. It holds its own copies of the
// config, the kind and the glitter, so the template can be used after the caller's objects are
// gone. Ordinary and tutorial gifts differ in name and in the pointing finger.
Template GiftTemplate(const EventsConfig& c, const GiftKindConfig& kind, bool tutorial, const ParticleSettings& glitter) {
    return {tutorial ? "TutorialGift" : "Gift", [c, kind, tutorial, glitter](GameObject& root) {
                Runtime& rt = *root.runtime();
                auto* gift = root.AddComponent<SpecialElement>();
                // A finger on the gift opens its window, in the very frame it appeared too.
                auto* tap = root.AddComponent<TouchSelectable>();
                tap->onSelect.push_back([ref = Ref<SpecialElement>(gift)] {
                    if (SpecialElement* g = ref.Get()) g->OpenSurpriseWindow();
                });
                AddTapCircle(root, c.colliderRadius);
                gift->elementRank = kind.elementRank;
                // Both fields start from the same configured life, so a new gift has its full time
                // left.
                gift->specialTimer = c.giftLife;
                gift->liveTime = c.giftLife;
                gift->rot = {0, 0, c.giftTilt};
                gift->rotTime = c.giftWobbleStep;
                gift->yScaleUp = c.giftStretch;
                gift->yScaleBase = 1;
                gift->icon = AddPicture(rt, "icon", root.transform(), "gift", c.iconSize, c.sortingOrder);
                // Draw order within a gift goes icon, glitter, finger, each one step higher, so
                // the finger is not hidden by the sparkles.
                if (kind.sparkles) AddGlitter(rt, root.transform(), glitter, c.sortingOrder + 1);
                if (tutorial) {
                    // The finger is 0.6 of the icon's size and sits to its lower right: an icon of
                    // 1.5 units gets a finger of 0.9.
                    SpriteRenderer* finger = AddPicture(rt, "tutorialFinger", root.transform(), "icon:tap",
                                                        c.iconSize * 0.6f, c.sortingOrder + 2, {0.7f, -0.8f, 0});
                    // Starts hidden; the gift holds the object so it can be shown later.
                    finger->gameObject()->SetActive(false);
                    gift->tutorialFinger = finger->gameObject();
                }
            }};
}

// Builds the pickup from a party icon and a configurable number of coloured dots. The dots and the
// icon are handed to HappyElement as transforms, together with the radius, time and sizes it works
// with.
Template HappyPickupTemplate(const EventsConfig& c) {
    return {"HappyPickup", [c](GameObject& root) {
                Runtime& rt = *root.runtime();
                auto* happy = root.AddComponent<HappyElement>();
                OnTap<HappyElement>(root, happy, [](HappyElement& h) { h.ShowRewarded(); });
                AddTapCircle(root, c.colliderRadius);
                // Confetti colours drifting round the party face.
                const Color colors[] = {Color::Rgba(255, 120, 160), Color::Rgba(120, 220, 255),
                                        Color::Rgba(255, 220, 90), Color::Rgba(150, 255, 150)};
                for (int i = 0; i < c.happyCircles; ++i) {
                    // One step below the icon, so the dots pass behind it.
                    SpriteRenderer* dot = AddPicture(rt, "circle", root.transform(), "fx:dot", 0.35f, c.sortingOrder - 1);
                    // The four colours repeat: the fifth dot, i = 4, is pink again like the first.
                    dot->SetColor(colors[i % 4]);
                    happy->circles.emplace_back(dot->transform());
                }
                happy->radius = c.happyRadius;
                happy->time = c.happyDrift;
                happy->bigSize = c.happyPulse;
                happy->normalSize = 1;
                happy->icon = AddPicture(rt, "icon", root.transform(), "happy", c.iconSize, c.sortingOrder)->transform();
            }};
}

// Unlike the happy pickup, it hands its component no pictures or settings: the icon and glitter
// are plain children, and only the tap reaches MagnetElement.
Template MagnetPickupTemplate(const EventsConfig& c, const ParticleSettings& glitter) {
    return {"MagnetPickup", [c, glitter](GameObject& root) {
                Runtime& rt = *root.runtime();
                auto* magnet = root.AddComponent<MagnetElement>();
                OnTap<MagnetElement>(root, magnet, [](MagnetElement& m) { m.ShowRewarded(); });
                AddTapCircle(root, c.colliderRadius);
                AddPicture(rt, "icon", root.transform(), "magnet", c.iconSize, c.sortingOrder);
                AddGlitter(rt, root.transform(), glitter, c.sortingOrder + 1);
            }};
}

// The flight starts hidden; the piggy countdown shows it. The waypoints stand apart from it
// in the world, where the paths say.
PiggyUI* BuildPiggyFlight(Runtime& rt, const EventsConfig& c, const ParticleSettings& coins) {
    // The waypoints hang from an object of their own, not from the flight, so hiding or moving the
    // flight leaves them where they are.
    GameObject* paths = rt.CreateObject("piggyPaths");
    GameObject* flightObj = rt.CreateObject("piggyUI");
    flightObj->SetActive(false);
    auto* flight = flightObj->AddComponent<PiggyUI>();
    flight->piggyTime = c.piggyTime;
    for (size_t p = 0; p < c.piggyPaths.size(); ++p) {
        PathTransforms path;
        for (size_t k = 0; k < c.piggyPaths[p].size(); ++k) {
            // Names carry both indices from zero: the second point of the first path is
            // "path0point1".
            GameObject* point = rt.CreateObject("path" + std::to_string(p) + "point" + std::to_string(k),
                                                paths->transform());
            const Vec2 at = c.piggyPaths[p][k];
            // Config points are world positions in two dimensions; z is set to 0.
            point->transform()->SetPosition({at.x, at.y, 0});
            path.transforms.emplace_back(point->transform());
        }
        flight->pathes.push_back(path);
    }

    // Over the board and its elements, under the finger's sparkles.
    constexpr int kPiggyOrder = 35;
    GameObject* piggyObj = rt.CreateObject("piggyObject", flightObj->transform());
    auto* piggy = piggyObj->AddComponent<PiggyElement>();
    // ShowRewarded is a coroutine here, so it is started on the piggy itself, where the other
    // pickups call theirs directly.
    OnTap<PiggyElement>(*piggyObj, piggy, [](PiggyElement& p) { p.StartCoroutine(p.ShowRewarded()); });
    // Slightly wider than the picture, which helps with a moving target: a size of 2 reaches 1
    // unit from the centre to the edge, and the circle 1.1.
    AddTapCircle(*piggyObj, c.piggySize * 0.55f);
    piggy->icon = AddPicture(rt, "icon", piggyObj->transform(), "piggy", c.piggySize, kPiggyOrder)->transform();
    piggy->rot = {0, 0, c.piggyTilt};
    piggy->rotTime = c.piggyWobbleStep;
    piggy->yScaleUp = c.piggyStretch;
    piggy->yScaleBase = 1;

    // Coins bursting out where the piggy was caught.
    GameObject* burst = rt.CreateObject("effect", piggyObj->transform());
    // Inactive from the start, and a child of the piggy so that it sits where the piggy is. The
    // piggy gets it through `effect` below.
    burst->SetActive(false);
    auto* fx = burst->AddComponent<ParticleEffect>();
    fx->main = coins;
    fx->sortingOrder = kPiggyOrder + 1;
    piggy->effect = burst;
    flight->piggyObject = piggyObj;
    return flight;
}

}  // namespace

// Fills the schedule with the templates for gifts and pickups, and builds the single piggy flight
// at once. The config needs at least one gift kind, because the tutorial's gift is made from the
// first. The schedule must already exist, as BuildEventSchedule makes it.
void BuildBoardEvents(Runtime& rt, const EventsConfig& config, const UiStyle& style, EventSchedule& events) {
    const ParticleSettings giftGlitter = BoardEffect(style, "giftGlitter");
    // Emptied first, so the list holds one template per configured kind, in the config's order.
    events.specialElements.clear();
    for (const GiftKindConfig& kind : config.giftKinds) {
        events.specialElements.push_back(GiftTemplate(config, kind, false, giftGlitter));
    }
    events.tutorialSpecialElement = GiftTemplate(config, config.giftKinds.front(), true, giftGlitter);
    // The happy pickup is at index 0 and the magnet at index 1.
    events.happyObject = {HappyPickupTemplate(config), MagnetPickupTemplate(config, BoardEffect(style, "magnetGlitter"))};
    PiggyUI* flight = BuildPiggyFlight(rt, config, BoardEffect(style, "piggyBurst"));
    events.piggyUI = flight;
    // Found through the flight, which BuildPiggyFlight has just given its piggy object, so this
    // has to follow that call.
    events.piggyObject = Ref<PiggyElement>(flight->piggyObject->GetComponent<PiggyElement>());
}

}  // namespace mi
