#pragma once
// A flight path through waypoints, walked at constant speed: progress is a share of the
// path's length, not of its waypoint count, so a short hop and a long leg take time in
// proportion to their length.

#include <vector>

#include "platform/engine/Math.h"

namespace mi {

enum class PathType {
    Linear,      // straight segments between the points
    CatmullRom,  // a smooth curve through every point
};

class TweenPath {
public:
    TweenPath() = default;
    // resolution is the number of straight pieces each curved segment is measured with.
    TweenPath(std::vector<Vec3> waypoints, PathType type, int resolution);

    // Lays the path out from start through the waypoints. Storage was sized when the path
    // was made, so this allocates nothing while the game runs.
    void Build(Vec3 start);
    // Point at progress u (clamped to [0, 1]) of the path's length.
    Vec3 At(float u) const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    bool empty() const { return waypoints_.empty(); }

private:
    Vec3 Control(int i) const;  // start, then the waypoints; the ends repeat outward

    std::vector<Vec3> waypoints_;
    std::vector<Vec3> samples_;
    std::vector<float> lengths_;  // distance along the path up to each sample
    PathType type_ = PathType::Linear;
    int resolution_ = 10;
    Vec3 start_{};
};

}  // namespace mi
