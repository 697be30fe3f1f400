#include "app/text/TextRectangles.h"

#include "platform/TextRecognizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

namespace quillarbor {

namespace {

bool measurable(const QRectF& rect)
{
    return !std::isnan(rect.x()) && !std::isnan(rect.y()) && !std::isnan(rect.width())
        && !std::isnan(rect.height());
}

bool belongTogether(const QRectF& a, const QRectF& b)
{
    if (!measurable(a) || !measurable(b)) {
        return false;
    }
    const double small = std::min(a.height(), b.height());
    const double large = std::max(a.height(), b.height());
    if (!(large < 1.8 * small)) {
        return false;
    }
    const double minX = std::max(a.left(), b.left());
    const double maxX = std::min(a.right(), b.right());
    const bool overlapsHorizontally = maxX > minX;
    const bool aligned = overlapsHorizontally || std::abs(a.left() - b.left()) < 1.5 * small;
    const double verticalGap = std::max(a.top(), b.top()) - std::min(a.bottom(), b.bottom());
    const bool sameLine = std::abs(a.center().y() - b.center().y()) < 0.5 * small;
    const bool stacked = verticalGap < 0.9 * small && aligned;
    if (sameLine) {
        const double horizontalGap = minX - maxX;
        return stacked || horizontalGap < 2 * small;
    }
    return stacked;
}

// Path halving: each step points the index at its grandparent.
std::size_t rootOf(std::vector<std::size_t>& parent, std::size_t index)
{
    while (parent[index] != index) {
        parent[index] = parent[parent[index]];
        index = parent[index];
    }
    return index;
}

QRectF normalizedLineBox(const platform::TextLineBox& box, double width, double height)
{
    return QRectF(box.x / width, 1.0 - (box.y + box.height) / height, box.width / width, box.height / height);
}

} // namespace

std::vector<QRectF> detectTextRectangles(const QImage& image, platform::TextRecognizer& recognizer)
{
    if (image.isNull()) {
        return {};
    }
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
    const platform::TextRecognitionImage input { pixels.width(), pixels.height(),
        static_cast<int>(pixels.bytesPerLine()), pixels.constBits() };
    auto boxes = recognizer.detectLineBoxes(input);
    if (!boxes) {
        return {};
    }
    std::vector<QRectF> found;
    for (const platform::TextLineBox& box : *boxes) {
        if (box.width > 0 && box.height > 0) {
            found.push_back(normalizedLineBox(box, pixels.width(), pixels.height()));
        }
    }
    return found;
}

std::vector<QRectF> groupTextRectangles(const std::vector<QRectF>& boxes)
{
    const std::size_t count = boxes.size();
    std::vector<std::size_t> parent(count);
    for (std::size_t i = 0; i < count; ++i) {
        parent[i] = i;
    }
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            if (belongTogether(boxes[i], boxes[j])) {
                const std::size_t rootJ = rootOf(parent, j);
                const std::size_t rootI = rootOf(parent, i);
                parent[rootJ] = rootI;
            }
        }
    }
    std::map<std::size_t, QRectF> blocks;
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t root = rootOf(parent, k);
        auto [found, inserted] = blocks.try_emplace(root, boxes[k]);
        if (inserted) {
            order.push_back(root);
        } else {
            found->second = found->second.united(boxes[k]);
        }
    }
    std::vector<QRectF> result;
    result.reserve(order.size());
    for (std::size_t root : order) {
        result.push_back(blocks[root]);
    }
    return result;
}

} // namespace quillarbor
