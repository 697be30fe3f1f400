#pragma once

// Comparisons the document values share. Qt's own operators on QRectF and QPointF are fuzzy;
// documents compare exactly, as IEEE numbers, with rectangles standardized.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace quillarbor::shot {

inline bool samePoint(QPointF a, QPointF b)
{
    return a.x() == b.x() && a.y() == b.y();
}

inline bool sameSize(QSizeF a, QSizeF b)
{
    return a.width() == b.width() && a.height() == b.height();
}

// Negative extents mirrored to positive. QRectF::normalized() does the same, but leaves
// NaN extents alone, which is what the comparisons want.
inline QRectF standardized(const QRectF& rect)
{
    return rect.normalized();
}

inline bool sameRect(const QRectF& a, const QRectF& b)
{
    QRectF x = standardized(a);
    QRectF y = standardized(b);
    return x.x() == y.x() && x.y() == y.y() && x.width() == y.width() && x.height() == y.height();
}

// Canonical Unicode equivalence: texts that differ only in composition are equal.
inline bool sameText(const QString& a, const QString& b)
{
    return a == b || a.normalized(QString::NormalizationForm_D) == b.normalized(QString::NormalizationForm_D);
}

template<typename T, typename Same>
bool sameOptional(const std::optional<T>& a, const std::optional<T>& b, Same same)
{
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || same(*a, *b);
}

template<typename T, typename Same> bool sameList(const std::vector<T>& a, const std::vector<T>& b, Same same)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

inline auto equal = [](const auto& a, const auto& b) { return a == b; };

} // namespace quillarbor::shot
