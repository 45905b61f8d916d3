#include "app/simulate/Player.h"

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/simulate/MinuteRow.h"

namespace mi::simulate {
namespace {

bool Shows(const json& s, std::string_view name) {
    for (const json& n : s["shown"]) {
        if (n.get_ref<const std::string&>() == name) return true;
    }
    return false;
}

// The bottom bar's windows the player opens to play, and the control that closes each.
struct MenuWindow {
    const char* shown;
    const char* close;
};
constexpr MenuWindow kMenus[] = {
    {"bonusWindow", "GameUI.CloseBonusWindow"},
    {"bonusTimeWindow", "GameUI.CloseTimeBonusWindow"},
};
constexpr const char* kOpenShop = "GameUI.OpenBonusWindow";
constexpr const char* kOpenBoosters = "GameUI.OpenTimeBonusWindow";

// The shop's buy buttons, by the upgrade's index (each passes its index).
constexpr const char* kBuyOps[] = {
    "BonusController.BonusTimeSpawn", "BonusController.BonusReputation", "BonusController.BonusRang",
    "BonusController.BonusMaxOpenElement", "BonusController.BonusSurprise",
};

// The booster window's buttons, by the state's name of the booster.
struct BoosterButton {
    const char* name;
    const char* op;
};
constexpr BoosterButton kBoosters[] = {
    {"money", "BonusController.ActivateMoneyBonus"},
    {"reputation", "BonusController.ActivateBonusReputation"},
    {"spawn", "BonusController.ActivateBonusMaxTimeSpawn"},
    {"magnet", "BonusController.ActivateMagnetTimeSpawn"},
};

// A stroke of the blade across the boss, back and forth as a steady hand goes: 17 points
// over 8 world units through its middle, with a little wobble.
std::vector<std::pair<double, double>> StrokeAcross(double x, double y, bool leftToRight) {
    constexpr int kSteps = 16;
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = leftToRight ? static_cast<double>(i) / kSteps : 1 - static_cast<double>(i) / kSteps;
        points.emplace_back(x - 4 + 8 * t, y + 0.3 * std::sin(i));
    }
    return points;
}

int Level(const json& s, int upgrade) { return s["upgrades"]["levels"][static_cast<size_t>(upgrade)].get<int>(); }

}  // namespace

void Player::Look(bool turn) {
    failedPairs_.clear();
    failedBuys_.clear();
    taps_.clear();
    for (int i = 0; i < kMostActionsPerLook; ++i) {
        const json s = hand_.Look();
        tally_.SeeThief(s.value("thief", 0) != 0);
        if (!s.value("events", json::object()).value("piggyFlying", false)) piggyTapped_ = false;
        const bool tutorial = s.value("isTutorial", false);
        Done done = Answer(s);
        if (done == Done::Nothing) done = FollowTutorial(s);
        if (done == Done::Nothing && turn && !tutorial) done = PlayTurn(s);
        if (done == Done::Nothing && !tutorial && CloseMenus(s)) done = Done::Acted;
        if (done == Done::Nothing) return;
        if (done == Done::Acted) hand_.Advance(kReactionSeconds);
    }
}

// ---- What asks for an answer, whatever the strategy ----

Player::Done Player::Answer(const json& s) {
    const std::string window = s["boss"].value("window", "none");
    if (window == "attack") {
        if (!hand_.Press("GameController.OpenBossWindow")) return Done::Nothing;
        ++fightsStarted_;
        winning_ = (fightsStarted_ - 1) % strategy_.fightsOf < strategy_.winsOf;
        return Done::Waited;  // the clock runs: no time to lose
    }
    if (window != "fight") lastFightClock_ = std::nan("");
    if (window == "fight") return Fight(s);
    if (window == "win" && hand_.Press("GameController.CloseBossWindow")) {
        ++tally_.fightsWon;
        return Done::Acted;
    }
    if (window == "lose" && hand_.Press("GameController.CloseLoseBossWindow")) {
        ++tally_.fightsLost;
        return Done::Acted;
    }
    if (s["offline"].value("shown", false)) {
        if (strategy_.watchesAds) {
            ExpectWatchedAds();
            if (hand_.Press("GameUI.RewardButtonMultiplicationMoney")) return Done::Acted;
        }
        if (hand_.Press("GameUI.AddMoneyOffline", 1)) return Done::Acted;
    }
    if (CanPress(s, "CollectionController.CloseNewElementWindow")) {
        hand_.Press("CollectionController.CloseNewElementWindow");
        return Done::Acted;
    }
    // A new element's window takes no click for a moment after it appears; the board
    // behind it is out of reach meanwhile.
    if (Shows(s, "newElementWindow")) {
        hand_.Advance(0.1);
        return Done::Waited;
    }
    // A tutorial card's continue control, and the OK of a note.
    if (CanPress(s, "GameController.ActivateTutorialStep")) {
        hand_.Press("GameController.ActivateTutorialStep");
        return Done::Acted;
    }
    for (const json& b : s["pressable"]) {
        const std::string& op = b["op"].get_ref<const std::string&>();
        if (op.rfind("Hide.", 0) == 0 && hand_.Press(op)) return Done::Acted;
    }
    // A gift tapped: its window opens on its contents, which are claimed or given up.
    if (CanPress(s, "GameUI.CloseSurpriseWindow")) {
        hand_.Press("GameUI.CloseSurpriseWindow");
        return Done::Acted;
    }
    if (CanPress(s, "GameUI.ActivateSurprise")) {
        // The tutorial's gift is free; any other is an advertisement.
        if (s.value("isTutorial", false) || strategy_.watchesAds) {
            ExpectWatchedAds();
            if (hand_.Press("GameUI.ActivateSurprise")) {
                ++tally_.giftsOpened;
                return Done::Acted;
            }
        }
        if (hand_.Press("GameUI.CloseTakeSurpriseWindow")) return Done::Acted;
    }
    return Done::Nothing;
}

// Win or lose, by the blade: a stroke through the boss cuts it, no stroke lets its clock run.
Player::Done Player::Fight(const json& s) {
    const json& boss = s["boss"];
    if (!winning_ || !boss.contains("x")) {
        // A fight to lose still starts: the clock waits for the blade's first touch, so the
        // finger touches down well above the boss whenever the clock has not moved since the
        // last look, and then the clock runs out.
        const double clock = boss.value("bossFightTimer", 0.0);
        if (!(clock < lastFightClock_)) hand_.TapPoint(boss.value("x", 0.0), boss.value("y", 0.0) + 6);
        lastFightClock_ = clock;
        hand_.Advance(0.5);
        return Done::Waited;
    }
    hand_.Swipe(StrokeAcross(boss["x"].get<double>(), boss["y"].get<double>(), strokes_++ % 2 == 0));
    return Done::Waited;
}

// ---- The first game's tutorial: its fingers, and merges while a card asks for them ----

Player::Done Player::FollowTutorial(const json& s) {
    const json& fingers = s["fingers"];
    if (!fingers.empty()) {
        const json& finger = fingers[0];
        if (finger.contains("op")) {
            const std::string op = finger["op"].get<std::string>();
            const std::optional<int> arg = finger.contains("arg") ? std::optional<int>(finger["arg"].get<int>()) : std::nullopt;
            if (CanPress(s, op, arg) && hand_.Press(op, arg)) return Done::Acted;
            // Its button takes no click yet (a window just opened): a moment later it will.
            hand_.Advance(0.1);
            return Done::Waited;
        }
        if (hand_.TapPoint(finger["x"].get<double>(), finger["y"].get<double>())) return Done::Acted;
    }
    if (s.value("isTutorial", false)) return MergeOnePair(s);
    return Done::Nothing;
}

// ---- The strategy's own play, on its turns ----

Player::Done Player::PlayTurn(const json& s) {
    if (strategy_.catchesThieves) {
        if (Done d = TapOn(s, "thief"); d != Done::Nothing) return d;
    }
    if (strategy_.opensGifts) {
        if (Done d = TapOn(s, "gift"); d != Done::Nothing) return d;
    }
    if (strategy_.watchesAds) {
        if (Done d = TapOn(s, "pickup"); d != Done::Nothing) return d;
        if (Done d = TapPiggy(s); d != Done::Nothing) return d;
        if (Done d = UseBooster(s); d != Done::Nothing) return d;
    }
    if (Done d = Buy(s); d != Done::Nothing) return d;
    if (strategy_.merges) return MergeOnePair(s);
    return Done::Nothing;
}

// A tap on the first thing of that kind on the board. A few taps a look at most: a thing
// that takes none (a thief already hopping away) is tried again at the next look.
Player::Done Player::TapOn(const json& s, const char* kind) {
    constexpr int kMostTapsPerKind = 3;
    if (taps_[kind] >= kMostTapsPerKind) return Done::Nothing;
    const json& board = s["board"];
    for (size_t i = 0; i < board.size(); ++i) {
        if (board[i].value("kind", "") != kind) continue;
        ++taps_[kind];
        // The offers pay through an advertisement as soon as they are tapped.
        if (std::string_view(kind) == "pickup") ExpectWatchedAds();
        if (hand_.Tap(static_cast<int>(i))) return Done::Acted;
    }
    return Done::Nothing;
}

// The piggy bank flies by: one tap, and its advertisement follows a second later.
Player::Done Player::TapPiggy(const json& s) {
    const json& piggy = s["events"].value("piggy", json());
    if (piggyTapped_ || !piggy.is_object()) return Done::Nothing;
    ExpectWatchedAds();
    if (!hand_.TapPoint(piggy["x"].get<double>(), piggy["y"].get<double>())) return Done::Nothing;
    piggyTapped_ = true;
    return Done::Acted;
}

Player::Done Player::UseBooster(const json& s) {
    for (const BoosterButton& b : kBoosters) {
        const json& booster = s["boosters"][b.name];
        if (booster.value("effect", true) || booster.value("cooldown", true) || taps_[b.op] > 0) continue;
        if (!Shows(s, "bonusTimeWindow")) return hand_.Press(kOpenBoosters) ? Done::Acted : Done::Nothing;
        ++taps_[b.op];
        ExpectWatchedAds();
        if (hand_.Press(b.op)) return Done::Acted;
    }
    return Done::Nothing;
}

std::optional<int> Player::UpgradeToBuy(const json& s) const {
    const json& upgrades = s["upgrades"];
    const double money = Log10Of(s["money"]);
    std::optional<int> best;
    double bestScore = 0;
    for (size_t i = 0; i < upgrades["levels"].size() && i < std::size(kBuyOps); ++i) {
        const int index = static_cast<int>(i);
        if (failedBuys_.count(index) != 0) continue;
        if (upgrades["levels"][i].get<int>() >= upgrades["max"][i].get<int>()) continue;
        const double price = Log10Of(upgrades["prices"][i]);
        // Cheapest: the lowest price the money reaches. By value: the most worth for the
        // price, affordable or not (then it is saved for).
        double score = 0;
        if (strategy_.buying == Buying::Cheapest) {
            if (std::isnan(money) || (!std::isnan(price) && price > money)) continue;
            score = std::isnan(price) ? 1e9 : -price;
        } else {
            score = std::log10(kUpgradeWorth[i]) - (std::isnan(price) ? -1e9 : price);
        }
        if (!best || score > bestScore) {
            best = index;
            bestScore = score;
        }
    }
    if (best && strategy_.buying == Buying::ByValue) {
        const double price = Log10Of(upgrades["prices"][static_cast<size_t>(*best)]);
        if (!std::isnan(price) && (std::isnan(money) || price > money)) return std::nullopt;
    }
    return best;
}

Player::Done Player::Buy(const json& s) {
    if (strategy_.buying == Buying::Never) return Done::Nothing;
    const std::optional<int> upgrade = UpgradeToBuy(s);
    if (!upgrade) return Done::Nothing;
    if (!Shows(s, "bonusWindow")) return hand_.Press(kOpenShop) ? Done::Acted : Done::Nothing;
    const int before = Level(s, *upgrade);
    hand_.Press(kBuyOps[*upgrade], *upgrade);
    if (Level(hand_.Look(), *upgrade) == before) failedBuys_.insert(*upgrade);
    return Done::Acted;
}

// The lowest rank that stands twice: a chain of merges starts at the bottom.
Player::Done Player::MergeOnePair(const json& s) {
    const json& board = s["board"];
    // The top rank merges no further.
    const int top = static_cast<int>(s["collection"].size()) - 1;
    std::map<int, std::vector<int>> byRank;
    for (size_t i = 0; i < board.size(); ++i) {
        const json& p = board[i];
        const int rank = p.value("typeElement", -1);
        if (p.value("kind", "") == "element" && rank >= 0 && rank < top) byRank[rank].push_back(static_cast<int>(i));
    }
    for (const auto& [rank, positions] : byRank) {
        for (size_t a = 0; a < positions.size(); ++a) {
            for (size_t b = a + 1; b < positions.size(); ++b) {
                const std::pair<int, int> pair{positions[a], positions[b]};
                if (failedPairs_.count(pair) != 0) continue;
                hand_.Drag(pair.first, pair.second);
                const json after = hand_.Look()["board"];
                if (after[static_cast<size_t>(pair.first)].value("typeElement", -1) == rank &&
                    after[static_cast<size_t>(pair.second)].value("typeElement", -1) == rank) {
                    failedPairs_.insert(pair);
                }
                return Done::Acted;
            }
        }
    }
    return Done::Nothing;
}

bool Player::CloseMenus(const json& s) {
    for (const MenuWindow& m : kMenus) {
        if (Shows(s, m.shown) && hand_.Press(m.close)) return true;
    }
    return false;
}

void Player::ExpectWatchedAds() {
    if (!strategy_.watchesAds) return;
    hand_.Send({{"cmd", "ads"}, {"ready", true}, {"next", {"finished", "finished", "finished"}}});
}

}  // namespace mi::simulate
