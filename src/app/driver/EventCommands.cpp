// The board events for the driver: "debug" with "event" starts one at once, and the state's
// "events" (the four countdowns, the pickup life, the happy time, the gift drop, the piggy
// in flight and where it is) and "isNotFirstBossFight".

#include <optional>
#include <string>

#include "app/driver/Command.h"
#include "board/Board.h"
#include "board/Generation.h"
#include "events/EventSchedule.h"
#include "events/PiggyUI.h"
#include "events/SpecialElement.h"
#include "platform/engine/GameObject.h"

namespace mi::driver {

// "gift" and "pickup" place one on a random free position and "thief" sends a thief, as
// their countdowns would; "happy" and "magnet" start those at once, as a claimed pickup
// does; "piggy" sends the piggy on its flight.
void DebugEvent(Board& game, const std::string& event) {
    if (!game.HasStarted()) throw CommandError("the game has not started yet; step a frame first");
    EventSchedule* schedule = EventSchedule::Instance();
    if (schedule == nullptr) throw CommandError("event: the scene has no event schedule");
    EventSchedule& events = *schedule;
    auto freePosition = [&game] {
        for (const ElementProperty& p : game.elementsPositions) {
            if (!p.isLock) return true;
        }
        return false;
    };
    if (event == "gift") {
        if (events.SpecialGenerate(static_cast<int32_t>(SpecialElementsRang::Surprise)) == nullptr)
            throw CommandError("event: no gift could be placed (no free position was found)");
    } else if (event == "pickup") {
        if (!freePosition()) throw CommandError("event: the board has no free position for a pickup");
        events.SpawnHappyTimeObject();
    } else if (event == "thief") {
        // As the countdown: never a second one while a thief is about or fighting; two at
        // once is a board the game never makes.
        if (game.flags.thief != 0) throw CommandError("event: a thief is about already");
        if (!freePosition()) throw CommandError("event: the board has no free position for a thief");
        events.SpawnBossOnBoard();
    } else if (event == "happy") {
        events.HappyAttack();
    } else if (event == "magnet") {
        events.MagnetAttack();
    } else if (event == "piggy") {
        PiggyUI* flight = events.piggyUI.Get();
        if (flight == nullptr) throw CommandError("event: the scene has no piggy flight");
        flight->gameObject()->SetActive(true);
    } else {
        throw CommandError("event: expected gift, pickup, happy, magnet, piggy or thief, got \"" + event + "\"");
    }
}

std::optional<json> SnapEvents(Session&) {
    const EventSchedule* e = EventSchedule::Instance();
    const Generation* gen = Generation::Instance();
    if (e == nullptr || gen == nullptr) return std::nullopt;
    const PiggyUI* flight = e->piggyUI.Get();
    const bool flying = flight != nullptr && flight->gameObject()->activeInHierarchy();
    // The world point a tap on the flying piggy goes to; null while none flies.
    json piggy = nullptr;
    if (const GameObject* body = flying ? flight->piggyObject.Get() : nullptr; body != nullptr && body->activeInHierarchy()) {
        const Vec3 at = body->transform()->position();
        piggy = {{"x", at.x}, {"y", at.y}};
    }
    return json{
        {"timerSurprise", e->timerSurprise},
        {"happyTimerDelay", e->happyTimerDelay},
        {"piggyTimerDelay", e->piggyTimerDelay},
        {"bossTimerDelay", e->bossTimerDelay},
        {"happyTimerLife", e->happyTimerLife},
        {"happyTimer", e->happyTimer},
        {"countGenerate", gen->countGenerate},
        {"randomRang", gen->randomRang},
        {"piggyFlying", flying},
        {"piggy", std::move(piggy)},
    };
}

std::optional<json> SnapIsNotFirstBossFight(Session&) {
    const EventSchedule* e = EventSchedule::Instance();
    if (e == nullptr) return std::nullopt;
    return json(e->isNotFirstBossFight);
}

}  // namespace mi::driver
