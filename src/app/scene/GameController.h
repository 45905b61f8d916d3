#pragma once
// The main scene's controller as the window files, the driver and the game's design know
// it: its Start is the scene's start-up order and its Update the main loop's order, run
// over the parts that own the state and the rules (the board with its wallet, generation,
// the event schedule, the boss fight). The operations the window files bind by the name
// "GameController.X" pass straight on to their owner.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "numbers/EndlessFloat.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Singleton.h"

namespace mi {

class Board;
class BossFight;
class BossWindows;
class Generation;
class EventSchedule;
class MoneyLabels;
class NotificationTest;
class ServerTime;
class TimeGetter;
class SoundManager;
class TutorialController;

// Subscriptions tied to the controller's enabled life. Nothing subscribes yet; the
// container exists so whatever does is released when the controller is switched off.
class CompositeDisposable {
public:
    void Add(std::function<void()> dispose) { items_.push_back(std::move(dispose)); }
    void Dispose();

private:
    std::vector<std::function<void()>> items_;
};

class GameController : public SceneSingleton<GameController> {
public:
    // The parts the scene's order runs over, set by the scene builder.
    Ref<Board> board;
    Ref<Generation> generation;
    Ref<EventSchedule> events;
    Ref<TutorialController> tutorial;
    Ref<BossFight> bossFight;
    // The fight's windows, which the interface's wiring fills.
    Ref<BossWindows> bossWindows;
    // Every label of the money, which the interface's wiring fills.
    Ref<MoneyLabels> moneyLabels;

    std::string bannerPlacement = "banner";
    std::unique_ptr<CompositeDisposable> disposables;
    // Found at start or set by the builders; nothing of the rules reads them.
    Ref<ServerTime> serverTime;
    Ref<TimeGetter> timeGetter;
    Ref<NotificationTest> notificationTest;
    Ref<SoundManager> soundManager;

    // The start-up order: the upgrade levels, then the save, then the board is the player's.
    void Start() override;
    // The main loop's order. Every timer counts scaled frame time, so a time scale of 0
    // holds them all.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // The banner shows once the ad network has one; a network that never does keeps us asking.
    Routine ShowBannerWhenReady();
    // Start has run: the save is loaded and the board is the player's.
    bool HasStarted() const;

    // ---- What the window files and the driver call by this class's name ----
    void SpawnElementTimeReduction();
    void ActivateTutorialStep();
    void SkipTutorial();
    void OpenBossWindow();
    void CloseBossWindow();
    void CloseLoseBossWindow();

    // ---- The design's operations of this controller, passed on ----
    void SaveData();
    void Load();
    void AddMoney(EndlessFloat count, int32_t mult);
};

}  // namespace mi
