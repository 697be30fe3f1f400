#pragma once

#include "app/entry/ClipboardEntry.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class QPainter;
class QWidget;

namespace quillarbor {

struct EntryImage;

// A card's text excerpt as it is drawn: whole lines only, no more than `maximumLines` and no
// more than fit in `height` at `lineHeight` apart; when text is left over, the last line
// ends in an ellipsis. Hard line breaks start new lines.
std::vector<QString> quickPanelExcerptLines(
    const QString& text, const QFont& font, qreal width, qreal height, qreal lineHeight, int maximumLines);

// What a card lists for a copy of several files: a row for each of the first `maximumRows`
// files, its name, a tab and its kind (the upper-case extension, else "File"), and how many
// files there are. Empty for fewer than two files.
struct QuickPanelFileList {
    std::vector<std::string> rows;
    std::size_t count = 0;
};
QuickPanelFileList quickPanelFileList(const ClipboardEntry& entry, std::size_t maximumRows);

// Draws the strip's cards in the strip's own font and palette: each card's static layer (its
// tint, header, body and footer, the part worth caching), the marks drawn over the layer in
// the strip every time (the hover wash, the age, the selection ring, the quick-choice badge),
// and the strip that shows no card.
class QuickPanelCardPainter {
public:
    static constexpr int excerptLineLimit = 6;
    static constexpr int excerptExtraLeading = 3;

    explicit QuickPanelCardPainter(const QWidget& strip) : strip_(strip) { }

    // Increased contrast: cards without their tint wash, with stronger lines. False when it
    // was so already.
    bool setHighContrast(bool on);
    bool highContrast() const { return highContrast_; }

    // Where a card of this size draws its text excerpt, in the card's coordinates.
    static QRectF excerptRect(const QSizeF& cardSize);

    // The card's static layer; `picture`: the entry's picture as decoded so far, none while
    // it is on its way (the card then shows its placeholder).
    QPixmap paintLayer(const ClipboardEntry& entry, const std::optional<EntryImage>& picture,
        const QSize& size, qreal ratio) const;

    // The strip with no card: its sign, title and description in the middle of `strip`.
    void paintEmpty(QPainter& painter, const QRect& strip, bool historyEmpty, const QString& title,
        const QString& description) const;

    // The fonts and colours of the marks over the cards, gathered once a paint.
    struct MarkStyle {
        bool dark = false;
        QColor secondary;
        QColor ageColor;
        QColor primaryColor;
        QColor accent;
        QFont ageFont;
        QFont badgeFont;
    };
    MarkStyle markStyle() const;
    // What one card shows over its layer now.
    struct CardMarks {
        int index = 0;
        QRect card;
        QString age;
        bool selected = false;
        bool primary = false;
        // The hover wash's strength; none over a selected card.
        double wash = 0;
        // The card's opacity, and the badges' own on top of it.
        double opacity = 1;
        double badges = 0;
    };
    void paintMarks(QPainter& painter, const MarkStyle& style, const CardMarks& marks) const;

private:
    void paintFileList(QPainter& painter, const ClipboardEntry& entry, const QRectF& body, const QColor& text,
        const QColor& secondary, qreal ratio) const;

    const QWidget& strip_;
    bool highContrast_ = false;
};

} // namespace quillarbor
