/*
 * Forwards the magnet offer's steps to the shared offer functions, with kMagnet supplying
 * EventSchedule::MagnetAttack and its message.
 */
#include "events/MagnetElement.h"

#include "events/EventSchedule.h"
#include "events/OfferPickup.h"
#include "platform/tween/Tweener.h"

namespace mi {
namespace {

const offer::Kind kMagnet{&EventSchedule::MagnetAttack, "[Геймплей] [Оффер] Использован усилитель: Magnet"};

}  // namespace

// Tweens targeting this object must not run on after it is disabled.
void MagnetElement::OnDisable() { Tweener::Kill(gameObject()); }

void MagnetElement::ShowRewarded() { offer::ShowRewarded(*this, kMagnet); }

void MagnetElement::HandleShowResult(ShowResult result) { offer::HandleShowResult(*this, result, kMagnet); }

void MagnetElement::Action() { offer::Claim(*this, kMagnet); }

}  // namespace mi
