#include "ui/ProfileWindow.h"

#include <string>

#include "board/Board.h"
#include "data/localization/LanguageManager.h"
#include "numbers/LargeNumber.h"
#include "platform/engine/GameObject.h"
#include "progress/PlayerStats.h"

namespace mi {
namespace {

void Write(const Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* l = label.Get()) l->SetText(text);
}

}  // namespace

// Shown, the figures follow a language switch at once (the settings open over this window).
void ProfileWindow::Start() { LanguageManager::Subscribe(this, &ProfileWindow::Refresh); }

void ProfileWindow::Refresh() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (stats == nullptr) return;
    const PlayerStatistics& s = stats->statistics();
    Write(timePlayedText, PlayerStats::PlayTimeText(s.timePlayed));
    Write(mergesText, std::to_string(s.merges));
    Write(moneyEarnedText, LargeNumber::ToString(s.moneyEarned));
    Write(ticksPaidText, std::to_string(s.ticksPaid));
    Write(boostersUsedText, std::to_string(s.boostersUsed));
    // The best element's picture and name; before the first element, the first rank's.
    const int32_t rank = s.highestRank < 0 ? 0 : s.highestRank;
    Write(highestRankText, LanguageManager::GetString("ELEMENT" + std::to_string(rank)));
    const Board* game = Board::Instance();
    if (game != nullptr) Write(popularityText, game->wallet.PopularityMultiplierText());
    Image* icon = highestRankIcon.Get();
    if (game != nullptr && icon != nullptr && static_cast<size_t>(rank) < game->itemSprites.size()) {
        icon->SetSprite(Sprite(game->itemSprites[static_cast<size_t>(rank)].key));
    }
}

void ProfileWindow::OnDisable() {
    // Closed by its own button this is already so; closed because another window opened,
    // the bar would otherwise keep a close button for a window that is gone.
    if (GameObject* close = buttonCloseProfile.Get()) close->SetActive(false);
    if (GameObject* open = buttonProfile.Get()) open->SetActive(true);
}

}  // namespace mi
