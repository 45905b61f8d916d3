/*
 * Turns waypoints into a list of sample points with the running distance to each, then finds a
 * point by its share of the total distance. Build has to run before At can follow the path; until
 * then At gives the stored start. At moves in straight lines between samples, so a curve is only
 * as smooth as its resolution.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>

namespace mi {
namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the slopes. The slope at p1 is (p2 -
// p0) / 2, which the segment before shares, so the joints have no kink.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

TweenPath::TweenPath(std::vector<Vec3> waypoints, PathType type, int resolution)
    : waypoints_(std::move(waypoints)), type_(type), resolution_(std::max(1, resolution)) {
    // The start is not a waypoint, so three waypoints make three segments; at resolution 10 that
    // is 31 samples. This count must match what Build pushes.
    const size_t segments = waypoints_.size();
    const size_t count = 1 + segments * (type_ == PathType::Linear ? 1 : static_cast<size_t>(resolution_));
    samples_.reserve(count);
    lengths_.reserve(count);
}

Vec3 TweenPath::Control(int i) const {
    const int last = static_cast<int>(waypoints_.size());
    // The first curved segment asks for -1 and gets the start; the last asks for one past the end
    // and gets the last waypoint.
    i = std::clamp(i, 0, last);
    return i == 0 ? start_ : waypoints_[static_cast<size_t>(i - 1)];
}

void TweenPath::Build(Vec3 start) {
    start_ = start;
    samples_.clear();
    lengths_.clear();
    samples_.push_back(start);
    lengths_.push_back(0.0f);
    const int segments = static_cast<int>(waypoints_.size());
    for (int s = 0; s < segments; ++s) {
        const int pieces = type_ == PathType::Linear ? 1 : resolution_;
        for (int j = 1; j <= pieces; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(pieces);
            Vec3 p = type_ == PathType::Linear
                         ? Control(s + 1)
                         : CatmullRom(Control(s - 1), Control(s), Control(s + 1), Control(s + 2), t);
            // Must come before the sample is pushed, while samples_.back() is still the previous
            // point.
            lengths_.push_back(lengths_.back() + Vec3::Distance(samples_.back(), p));
            samples_.push_back(p);
        }
    }
}

Vec3 TweenPath::At(float u) const {
    if (samples_.empty()) return start_;
    const float total = lengths_.back();
    // NaN also lands here. So does a path without waypoints, whose single sample would give the
    // search below no piece to work on.
    if (!(u > 0.0f) || total <= 0.0f) return u >= 1.0f ? samples_.back() : samples_.front();
    if (u >= 1.0f) return samples_.back();
    const float s = u * total;
    // First sample at or beyond s; the point lies on the piece that ends there.
    const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), s);
    // With lengths 0, 1, 4 and u = 0.5, s is 2, i is 2 and f is 1/3. The minimum of 1 keeps i - 1
    // valid should s round down to 0.
    const size_t i = std::max<size_t>(1, static_cast<size_t>(it - lengths_.begin()));
    const float piece = lengths_[i] - lengths_[i - 1];
    const float f = piece > 0.0f ? (s - lengths_[i - 1]) / piece : 1.0f;
    return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * f;
}

}  // namespace mi
