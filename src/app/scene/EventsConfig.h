#pragma once
// The look and timing of the board's event objects: the gift boxes, the offer pickups, the
// thief's stand-in, the piggy bank's flight, the happy-time banner and the magnet panel.
// When they come and what they pay are the game controller's values (GameControllerConfig).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace mi {

// One kind of gift box, by its index in the gift chances.
struct GiftKindConfig {
    // -1: the highest rank discovered; 0: the spawn rank; any other rank as it is.
    int32_t elementRank = 0;
    bool sparkles = false;  // a special gift glitters so the player tells it from the plain one
};

struct EventsConfig {
    // Every event object: the picture's size on a 2.2 tile, the circle a finger picks it by,
    // and its drawing order (over the elements, under the effects).
    float iconSize = 1.5f;
    float colliderRadius = 1.0f;
    int32_t sortingOrder = 12;

    std::vector<GiftKindConfig> giftKinds{{0, false}, {-1, true}};
    float giftLife = 10;  // specialTimer
    float giftTilt = 12;  // degrees of the wobble
    float giftWobbleStep = 0.25f;
    float giftStretch = 1.12f;

    int32_t happyCircles = 4;
    float happyRadius = 0.8f;
    float happyDrift = 2;
    float happyPulse = 1.15f;

    float piggyTime = 7;
    std::vector<std::vector<Vec2>> piggyPaths{{{-6.5f, 3.5f}, {-3, 5.5f}, {0, 3.8f}, {3, 5.5f}, {6.5f, 3.5f}}};
    float piggyTilt = 10;
    float piggyWobbleStep = 0.3f;
    float piggyStretch = 1.1f;
    float piggySize = 1.8f;

    float bannerAnimIn = 0.8f;
    float bannerPositionIn = -170;
    float bannerPositionOut = 400;

    float magnetDuration = 120;
    float magnetEndRightPos = 62;
    float magnetEndLeftPos = -62;
};

}  // namespace mi
