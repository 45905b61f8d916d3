#include "app/scene/GameController.h"

#include "board/Board.h"
#include "board/Generation.h"
#include "events/BossFight.h"
#include "events/EventSchedule.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Log.h"
#include "progress/TutorialController.h"
#include "ui/SoundManager.h"
#include "upgrades/BonusController.h"

namespace mi {

void CompositeDisposable::Dispose() {
    auto items = std::move(items_);
    items_.clear();
    for (auto& dispose : items) dispose();
}

void GameController::OnEnable() { disposables = std::make_unique<CompositeDisposable>(); }

void GameController::OnDisable() {
    if (disposables) disposables->Dispose();
    disposables.reset();
}

// Later steps read what earlier ones loaded: the upgrade levels first, since the generation
// period and the spawn rank come from them, then the board's own save and its positions.
void GameController::Start() {
    Board* b = board.Get();
    if (b == nullptr) {
        Log::Error("GameController: the scene has no Board; nothing starts");
        return;
    }
    BonusController* bonus = BonusController::Instance();
    if (bonus != nullptr) {
        bonus->Load();
        bonus->Init();
    } else {
        Log::Error("GameController: the scene has no BonusController; upgrades stay at level 0");
    }

    if (BossFight* fight = bossFight.Get()) fight->bossFightTimer = fight->maxBossFightTime;

    const int32_t spawnTimeLevel = bonus != nullptr ? bonus->Level(BonusController::kSpawnTimeUpgrade) : 0;
    Generation* gen = generation.Get();
    if (gen != nullptr) gen->especialTimer = gen->especialTimerMax = gen->GenerationPeriod(spawnTimeLevel);
    b->maxGlobalTimer = 5;

    b->maxElementsRang = static_cast<int32_t>(b->itemSprites.size());

    b->testSaveElementsList.clear();
    b->timerTick = b->maxTimerTick;

    Load();

    // The event countdowns start full.
    if (EventSchedule* e = events.Get()) e->FillCountdowns();

    StartCoroutine(ShowBannerWhenReady());

    soundManager = Ref<SoundManager>(FindObjectOfType<SoundManager>());

    // A first game: the tutorial begins on the scene's empty board.
    TutorialController* steps = tutorial.Get();
    if (b->flags.isTutorial && steps != nullptr) steps->ActivateTutorialStep();

    if (gen != nullptr) gen->randomRang = 0;
    if (steps != nullptr) steps->busyTimer = steps->maxBusyTimer;
    // After the rank of the drop is reset above: a drop left half-way has its own.
    if (gen != nullptr && !b->flags.isTutorial) gen->ResumeGiftDrop();

    b->DeactivatePositions();
    b->MarkStarted();
}

// The tutorial's timers join this order with the tutorial: its free-play timer in place of
// the event countdowns, its busy timer after the gift drop.
void GameController::Update() {
    Board* b = board.Get();
    if (b == nullptr) return;
    b->wallet.MoneyTick();
    if (BossFight* fight = bossFight.Get()) fight->BossFightClock();
    // No random event while the first game's tutorial runs or a thief is about; the
    // tutorial's free play counts then instead.
    TutorialController* steps = tutorial.Get();
    if (b->flags.isTutorial || b->flags.thief != 0) {
        if (steps != nullptr) steps->FreeTutorialGameTimer();
    } else {
        if (EventSchedule* e = events.Get()) e->EventCountdowns();
    }
    if (Generation* gen = generation.Get()) {
        gen->GenerationCountdown();
        gen->GiftDropDelivery();
    }
    if (steps != nullptr) steps->TutorialBusyTimer();
    if (EventSchedule* e = events.Get()) {
        e->OfferPickupLife();
        e->HappyTimeClock();
    }
    b->EffectPosition();
}

Routine GameController::ShowBannerWhenReady() {
    while (!AdService::IsReady(bannerPlacement)) co_await WaitSeconds{0.5f};
    AdService::ShowBanner(bannerPlacement);
    AdService::SetBannerPosition(BannerPosition::TopCenter);
}

bool GameController::HasStarted() const {
    const Board* b = board.Get();
    return b != nullptr && b->HasStarted();
}

void GameController::SpawnElementTimeReduction() {
    if (Generation* gen = generation.Get()) gen->SpawnElementTimeReduction();
}

void GameController::ActivateTutorialStep() {
    if (TutorialController* steps = tutorial.Get()) steps->ActivateTutorialStep();
}

void GameController::SkipTutorial() {
    if (TutorialController* steps = tutorial.Get()) steps->SkipTutorial();
}

void GameController::OpenBossWindow() {
    if (BossFight* fight = bossFight.Get()) fight->OpenBossWindow();
}

void GameController::CloseBossWindow() {
    if (BossFight* fight = bossFight.Get()) fight->CloseBossWindow();
}

void GameController::CloseLoseBossWindow() {
    if (BossFight* fight = bossFight.Get()) fight->CloseLoseBossWindow();
}

void GameController::SaveData() {
    if (Board* b = board.Get()) b->SaveData();
}

void GameController::Load() {
    if (Board* b = board.Get()) b->Load();
}

void GameController::AddMoney(EndlessFloat count, int32_t mult) {
    if (Board* b = board.Get()) b->wallet.AddMoney(count, mult);
}

}  // namespace mi
