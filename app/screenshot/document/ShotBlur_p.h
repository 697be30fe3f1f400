#pragma once

#include <QImage>
#include <QRect>

#include <optional>
#include <vector>

namespace quillarbor::shot {

// The integer kernel libvips's integer-precision Gaussian uses (weights of 20 × e^(−x²/2σ²),
// rounded, down to a fifth of the peak), so blurs done here and there look the same.
std::vector<int> gaussianKernel(double sigma);

// A separable Gaussian on the kernel above, in integers, on this thread. For the small and
// middling regions of annotations and shadows, where handing the work to libvips's thread
// pool costs more than the blur. Alpha8 and 32-bit images; the same format comes back. With
// `extendEdges` the border pixels reach outward, else the outside is transparent black.
// Pixels inside `unneeded` are not worked out and come back zero: where a shadow lies under
// opaque content, nobody sees it.
std::optional<QImage> separableGaussianBlur(
    const QImage& image, double sigma, bool extendEdges, const QRect& unneeded = {});

} // namespace quillarbor::shot
