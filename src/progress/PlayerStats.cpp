#include "progress/PlayerStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/Board.h"
#include "data/localization/LanguageManager.h"
#include "data/localization/TextId.h"
#include "platform/engine/Time.h"
#include "platform/store/SaveStore.h"
#include "save/SaveKeys.h"
#include "save/SaveSchedule.h"

namespace mi {

void PlayerStats::Awake() {
    stats_.timePlayed = std::max(0.0, SaveStore::Load(keys::kStatTimePlayed, 0.0));
    stats_.merges = std::max<int64_t>(0, SaveStore::Load(keys::kStatMerges, int64_t{0}));
    stats_.highestRank = std::max(-1, SaveStore::Load(keys::kStatHighestRank, int32_t{-1}));
    stats_.moneyEarned = SaveStore::Load(keys::kStatMoneyEarned, EndlessFloat());
    if (stats_.moneyEarned.value < 0) stats_.moneyEarned = EndlessFloat();
    stats_.ticksPaid = std::max<int64_t>(0, SaveStore::Load(keys::kStatTicksPaid, int64_t{0}));
    stats_.boostersUsed = std::max<int64_t>(0, SaveStore::Load(keys::kStatBoostersUsed, int64_t{0}));
    SaveSchedule::SetWriter(SavePart::Profile, this, [this] { Save(); });
}

// Unscaled: a window that freezes the game is still time spent playing.
void PlayerStats::Update() {
    stats_.timePlayed += Time::unscaledDeltaTime;
    unsavedTime_ += Time::unscaledDeltaTime;
    if (unsavedTime_ >= kTimeSaveSeconds) MarkDirty();
}

// The figures go with the rest of the save: the game's save point writes every part on
// focus loss and before the scene is torn down. Written from the teardown itself, they
// went out after the controller was gone, past its tutorial check, and added up over
// every tutorial left half-way.
void PlayerStats::OnDestroy() { SaveSchedule::ClearWriter(SavePart::Profile, this); }

void PlayerStats::MarkDirty() {
    unsavedTime_ = 0;
    SaveSchedule::MarkDirty(SavePart::Profile);
}

// Like every other progress, nothing is kept while the first game's tutorial runs: its
// board starts over at the next launch, and so do its figures; its end writes them with
// the rest. Without a board nobody can say the tutorial is over.
void PlayerStats::Save() {
    unsavedTime_ = 0;
    const Board* game = Board::Instance();
    if (game == nullptr || game->flags.isTutorial) return;
    SaveStore::Save(keys::kStatTimePlayed, stats_.timePlayed);
    SaveStore::Save(keys::kStatMerges, stats_.merges);
    SaveStore::Save(keys::kStatHighestRank, stats_.highestRank);
    SaveStore::Save(keys::kStatMoneyEarned, stats_.moneyEarned);
    SaveStore::Save(keys::kStatTicksPaid, stats_.ticksPaid);
    SaveStore::Save(keys::kStatBoostersUsed, stats_.boostersUsed);
}

void PlayerStats::CountMerge() {
    if (PlayerStats* s = Instance()) {
        ++s->stats_.merges;
        s->MarkDirty();
    }
}

void PlayerStats::CountElement(int32_t rank) {
    PlayerStats* s = Instance();
    if (s == nullptr || rank <= s->stats_.highestRank) return;
    s->stats_.highestRank = rank;
    s->MarkDirty();
}

void PlayerStats::CountMoneyEarned(const EndlessFloat& amount) {
    PlayerStats* s = Instance();
    if (s == nullptr || !(amount.value > 0)) return;
    s->stats_.moneyEarned = s->stats_.moneyEarned + amount;
    s->MarkDirty();
}

void PlayerStats::CountTickPaid() {
    if (PlayerStats* s = Instance()) {
        ++s->stats_.ticksPaid;
        s->MarkDirty();
    }
}

void PlayerStats::CountBoosterUsed() {
    if (PlayerStats* s = Instance()) {
        ++s->stats_.boostersUsed;
        s->MarkDirty();
    }
}

// Fractions are dropped and negative times count as 0. 7500 s gives 2 hours and 125 % 60 = 5
// minutes, passed as "05"; 252 s gives 4 minutes and "12". Only the smaller of two units is
// padded.
std::string PlayerStats::PlayTimeText(double seconds) {
    const auto total = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    const long long hours = total / 3600, minutes = total / 60 % 60, rest = total % 60;
    char twoDigits[8];
    if (hours > 0) {
        std::snprintf(twoDigits, sizeof twoDigits, "%02lld", minutes);
        return LanguageManager::Format(TextId("PLAY_TIME_HOURS"), hours, twoDigits);
    }
    if (minutes > 0) {
        std::snprintf(twoDigits, sizeof twoDigits, "%02lld", rest);
        return LanguageManager::Format(TextId("PLAY_TIME_MINUTES"), minutes, twoDigits);
    }
    return LanguageManager::Format(TextId("PLAY_TIME_SECONDS"), rest);
}

}  // namespace mi
