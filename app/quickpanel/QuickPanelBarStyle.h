#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QRect;
class QWidget;

namespace quillarbor {

// How the Quick Panel's bottom bar looks: its measures, and the colours of its text and
// capsules for the application's appearance and the desktop's wish for increased contrast.
// One panel per process sets that wish; every part of the bar reads it from here.
class QuickPanelBarStyle {
public:
    static constexpr int height = 36;
    static constexpr int bottomPadding = 12;
    static constexpr int sidePadding = 16;
    static constexpr int spacing = 12;

    // The looks now: the application's appearance and the contrast last set.
    static QuickPanelBarStyle current();
    static void setIncreasedContrast(bool on);
    // The fade of the panel's content that a part of the bar belongs to.
    static double contentOpacity(const QWidget& part);

    QuickPanelBarStyle(bool dark, bool increasedContrast) : dark_(dark), increasedContrast_(increasedContrast)
    { }

    // What the looks depend on besides size and ratio, for the layers' keys.
    QString key() const;
    QColor secondaryText() const;
    QColor capsuleFill() const;
    QColor capsuleStroke() const;
    // The hairline that traces the drawer's outline: the separator colour at 0.65.
    QColor rim() const;
    // The capsule behind the chips and behind search and count, from its layer.
    void paintCapsuleLayer(QPainter& painter, const QRect& rect) const;

private:
    bool dark_;
    bool increasedContrast_;
};

} // namespace quillarbor
