// The thief's attack on the board: its window, the fight's music and its report.

#include "board/Board.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/GameObject.h"
#include "services/Sound.h"

namespace mi {

void Board::BossAttack() {
    if (GameObject* window = bossAttackWindow.Get()) window->SetActive(true);
    Sound::PlayMusic(Music::Boss);
    Analytics::ReportEvent("[Геймплей] [Вор] Напал вор: активация");
}

}  // namespace mi
