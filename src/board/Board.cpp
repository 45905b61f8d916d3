#include "board/Board.h"

#include "board/SpawnRanks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "save/SaveSchedule.h"

namespace mi {

void Board::OnDestroy() {
    SaveSchedule::ClearWriter(SavePart::Game, this);
    SaveSchedule::ClearWriter(SavePart::Board, this);
}

void Board::MarkStarted() {
    hasStarted_ = true;
    // Only now: written before the load, the scene's defaults would replace the save.
    SaveSchedule::SetWriter(SavePart::Game, this, [this] { SaveOwnKeys(); });
    SaveSchedule::SetWriter(SavePart::Board, this, [this] { SavePositions(); });
}

int32_t Board::CurrentElementsRang() const {
    const SpawnRanks* ranks = spawnRanks.Get();
    return ranks != nullptr ? ranks->SpawnRank() : 0;
}

void Board::SetCurrentElementsRang(int32_t rank) {
    SpawnRanks* ranks = spawnRanks.Get();
    if (ranks == nullptr) {
        Log::Error("Board: the spawn rank has no upgrade level to live in");
        return;
    }
    ranks->SetSpawnRank(rank);
}

bool Board::IsBoardCoveredByGameWindow() const {
    for (const std::function<bool()>& covers : boardCoveredBy) {
        if (covers && covers()) return true;
    }
    return false;
}

// The touch effect follows the first finger and stops once no finger is down.
void Board::EffectPosition() {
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
