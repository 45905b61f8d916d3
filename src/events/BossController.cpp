#include "events/BossController.h"

#include <string>

#include "board/Board.h"
#include "events/BossFight.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "services/Sound.h"

namespace mi {

BossFight* BossController::Fight() {
    if (!gameController) gameController = Ref<BossFight>(BossFight::Instance());
    return gameController.Get();
}

void BossController::Start() { Fight(); }

void BossController::OnEnable() {
    health = maxHealth;
    UpdateHealthBar();
}

void BossController::OnTriggerEnter2D(Collider2D* other) {
    if (other == nullptr || other->gameObject()->tag != kBladeTag) return;
    ChangeHealth(bossDamagePerSwipe);
    if (Animation* hit = animation.Get()) hit->Play();
}

void BossController::ChangeHealth(int32_t amount) {
    // Every cut sounds, also on a boss already beaten; only the health stays where it is.
    BossFight* fight = Fight();
    Sound::Play(SoundCue::BossHit);
    // However the fight ended, it is over: the boss stays in its window behind the lose
    // window, and cuts there went on counting, opened the win window over the loss and paid
    // the win on top of the penalty.
    if (health < 1 || fight == nullptr || !fight->IsRunning()) return;
    health += amount;

    const Vec3 at = transform()->position();
    const int dx = Random::Range(-20, 20);
    const int dy = Random::Range(-20, 20);
    ActivateEffect({at.x + static_cast<float>(dx) * strikeScatterStep,
                    at.y + static_cast<float>(dy) * strikeScatterStep, at.z});

    Log::Debug("HEALTH " + std::to_string(health));
    UpdateHealthBar();
}

void BossController::UpdateHealthBar() {
    if (Image* bar = healthBar.Get()) {
        bar->SetFillAmount(maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.0f);
    }
    // The reward hangs on the redraw, so any call made while health is 0 or less pays.
    if (health <= 0) GetReward();
}

void BossController::ActivateEffect(Vec3 position) {
    if (!strikeEffect) return;
    Instantiate(strikeEffect, position);
}

void BossController::GetReward() {
    BossFight* fight = Fight();
    const Board* board = fight != nullptr ? fight->board.Get() : nullptr;
    if (board == nullptr) {
        Log::Error("BossController: no board to pay the win");
        return;
    }
    fight->OpenWindowBossReward(board->wallet.moneyScores * bossRewardPersent);
}

}  // namespace mi
