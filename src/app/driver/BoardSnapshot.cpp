// Snapshot keys of the board, the money and the board's flags.

#include "app/driver/BoardSnapshot.h"

#include <algorithm>
#include <utility>

#include "app/windows/WiredFields.h"

#include "board/Board.h"
#include "board/ElementController.h"
#include "board/ObjectMerge.h"
#include "events/EventSchedule.h"
#include "numbers/LargeNumber.h"
#include "progress/TutorialController.h"
#include "ui/BossWindows.h"
#include "ui/MoneyLabels.h"

namespace mi::driver {
namespace {

// The scene's one owner of the field's kind, and what the field holds there.
template <class>
struct OwnerOf;
// Takes a pointer to member apart: for &MoneyLabels::moneyScoresText, type is MoneyLabels and held
// is TextLabel. The general template has no body, so a field that is not a Ref does not compile.
template <class Owner, class T>
struct OwnerOf<Ref<T> Owner::*> {
    using type = Owner;
    using held = T;
};

// Each field gives its own plain function without arguments, which is why its address can stand in
// the constant tables below. The owner is looked up at every call, so the answer follows the scene
// that is loaded; without an owner it is null.
template <auto field>
const typename OwnerOf<decltype(field)>::held* FieldOf() {
    const auto* owner = OwnerOf<decltype(field)>::type::Instance();
    return owner != nullptr ? (owner->*field).Get() : nullptr;
}

// The labels the money labels and the fight's windows refer to by field name.
struct LabelField {
    // Also the key of the label's text in the reply, so renaming it changes what a script reads.
    const char* name;
    // A function rather than a pointer to the label, since the table is fixed at compile time and
    // the label exists only with its scene.
    const TextLabel* (*label)();
};
// A row is checked by the compiler: a field holding something other than a TextLabel gives a
// function of another type, which does not fit.
constexpr LabelField kLabels[] = {
    {"reputationScoresText", FieldOf<&MoneyLabels::reputationScoresText>},
    {"moneyScoresText", FieldOf<&MoneyLabels::moneyScoresText>},
    {"reputationBonusWindow", FieldOf<&MoneyLabels::reputationBonusWindow>},
    {"reputationTimeBonusWindow", FieldOf<&MoneyLabels::reputationTimeBonusWindow>},
    {"reputationTutorBonusWindow", FieldOf<&MoneyLabels::reputationTutorBonusWindow>},
    {"reputationTutor", FieldOf<&MoneyLabels::reputationTutor>},
    {"moneyBonusWindow", FieldOf<&MoneyLabels::moneyBonusWindow>},
    {"moneyBonusTutor", FieldOf<&MoneyLabels::moneyBonusTutor>},
    {"moneyTimeBonusWindow", FieldOf<&MoneyLabels::moneyTimeBonusWindow>},
    {"moneyBossWindow", FieldOf<&MoneyLabels::moneyBossWindow>},
    {"bossRewardText", FieldOf<&BossWindows::bossRewardText>},
    {"windowLoseRewardText", FieldOf<&BossWindows::windowLoseRewardText>},
    {"bossTimerText", FieldOf<&BossWindows::bossTimerText>},
};

// The scene objects the fight's windows and the tutorial refer to by field name, in the
// order the "shown" list gives them.
struct ObjectField {
    const char* name;
    // Null when the owner is not in the scene; the list then simply lacks the name.
    const GameObject* (*object)();
};
constexpr ObjectField kObjects[] = {
    {"mainBlackBackGround", FieldOf<&TutorialController::mainBlackBackGround>},
    {"bossWindow", FieldOf<&BossWindows::bossWindow>},
    {"bossCanvas", FieldOf<&BossWindows::bossCanvas>},
    {"mainCanvas", FieldOf<&BossWindows::mainCanvas>},
    {"windowBossReward", FieldOf<&BossWindows::windowBossReward>},
    {"mainBossWindow", FieldOf<&BossWindows::mainBossWindow>},
    {"loseBossWindow", FieldOf<&BossWindows::loseBossWindow>},
    {"bossAttackWindow", FieldOf<&BossWindows::bossAttackWindow>},
    {"windowTutorialStep1", FieldOf<&TutorialController::windowTutorialStep1>},
    {"windowTutorialStep2", FieldOf<&TutorialController::windowTutorialStep2>},
    {"windowTutorialStep3", FieldOf<&TutorialController::windowTutorialStep3>},
    {"windowTutorialStep4", FieldOf<&TutorialController::windowTutorialStep4>},
    {"windowTutorialStep5", FieldOf<&TutorialController::windowTutorialStep5>},
    {"windowTutorialStep6", FieldOf<&TutorialController::windowTutorialStep6>},
    {"windowTutorialStep7", FieldOf<&TutorialController::windowTutorialStep7>},
    {"windowTutorialStep8", FieldOf<&TutorialController::windowTutorialStep8>},
    {"windowTutorialStep9", FieldOf<&TutorialController::windowTutorialStep9>},
    {"windowTutorialStep10", FieldOf<&TutorialController::windowTutorialStep10>},
    {"windowTutorialStep11", FieldOf<&TutorialController::windowTutorialStep11>},
    {"windowTutorialStep12", FieldOf<&TutorialController::windowTutorialStep12>},
    {"windowTutorialStep13", FieldOf<&TutorialController::windowTutorialStep13>},
    {"windowTutorialStep14", FieldOf<&TutorialController::windowTutorialStep14>},
};

// Names what occupies a position. The lock is tested first, so an unlocked position reads "none"
// whatever type is still stored in it.
const char* KindOf(const ElementProperty& p) {
    if (!p.isLock) return "none";
    if (p.typeElement == kThiefElement) return "thief";
    if (p.typeElement == kPickupElement) return "pickup";
    const GameObject* obj = p.instanceObject.Get();
    if (p.typeElement >= 0 && obj != nullptr && obj->GetComponent<ElementController>() != nullptr)
        return "element";
    // A gift box locks its position without a marker of its own.
    return p.typeElement == kNoElement ? "gift" : "element";
}

// Runs f on the board and wraps its result as JSON. With no board the result is nullopt, which
// stays distinct from a real false, 0 or empty list, so the callers below need no test of their
// own.
template <class F>
std::optional<json> WithGame(F&& f) {
    Board* game = Board::Instance();
    if (game == nullptr) return std::nullopt;
    return json(f(*game));
}

}  // namespace

// The value and log pair is the number as stored, and the text is its formatted form. The debug
// command's "money" takes the same value and log but refuses a third key, so the text must be
// dropped before a reply is sent back as a command.
json MoneyJson(const EndlessFloat& money) {
    return {{"value", money.value}, {"log", money.log}, {"text", LargeNumber::ToString(money)}};
}

using G = Board;

std::optional<json> SnapMoney(Session&) {
    return WithGame([](G& g) { return MoneyJson(g.wallet.moneyScores); });
}

// One entry for each position, free ones included, in the board's own order: the index in this
// list is the number that drag, tap and debug take as a position.
std::optional<json> SnapBoard(Session&) {
    return WithGame([](G& g) {
        json board = json::array();
        for (const ElementProperty& p : g.elementsPositions) {
            board.push_back({{"isLock", p.isLock}, {"typeElement", p.typeElement}, {"kind", KindOf(p)}});
        }
        return board;
    });
}

std::optional<json> SnapStackElements(Session&) {
    return WithGame([](G& g) {
        json list = json::array();
        for (const Ref<ElementController>& ref : g.stackElements) {
            const ElementController* e = ref.Get();
            if (e == nullptr) {
                // An empty reference still gets an entry, with nulls, so the list keeps the length
                // and order of the board's stack.
                list.push_back({{"pos", nullptr}, {"rank", nullptr}});
                continue;
            }
            const ObjectMerge* m = e->gameObject()->GetComponent<ObjectMerge>();
            // An element without an ObjectMerge has no place number to give; its position is null,
            // but its rank is still told.
            list.push_back({{"pos", m != nullptr ? json(m->placeNumber) : json(nullptr)},
                            {"rank", e->currentTypeElement}});
        }
        return list;
    });
}

// Asks the board's method for the rank, where the snapshots below read stored fields directly.
std::optional<json> SnapSpawnRank(Session&) {
    return WithGame([](G& g) { return json(g.CurrentElementsRang()); });
}

std::optional<json> SnapIsTutorial(Session&) {
    return WithGame([](G& g) { return json(g.flags.isTutorial); });
}

std::optional<json> SnapThief(Session&) {
    return WithGame([](G& g) { return json(g.flags.thief); });
}

std::optional<json> SnapIsBossFight(Session&) {
    return WithGame([](G& g) { return json(g.flags.isBossFight); });
}

std::optional<json> SnapIsHappyTime(Session&) {
    return WithGame([](G& g) { return json(g.flags.isHappyTime); });
}

// This and the multiplier index come from the wallet, not from the board's flags as the snapshots
// above do.
std::optional<json> SnapIsMoneyBonus(Session&) {
    return WithGame([](G& g) { return json(g.wallet.isMoneyBonus); });
}

std::optional<json> SnapMultiplicateIndex(Session&) {
    return WithGame([](G& g) { return json(g.wallet.multiplicateIndex); });
}

std::optional<json> SnapLabels(Session&) {
    return WithGame([](G&) {
        json labels = json::object();
        for (const LabelField& f : kLabels) {
            // A label that cannot be found is left out, so a missing key means no label and an
            // empty string means a label without text.
            if (const TextLabel* label = f.label()) labels[f.name] = label->text();
        }
        // Every label a window wired into a field of the game, by its field name.
        if (const WiredFields* wired = WiredFields::Find()) {
            for (const WiredFields::Field& f : wired->fields()) {
                const GameObject* obj = f.object.Get();
                const TextLabel* label = obj != nullptr ? obj->GetComponent<TextLabel>() : nullptr;
                // Written after the table's rows, so a wired field with the same name as a row
                // replaces that row's text.
                if (label != nullptr) labels[f.name] = label->text();
            }
        }
        return labels;
    });
}

// Lists names only, without a false entry for hidden objects. The table's rows come first, then
// the event's object, then the wired windows.
std::optional<json> SnapShown(Session&) {
    return WithGame([](G&) {
        json shown = json::array();
        for (const ObjectField& f : kObjects) {
            const GameObject* obj = f.object();
            // The whole chain of parents counts: an object that is switched on under a hidden
            // parent is not listed.
            if (obj != nullptr && obj->activeInHierarchy()) shown.push_back(f.name);
        }
        if (const EventSchedule* events = EventSchedule::Instance()) {
            const GameObject* gift = events->instantiateSpecialElement.Get();
            // This object belongs to the event schedule, which may be absent, so it is looked up
            // apart from the table and follows its rows.
            if (gift != nullptr && gift->activeInHierarchy()) shown.push_back("instantiateSpecialElement");
        }
        // Every window node wired into a field of the game, by its field name.
        if (const WiredFields* wired = WiredFields::Find()) {
            for (const WiredFields::Field& f : wired->fields()) {
                const GameObject* obj = f.object.Get();
                if (obj == nullptr || !obj->activeInHierarchy()) continue;
                // A name can be both in the table and among the wired fields; if "bossWindow" is
                // already listed, it is not added twice. If the table's object was hidden but the
                // wired one is active, the name is still added here.
                if (std::find(shown.begin(), shown.end(), f.name) == shown.end()) shown.push_back(f.name);
            }
        }
        return shown;
    });
}

// Tells the two balance numbers the board holds at this moment, not what a configuration file
// says.
std::optional<json> SnapBalance(Session&) {
    return WithGame([](G& g) {
        return json{{"baseMoneyCost", g.balance.baseMoneyCost}, {"moneyCoaf", g.balance.moneyCoaf}};
    });
}
}  // namespace mi::driver
