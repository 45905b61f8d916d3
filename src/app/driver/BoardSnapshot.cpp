// Snapshot keys of the board, the money and the game controller's flags.

#include "app/driver/BoardSnapshot.h"

#include <algorithm>
#include <utility>

#include "app/windows/WiredFields.h"

#include "board/ElementController.h"
#include "board/GameController.h"
#include "board/ObjectMerge.h"
#include "numbers/LargeNumber.h"

namespace mi::driver {
namespace {

// The labels and scene objects the game controller refers to by field name.
struct LabelField {
    const char* name;
    // A pointer to the member, not to a label: SnapLabels applies it to the running controller, so
    // the table itself refers to no scene object.
    Ref<TextLabel> GameController::*field;
};
// The names become keys of the snapshot, so renaming one changes what a reader of the labels must
// look up.
constexpr LabelField kLabels[] = {
    {"reputationScoresText", &GameController::reputationScoresText},
    {"moneyScoresText", &GameController::moneyScoresText},
    {"reputationBonusWindow", &GameController::reputationBonusWindow},
    {"reputationTimeBonusWindow", &GameController::reputationTimeBonusWindow},
    {"reputationTutorBonusWindow", &GameController::reputationTutorBonusWindow},
    {"reputationTutor", &GameController::reputationTutor},
    {"moneyBonusWindow", &GameController::moneyBonusWindow},
    {"moneyBonusTutor", &GameController::moneyBonusTutor},
    {"moneyTimeBonusWindow", &GameController::moneyTimeBonusWindow},
    {"moneyBossWindow", &GameController::moneyBossWindow},
    {"bossRewardText", &GameController::bossRewardText},
    {"windowLoseRewardText", &GameController::windowLoseRewardText},
    {"bossTimerText", &GameController::bossTimerText},
};

struct ObjectField {
    const char* name;
    Ref<GameObject> GameController::*field;
};
// SnapShown lists active objects in this order, ahead of those wired in by windows.
constexpr ObjectField kObjects[] = {
    {"mainBlackBackGround", &GameController::mainBlackBackGround},
    {"bossWindow", &GameController::bossWindow},
    {"bossCanvas", &GameController::bossCanvas},
    {"mainCanvas", &GameController::mainCanvas},
    {"windowBossReward", &GameController::windowBossReward},
    {"mainBossWindow", &GameController::mainBossWindow},
    {"loseBossWindow", &GameController::loseBossWindow},
    {"bossAttackWindow", &GameController::bossAttackWindow},
    {"windowTutorialStep1", &GameController::windowTutorialStep1},
    {"windowTutorialStep2", &GameController::windowTutorialStep2},
    {"windowTutorialStep3", &GameController::windowTutorialStep3},
    {"windowTutorialStep4", &GameController::windowTutorialStep4},
    {"windowTutorialStep5", &GameController::windowTutorialStep5},
    {"windowTutorialStep6", &GameController::windowTutorialStep6},
    {"windowTutorialStep7", &GameController::windowTutorialStep7},
    {"windowTutorialStep8", &GameController::windowTutorialStep8},
    {"windowTutorialStep9", &GameController::windowTutorialStep9},
    {"windowTutorialStep10", &GameController::windowTutorialStep10},
    {"windowTutorialStep11", &GameController::windowTutorialStep11},
    {"windowTutorialStep12", &GameController::windowTutorialStep12},
    {"windowTutorialStep13", &GameController::windowTutorialStep13},
    {"windowTutorialStep14", &GameController::windowTutorialStep14},
    {"instantiateSpecialElement", &GameController::instantiateSpecialElement},
};

// The order of the tests matters. A free position is "none" whatever its typeElement says, and the
// thief and pickup markers are taken out before the general cases. What is left is an "element",
// unless typeElement is kNoElement and no ElementController was found, which makes it a "gift".
const char* KindOf(const ElementProperty& p) {
    if (!p.isLock) return "none";
    if (p.typeElement == kThiefElement) return "thief";
    if (p.typeElement == kPickupElement) return "pickup";
    const GameObject* obj = p.instanceObject.Get();
    // The reference may be empty, so it is tested before the component is looked up.
    if (p.typeElement >= 0 && obj != nullptr && obj->GetComponent<ElementController>() != nullptr)
        return "element";
    // A gift box locks its position without a marker of its own.
    return p.typeElement == kNoElement ? "gift" : "element";
}

// Runs f on the current controller, or gives nullopt when the loaded scene has none. This is the
// one null check for the snapshots below, whose functions take the controller by reference.
template <class F>
std::optional<json> WithGame(F&& f) {
    GameController* game = GameController::Instance();
    if (game == nullptr) return std::nullopt;
    // Parentheses, not braces: nlohmann can read json{x} as a list and wrap the value in an array.
    return json(f(*game));
}

}  // namespace

// Gives the raw value and log beside the formatted text, so a reader can compare exact numbers
// without parsing the shown form.
json MoneyJson(const EndlessFloat& money) {
    return {{"value", money.value}, {"log", money.log}, {"text", LargeNumber::ToString(money)}};
}

using G = GameController;

std::optional<json> SnapMoney(Session&) {
    // The money is a static member, yet it is reported only while a controller exists.
    return WithGame([](G&) { return MoneyJson(G::moneyScores); });
}

// One entry for each position, free ones included, so an entry's index is the position number that
// drag and tap accept.
std::optional<json> SnapBoard(Session&) {
    return WithGame([](G& g) {
        json board = json::array();
        for (const ElementProperty& p : g.elementsPositions) {
            board.push_back({{"isLock", p.isLock}, {"typeElement", p.typeElement}, {"kind", KindOf(p)}});
        }
        return board;
    });
}

// Keeps the order and length of stackElements: an empty reference becomes an entry of nulls
// instead of being dropped, so later entries do not shift.
std::optional<json> SnapStackElements(Session&) {
    return WithGame([](G& g) {
        json list = json::array();
        for (const Ref<ElementController>& ref : g.stackElements) {
            const ElementController* e = ref.Get();
            if (e == nullptr) {
                list.push_back({{"pos", nullptr}, {"rank", nullptr}});
                continue;
            }
            // An element without an ObjectMerge still reports its rank, with a null pos.
            const ObjectMerge* m = e->gameObject()->GetComponent<ObjectMerge>();
            list.push_back({{"pos", m != nullptr ? json(m->placeNumber) : json(nullptr)},
                            {"rank", e->currentTypeElement}});
        }
        return list;
    });
}

std::optional<json> SnapElementsInMemory(Session&) {
    return WithGame([](G& g) { return json(g.elementsInMemory); });
}

std::optional<json> SnapElementsSurpriseInMemory(Session&) {
    return WithGame([](G& g) { return json(g.elementsSurpriseInMemory); });
}

// Asks the controller to work out the rank through its method, where the neighbouring snapshots
// read a field.
std::optional<json> SnapSpawnRank(Session&) {
    return WithGame([](G& g) { return json(g.CurrentElementsRang()); });
}

// This and the other one-line snapshots copy a controller field as it stands at the moment of the
// call, with no rounding or check.
std::optional<json> SnapEspecialTimer(Session&) {
    return WithGame([](G& g) { return json(g.especialTimer); });
}

std::optional<json> SnapEspecialTimerMax(Session&) {
    return WithGame([](G& g) { return json(g.especialTimerMax); });
}

std::optional<json> SnapSpawnBar(Session&) {
    // The bar is an optional reference: null means there is no bar, which differs from an empty
    // bar at 0. Both branches are json because the conditional needs a single type.
    return WithGame(
        [](G& g) { return g.elementSpawnBar ? json(g.elementSpawnBar->fillAmount()) : json(nullptr); });
}

std::optional<json> SnapIsTutorial(Session&) {
    return WithGame([](G& g) { return json(g.isTutorial); });
}

std::optional<json> SnapThief(Session&) {
    return WithGame([](G& g) { return json(g.thief); });
}

std::optional<json> SnapIsBossFight(Session&) {
    return WithGame([](G& g) { return json(g.isBossFight); });
}

std::optional<json> SnapIsHappyTime(Session&) {
    return WithGame([](G& g) { return json(g.isHappyTime); });
}

std::optional<json> SnapIsMoneyBonus(Session&) {
    return WithGame([](G& g) { return json(g.isMoneyBonus); });
}

std::optional<json> SnapIsBonusTimeSpawn(Session&) {
    return WithGame([](G& g) { return json(g.isBonusTimeSpawn); });
}

std::optional<json> SnapIsStopGenerate(Session&) {
    return WithGame([](G& g) { return json(g.isStopGenerate); });
}

std::optional<json> SnapMultiplicateIndex(Session&) {
    return WithGame([](G& g) { return json(g.multiplicateIndex); });
}

// Collects texts in two passes, first the controller's own labels and then those wired by windows.
// Whether a label is visible is not considered; SnapShown answers that for objects.
std::optional<json> SnapLabels(Session&) {
    return WithGame([](G& g) {
        json labels = json::object();
        for (const LabelField& f : kLabels) {
            // A label with an empty reference gets no key, so a missing key differs from an empty
            // text.
            if (const TextLabel* label = (g.*f.field).Get()) labels[f.name] = label->text();
        }
        // Every label a window wired into a field of the game, by its field name.
        if (const WiredFields* wired = WiredFields::Find()) {
            for (const WiredFields::Field& f : wired->fields()) {
                const GameObject* obj = f.object.Get();
                const TextLabel* label = obj != nullptr ? obj->GetComponent<TextLabel>() : nullptr;
                // Assignment by key: a wired label with the same name as one from kLabels replaces
                // its text.
                if (label != nullptr) labels[f.name] = label->text();
            }
        }
        return labels;
    });
}

// Gives names only, and only of active objects; a name that is absent may belong to a hidden
// object or to an empty reference.
std::optional<json> SnapShown(Session&) {
    return WithGame([](G& g) {
        json shown = json::array();
        for (const ObjectField& f : kObjects) {
            const GameObject* obj = (g.*f.field).Get();
            // activeInHierarchy is asked instead of the object's own switch, since a window can be
            // hidden through its parent.
            if (obj != nullptr && obj->activeInHierarchy()) shown.push_back(f.name);
        }
        // Every window node wired into a field of the game, by its field name.
        if (const WiredFields* wired = WiredFields::Find()) {
            for (const WiredFields::Field& f : wired->fields()) {
                const GameObject* obj = f.object.Get();
                if (obj == nullptr || !obj->activeInHierarchy()) continue;
                // The same field name can come from both sources. If bossWindow was added from
                // kObjects, an active wired bossWindow adds nothing; if the controller's reference
                // was empty or inactive, the wired one still puts the name in the list.
                if (std::find(shown.begin(), shown.end(), f.name) == shown.end()) shown.push_back(f.name);
            }
        }
        return shown;
    });
}

// Braces are right here, as the list of key and value pairs makes an object.
std::optional<json> SnapBalance(Session&) {
    return WithGame([](G& g) {
        return json{{"baseMoneyCost", g.balance.baseMoneyCost}, {"moneyCoaf", g.balance.moneyCoaf}};
    });
}
}  // namespace mi::driver
