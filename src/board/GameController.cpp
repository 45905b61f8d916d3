#include "board/GameController.h"

#include <cmath>

#include "board/ElementController.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "progress/CollectionController.h"
#include "progress/EffectsController.h"
#include "save/SaveSchedule.h"
#include "ui/GameUI.h"
#include "ui/SoundManager.h"
#include "upgrades/BonusController.h"

namespace mi {

void CompositeDisposable::Dispose() {
    auto items = std::move(items_);
    items_.clear();
    for (auto& dispose : items) dispose();
}

int32_t GameController::CurrentElementsRang() const {
    const BonusController* bonus = BonusController::Instance();
    if (bonus == nullptr) return 0;
    return bonus->Level(BonusController::kSpawnRankUpgrade);
}

void GameController::SetCurrentElementsRang(int32_t rank) {
    BonusController* bonus = BonusController::Instance();
    if (bonus == nullptr ||
        bonus->bonusLevels.size() <= static_cast<size_t>(BonusController::kSpawnRankUpgrade)) {
        Log::Error("GameController: the spawn rank has no upgrade level to live in");
        return;
    }
    bonus->bonusLevels[BonusController::kSpawnRankUpgrade] = rank;
}

void GameController::OnEnable() { disposables = std::make_unique<CompositeDisposable>(); }

void GameController::OnDisable() {
    if (disposables) disposables->Dispose();
    disposables.reset();
}

void GameController::OnDestroy() {
    SaveSchedule::ClearWriter(SavePart::Game, this);
    SaveSchedule::ClearWriter(SavePart::Board, this);
}

// Later steps read what earlier ones loaded: the upgrade levels first, since the generation
// period and the spawn rank come from them, then the controller's own save and the board.
void GameController::Start() {
    BonusController* bonus = BonusController::Instance();
    if (bonus != nullptr) {
        bonus->Load();
        bonus->Init();
    } else {
        Log::Error("GameController: the scene has no BonusController; upgrades stay at level 0");
    }

    effectsController = Ref<EffectsController>(FindObjectOfType<EffectsController>());
    bossFightTimer = maxBossFightTime;

    const int32_t spawnTimeLevel = bonus != nullptr ? bonus->Level(BonusController::kSpawnTimeUpgrade) : 0;
    especialTimer = especialTimerMax = GenerationPeriod(spawnTimeLevel);
    maxGlobalTimer = 5;

    collectionController = Ref<CollectionController>(CollectionController::Instance());
    maxElementsRang = static_cast<int32_t>(itemSprites.size());
    gameUI = Ref<GameUI>(GameUI::Instance());

    testSaveElementsList.clear();
    timerTick = maxTimerTick;

    Load();

    timerSurprise = maxTimerSurprise;
    happyTimerDelay = happyTimeDelay;
    piggyTimerDelay = piggyDelay;
    bossTimerDelay = bossDelay;

    StartCoroutine(ShowBannerWhenReady());

    soundManager = Ref<SoundManager>(FindObjectOfType<SoundManager>());

    // A first game: the tutorial begins on the scene's empty board.
    if (isTutorial) ActivateTutorialStep();

    randomRang = 0;
    busyTimer = maxBusyTimer;
    // After the rank of the drop is reset above: a drop left half-way has its own.
    if (!isTutorial) ResumeGiftDrop();

    DeactivatePositions();
    hasStarted_ = true;
    // Only now: written before the load, the scene's defaults would replace the save.
    SaveSchedule::SetWriter(SavePart::Game, this, [this] { SaveOwnKeys(); });
    SaveSchedule::SetWriter(SavePart::Board, this, [this] { SavePositions(); });
}

// The main loop. Every timer counts scaled frame time, so a time scale of 0 holds them all.
// The tutorial's timers join this list with the tutorial: its free-play timer in place of
// the event countdowns, its busy timer after the gift drop.
void GameController::Update() {
    MoneyTick();
    BossFightClock();
    // No random event while the first game's tutorial runs or a thief is about; the
    // tutorial's free play counts then instead.
    if (isTutorial || thief != 0) {
        FreeTutorialGameTimer();
    } else {
        EventCountdowns();
    }
    GenerationCountdown();
    GiftDropDelivery();
    TutorialBusyTimer();
    OfferPickupLife();
    HappyTimeClock();
    EffectPosition();
}

bool GameController::IsBoardCoveredByGameWindow() const {
    for (const std::function<bool()>& covers : boardCoveredBy) {
        if (covers && covers()) return true;
    }
    return false;
}

void GameController::MoneyTick() {
    currentMoneyTimer -= Time::deltaTime;
    if (currentMoneyTimer <= 0) {
        currentMoneyTimer = moneyTimer;
        SetMoneyScores();
    }
}

// The banner shows once the ad network has one; a network that never does keeps us asking.
Routine GameController::ShowBannerWhenReady() {
    while (!AdService::IsReady(bannerPlacement)) co_await WaitSeconds{0.5f};
    AdService::ShowBanner(bannerPlacement);
    AdService::SetBannerPosition(BannerPosition::TopCenter);
}

// The touch effect follows the first finger and stops once no finger is down.
void GameController::EffectPosition() {
    ParticleEffect* fx = touchEffect.Get();
    if (fx == nullptr) return;
    if (Input::touchCount() > 0) {
        if (Camera* cam = Camera::main()) {
            const Vec2 screen = Input::GetTouch(0).position;
            // As far in front of the camera as the board is, so the effect lies on the board.
            const float depth = -cam->transform()->position().z;
            fx->transform()->SetPosition(cam->ScreenToWorldPoint({screen.x, screen.y, depth}));
        }
        fx->Play(true);
    } else if (fx->isEmitting()) {
        fx->Stop(true);
    }
}

}  // namespace mi
