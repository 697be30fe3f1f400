#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace quillarbor {

// The last distance of an edge gesture toward the edge and how fast it was moving, from which
// its release decides between leaving and springing back.
struct ShotDismissMotion {
    double distance = 0.0;
    double velocity = 0.0; // points per second
    std::optional<double> lastTime;
    double lastMovement = -std::numeric_limits<double>::infinity();

    void record(double d, double t)
    {
        if (std::abs(d - distance) > 0.1) {
            velocity = lastTime ? (d - distance) / std::max(t - *lastTime, 1.0 / 240.0) : 0.0;
            lastMovement = t;
        }
        distance = d;
        lastTime = t;
    }
};

// The release rule of every edge gesture: far enough, or a flick that is still moving.
inline constexpr double shotCommitDistance = 64.0;
inline constexpr double shotFlickDistance = 36.0;
inline constexpr double shotFlickVelocity = 650.0;
inline constexpr double shotStaleVelocitySeconds = 0.12;

inline bool shotReleaseCommits(double distance, double velocity)
{
    return distance >= shotCommitDistance || (distance >= shotFlickDistance && velocity >= shotFlickVelocity);
}

} // namespace quillarbor
