#include "app/library/EntryRowDelegate.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/LibraryFilter.h"
#include "app/entry/QuickPanelCardPresentation.h"
#include "app/library/EntryImageCache.h"
#include "app/library/HistoryListModel.h"
#include "app/library/SourceApplicationIconCache.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizedContent.h"
#include "app/ui/SymbolIcons.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QTextLayout>

namespace quillarbor {

namespace {

constexpr int sideInset = 10;
constexpr int verticalPadding = 6;

QColor secondary(const QPalette& palette, bool selected)
{
    QColor color = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    color.setAlphaF(0.62f);
    return color;
}

// The text broken into at most `maxLines` lines of the width (at its own line breaks too),
// the last one elided.
QStringList layoutLines(const QString& text, const QFont& font, int width, int maxLines)
{
    QFontMetrics metrics(font);
    // Only the first lines can show; laying out a whole pasted document would cost for nothing.
    QString flat = text.left(600);
    if (maxLines == 1) {
        flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return { metrics.elidedText(flat, Qt::ElideRight, width) };
    }
    flat.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<std::pair<int, int>> spans;
    for (int count = 0; count < maxLines; ++count) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        spans.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    QStringList lines;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        bool last = i + 1 == spans.size();
        QString part = last ? flat.mid(spans[i].first) : flat.mid(spans[i].first, spans[i].second);
        if (!last) {
            part.remove(QChar::LineSeparator);
        } else {
            part.replace(QChar::LineSeparator, QLatin1Char(' '));
            part = metrics.elidedText(part.trimmed(), Qt::ElideRight, width);
        }
        lines << part.trimmed();
    }
    return lines;
}

} // namespace

namespace {

// The ratio of the device the painter really draws on (a window's backing store, or an image
// a drag picture is rendered into).
qreal paintedPixelRatio(QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->paintDevice() ? engine->paintDevice()->devicePixelRatioF()
                                           : painter.device()->devicePixelRatioF();
}

void drawEntryThumbnail(QPainter& painter, const QRect& square, const ClipboardEntry& entry,
    const std::optional<EntryImage>& image, const QPalette& palette, qreal ratio)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(square), 6, 6);
    painter.setClipPath(clip);
    QColor fill = palette.color(QPalette::Text);
    fill.setAlphaF(0.07f);
    painter.fillRect(square, fill);
    if (image && image->isThumbnail()) {
        // Scaled to fill: the shorter side fits, the rest is cut off centred.
        QSizeF size
            = QSizeF(image->thumbnail.size()).scaled(QSizeF(square.size()), Qt::KeepAspectRatioByExpanding);
        QRectF target(
            QPointF(square.center().x() + 1 - size.width() / 2, square.center().y() + 1 - size.height() / 2),
            size);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image->thumbnail);
    } else if (image && !image->icon.isNull()) {
        int side = square.width() * 3 / 4;
        QRect iconRect(0, 0, side, side);
        iconRect.moveCenter(square.center());
        image->icon.paint(&painter, iconRect);
    } else {
        int side = std::max(8, static_cast<int>(square.width() * 0.33 + 0.5));
        QColor color = palette.color(QPalette::Text);
        color.setAlphaF(0.55f);
        QPixmap symbol = symbolPixmap(kindSymbol(effectiveKind(entry)), side, color, ratio);
        QRect symbolRect(0, 0, side, side);
        symbolRect.moveCenter(square.center());
        painter.drawPixmap(symbolRect, symbol);
    }
    painter.restore();
}

} // namespace

void paintEntryThumbnail(QPainter& painter, const QRect& square, const ClipboardEntry& entry,
    EntryImageCache& images, const QPalette& palette)
{
    // The rounded, clipped and scaled square is drawn once per picture, size and colours and
    // blitted afterwards: clipping to a rounded path and scaling a thumbnail at every paint of
    // every row cost more than the rest of the row.
    const std::optional<EntryImage> image = images.image(entry);
    const qreal ratio = paintedPixelRatio(painter);
    const std::string_view symbol = kindSymbol(effectiveKind(entry));
    const QString picture = image ? QString::fromStdString(image->key) + QLatin1Char('/') + QIcon::themeName()
                                  : QStringLiteral("symbol:")
            + QString::fromLatin1(symbol.data(), static_cast<qsizetype>(symbol.size()));
    const QString key = QStringLiteral("quillarbor-thumbnail/") + picture + QLatin1Char('/')
        + QString::number(square.width()) + QLatin1Char('x') + QString::number(square.height())
        + QLatin1Char('@') + QString::number(ratio) + QLatin1Char('/')
        + QString::number(palette.color(QPalette::Text).rgba(), 16) + QLatin1Char('/')
        + QString::number(image && image->isThumbnail() ? image->thumbnail.cacheKey() : 0);
    QPixmap layer;
    if (!QPixmapCache::find(key, &layer)) {
        layer = QPixmap(square.size() * ratio);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        QPainter layerPainter(&layer);
        drawEntryThumbnail(layerPainter, QRect(QPoint(0, 0), square.size()), entry, image, palette, ratio);
        layerPainter.end();
        QPixmapCache::insert(key, layer);
    }
    painter.drawPixmap(square.topLeft(), layer);
}

EntryRowDelegate::EntryRowDelegate(
    const HistoryListModel& rows, EntryImageCache& images, SourceApplicationIconCache& icons, QObject* parent)
    : QStyledItemDelegate(parent), rows_(rows), images_(images), icons_(icons),
      now_([] { return std::chrono::system_clock::now(); })
{ }

std::string EntryRowDelegate::displayTitle(const ClipboardEntry& entry)
{
    return displayTitle(entry, QuickPanelCardPresentation(entry));
}

std::string EntryRowDelegate::displayTitle(
    const ClipboardEntry& entry, const QuickPanelCardPresentation& presentation)
{
    if (!presentation.isSensitive) {
        if (std::optional<std::string> first = firstFilePath(entry)) {
            std::string path = std::move(*first);
            while (path.size() > 1 && path.back() == '/') {
                path.pop_back();
            }
            std::size_t slash = path.rfind('/');
            return slash == std::string::npos ? path : path.substr(slash + 1);
        }
    }
    return presentation.title.value_or(presentation.body);
}

std::string EntryRowDelegate::metaText(const ClipboardEntry& entry)
{
    QuickPanelCardPresentation presentation(entry);
    return presentation.metadata.value_or(title(effectiveKind(entry)));
}

QSize EntryRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    (void)index;
    return { option.rect.width(), compact_ ? compactHeight : regularHeight };
}

void EntryRowDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ClipboardEntry* entry = rows_.entryAt(index.row());
    if (entry == nullptr) {
        return;
    }
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, widget);

    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& palette = option.palette;
    QRect content = option.rect.adjusted(sideInset, verticalPadding, -sideInset, -verticalPadding);
    const int side = compact_ ? 36 : 46;
    QRect square(content.left(), content.center().y() - side / 2 + 1, side, side);
    paintEntryThumbnail(*painter, square, *entry, images_, palette);

    painter->save();
    QRect text(square.right() + 13, content.top(), content.right() - square.right() - 12, content.height());
    if (fontsKey_ != option.font.key()) {
        fontsKey_ = option.font.key();
        titleFont_ = option.font;
        titleFont_.setPixelSize(13);
        titleFont_.setWeight(QFont::Medium);
        captionFont_ = option.font;
        captionFont_.setPixelSize(11);
        texts_.clear();
    }
    const QFont& titleFont = titleFont_;
    const QFont& captionFont = captionFont_;
    QFontMetrics titleMetrics(titleFont);
    QFontMetrics captionMetrics(captionFont);

    const int titleLines = compact_ ? 1 : 2;
    int starRoom = entry->isPinned ? 18 : 0;
    const int titleWidth = text.width() - starRoom - 8;
    QString age = QString::fromStdString(relativeDateString(entry->createdAt, now_()));
    const RowText& laidOut = rowText(*entry, age, titleWidth, titleLines, text.width());
    const QStringList& lines = laidOut.lines;
    int titleHeight = titleMetrics.lineSpacing() * static_cast<int>(std::max<qsizetype>(1, lines.size()));
    int blockHeight = titleHeight + 6 + captionMetrics.height();
    int top = text.top() + std::max(0, (text.height() - blockHeight) / 2);

    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(titleFont);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        painter->drawText(QRect(text.left(), top + static_cast<int>(i) * titleMetrics.lineSpacing(),
                              titleWidth, titleMetrics.lineSpacing()),
            Qt::AlignLeft | Qt::AlignTop, lines[i]);
    }
    if (entry->isPinned) {
        QColor tint
            = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Highlight);
        QPixmap star = symbolPixmap("star.fill", 11, tint, paintedPixelRatio(*painter));
        painter->drawPixmap(
            QRect(text.right() - 11, top + (titleMetrics.lineSpacing() - 11) / 2, 11, 11), star);
    }

    // Meta line: [icon] source · meta ........ age
    int metaTop = top + titleHeight + 6;
    QRect meta(text.left(), metaTop, text.width(), captionMetrics.height());
    painter->setFont(captionFont);
    painter->setPen(secondary(palette, selected));
    painter->drawText(meta, Qt::AlignRight | Qt::AlignVCenter, age);
    int x = meta.left();
    if (showSourceApplication_) {
        QIcon icon = icons_.icon(entry->sourceApplication);
        QRect iconRect(x, meta.center().y() - 6, 13, 13);
        if (!icon.isNull()) {
            icon.paint(painter, iconRect);
        } else {
            painter->drawPixmap(
                iconRect, symbolPixmap("app", 13, secondary(palette, selected), paintedPixelRatio(*painter)));
        }
        x += 13 + 5;
        painter->drawText(QRect(x, meta.top(), meta.right() - x, meta.height()),
            Qt::AlignLeft | Qt::AlignVCenter, laidOut.source);
        x += laidOut.sourceAdvance;
    }
    int metaWidth = std::max(0, meta.width() - laidOut.ageWidth - 6 - (x - meta.left()));
    painter->drawText(
        QRect(x, meta.top(), metaWidth, meta.height()), Qt::AlignLeft | Qt::AlignVCenter, laidOut.meta);
    painter->restore();
}

const EntryRowDelegate::RowText& EntryRowDelegate::rowText(
    const ClipboardEntry& entry, const QString& age, int titleWidth, int titleLines, int width) const
{
    // Laid out once per text and width: shaping and eliding two lines per row at every frame of
    // a scroll cost most of the frame. The key is the shown texts themselves, so an edited or
    // re-masked entry, a new age or another language lays out afresh.
    QuickPanelCardPresentation presentation(entry);
    const QString shownTitle = QString::fromStdString(displayTitle(entry, presentation)).left(600);
    const QString metaString
        = QString::fromStdString(presentation.metadata.value_or(title(effectiveKind(entry))));
    const QString source = showSourceApplication_
        ? (entry.sourceApplication ? QString::fromStdString(entry.sourceApplication->name)
                                   : QString::fromStdString(localized("Unknown")))
        : QString();
    const QChar separator(0x1f);
    const QString key = shownTitle + separator + metaString + separator + source + separator + age + separator
        + QString::number(titleWidth) + QLatin1Char('/') + QString::number(titleLines) + QLatin1Char('/')
        + QString::number(width) + QLatin1Char('/') + QString::number(showSourceApplication_);
    if (const RowText* found = texts_.object(key)) {
        return *found;
    }
    const QFontMetrics captionMetrics(captionFont_);
    auto* laidOut = new RowText;
    laidOut->lines = layoutLines(shownTitle, titleFont_, titleWidth, titleLines);
    laidOut->ageWidth = captionMetrics.horizontalAdvance(age);
    const int available = width - laidOut->ageWidth - 6;
    int x = 0;
    if (showSourceApplication_) {
        x += 13 + 5;
        laidOut->source = captionMetrics.elidedText(
            source + QStringLiteral(" \u00b7 "), Qt::ElideRight, std::max(0, available - x));
        laidOut->sourceAdvance = captionMetrics.horizontalAdvance(laidOut->source);
        x += laidOut->sourceAdvance;
    }
    laidOut->meta = captionMetrics.elidedText(metaString, Qt::ElideRight, std::max(0, available - x));
    texts_.insert(key, laidOut);
    return *texts_.object(key);
}

} // namespace quillarbor

#include "moc_EntryRowDelegate.cpp"
