#pragma once
// Inside the tween system: one node per tween or sequence. Game code never sees these;
// it holds Tween and Sequence handles (Tween.h), which name a node by index and generation.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Keyframes.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/TweenTypes.h"

namespace mi::tween {

inline constexpr uint32_t kNoNode = UINT32_MAX;

// What a node animates. Built-in properties write straight into the component, so a
// running tween costs no call through a std::function.
enum class Property : uint8_t {
    Custom,            // through the node's getter and setter
    Position,          // Transform, world
    LocalPosition,     // Transform
    LocalScale,        // Transform
    EulerAngles,       // Transform, world
    LocalEulerAngles,  // Transform
    SpriteAlpha,       // SpriteRenderer colour alpha
    TextLabelAlpha,    // TextLabel colour alpha
    TextMeshAlpha,     // TextMesh colour alpha
    ImageAlpha,        // Image colour alpha
    CanvasGroupAlpha,  // CanvasGroup alpha
    ImageFill,         // Image fillAmount
    AnchoredPosition,  // RectTransform anchoredPosition, as x and y
};

enum class NodeKind : uint8_t {
    Value,      // from the value at its start to a fixed end
    Keyframes,  // shake or punch: offsets from the value at its start
    Path,       // world position along waypoints
    Sequence,
};

inline constexpr uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxesAll = 7;

// Where a sequence member stands within the current pass over the sequence.
enum class ChildState : uint8_t { NotStarted, Running, Done, Rewound };

struct SeqItem {
    float start = 0;
    uint32_t child = kNoNode;        // kNoNode: a callback
    std::function<void()> callback;  // for callbacks
    ChildState state = ChildState::NotStarted;
    bool fired = false;
};

struct Node {
    uint32_t generation = 1;
    bool used = false;
    bool killed = false;
    bool locked = false;     // has begun playing: timing and members are fixed
    bool captured = false;   // start value read
    bool completed = false;  // OnComplete has fired (or is firing)
    NodeKind kind = NodeKind::Value;
    Property property = Property::Custom;
    uint8_t axes = kAxesAll;
    bool shortestRotation = false;
    bool snapping = false;

    // The animated object (a Transform or a component of it), reached only through its id.
    ObjectId object;
    void* target = nullptr;
    // Kill and IsTweening key, and a second object whose end ends the tween (SetTarget).
    ObjectId key;
    bool explicitKey = false;

    float duration = 0;  // one loop; for a sequence, worked out when it starts
    float delay = 0;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    UpdateType update = UpdateType::Normal;
    bool ignoreTimeScale = false;
    uint32_t parent = kNoNode;

    // Top level: seconds played, delay included. A double, so an endless loop still moves
    // in even steps after days of play.
    double elapsed = 0;

    Vec3 from{}, to{};          // Value: start and end; Keyframes: start in from
    std::vector<Vec3> keys;     // Keyframes
    TweenPath path;             // Path
    std::function<Vec3()> get;  // Custom
    std::function<void(Vec3)> set;

    // Sequence: members sorted by start (ties keep the order they were added in).
    std::vector<SeqItem> items;
    float minLength = 0;     // end of the last interval
    float lastAddStart = 0;  // where Join puts its tween
    int seqLoop = -1;        // loop the members stand in; -1 before the first pass
    float seqPos = 0;        // position within that loop

    std::function<void()> onComplete;

    void Reset() {
        const uint32_t gen = generation;
        *this = Node{};
        generation = gen;
    }
};

// Frame times add up in float; a tween that is this close to its end has reached it, so a
// half-second tween stepped at 1/60 s ends on frame 30, not 31.
inline constexpr float kEpsilon = 1e-5f;

// Seconds from start to end, delay included; endless loops never end.
inline float TotalOf(const Node& n) {
    return n.loops < 0 ? std::numeric_limits<float>::infinity()
                       : n.delay + n.duration * static_cast<float>(n.loops);
}

// Reads and writes a built-in or custom property; false when its object is gone.
bool ReadProperty(const Node& n, Vec3& out);
bool WriteProperty(const Node& n, Vec3 value);

}  // namespace mi::tween
