/*
 * Adds the event schedule to the controller's object and fills its timers, delays and
 * probabilities from the game config. The event templates and the piggy's flight are not set here;
 * BuildBoardEvents fills those in on the same schedule.
 */
#include "app/scene/MainSceneParts.h"
#include "board/Board.h"
#include "events/EventSchedule.h"
#include "platform/engine/GameObject.h"

namespace mi {

EventSchedule* BuildEventSchedule(GameObject& controller, const GameControllerConfig& g, Board& board) {
    auto* events = controller.AddComponent<EventSchedule>();
    events->board = Ref<Board>(&board);
    events->timerSurprise = g.timerSurprise;
    events->maxTimerSurprise = g.maxTimerSurprise;
    // The configured maximum is stored twice, so this field and maxTimerSurprise start out equal.
    events->sceneMaxTimerSurprise = g.maxTimerSurprise;
    events->minTimerSurprise = g.minTimerSurprise;
    events->surpriceProbability = g.surpriceProbability;
    events->happyTimeDelay = g.happyTimeDelay;
    events->happyTimeProbability = g.happyTimeProbability;
    events->happyObjectTimeLife = g.happyObjectTimeLife;
    events->happyTimerDuration = g.happyTimerDuration;
    events->piggyDelay = g.piggyDelay;
    events->piggyProbability = g.piggyProbability;
    events->piggyMoneyCount = g.piggyMoneyCount;
    events->bossDelay = g.bossDelay;
    events->bossProbability = g.bossProbability;
    return events;
}

}  // namespace mi
