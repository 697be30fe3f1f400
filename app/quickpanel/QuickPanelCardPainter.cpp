#include "app/quickpanel/QuickPanelCardPainter.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/LibraryFilter.h"
#include "app/entry/QuickPanelCardPresentation.h"
#include "app/library/EntryImageCache.h"
#include "app/library/SourceApplicationIconCache.h"
#include "app/localization/Localization.h"
#include "app/quickpanel/QuickPanelCardColorCache.h"
#include "app/quickpanel/QuickPanelShapeLayer.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/FloatingChrome.h"
#include "app/ui/SymbolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

QString fileNameOf(const base::UrlComponents& url)
{
    const QString path = QString::fromStdString(url.path);
    const QString component = path.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    const QString decoded = QUrl::fromPercentEncoding(component.toUtf8());
    return decoded.isEmpty() ? component : decoded;
}

// What a file is, by its name: the upper-case extension, else plainly a file.
QString fileKindOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1) {
        return QString::fromStdString(localized("File"));
    }
    return name.mid(dot + 1).toUpper();
}

QFont smallCardFont(const QFont& base)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 0.85);
    return font;
}

} // namespace

QuickPanelFileList quickPanelFileList(const ClipboardEntry& entry, std::size_t maximumRows)
{
    QuickPanelFileList list;
    if (effectiveKind(entry) != ClipboardKind::file) {
        return list;
    }
    // Rows only for the files a card has room for, and the count kept with the entry: a card
    // of a list of 100,000 files named every one of them, a third of a second on the main
    // thread each time it was drawn, and parsed every one to count them.
    list.count = fileURLCount(entry);
    if (list.count < 2) {
        list.count = 0;
        return list;
    }
    for (const base::UrlComponents& url : fileURLs(entry, maximumRows)) {
        const QString name = fileNameOf(url);
        list.rows.push_back((name + QLatin1Char('\t') + fileKindOf(name)).toStdString());
    }
    return list;
}

std::vector<QString> quickPanelExcerptLines(
    const QString& text, const QFont& font, qreal width, qreal height, qreal lineHeight, int maximumLines)
{
    std::vector<QString> lines;
    const QFontMetricsF metrics(font);
    if (text.isEmpty() || width <= 0 || lineHeight <= 0) {
        return lines;
    }
    // A line needs its full height, the last one without the gap below it.
    const int fitting = std::min(maximumLines, int(std::floor((height - metrics.height()) / lineHeight)) + 1);
    if (fitting <= 0 || height < metrics.height()) {
        return lines;
    }
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<std::pair<int, int>> ranges;
    while (int(ranges.size()) <= fitting) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        ranges.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    const bool more = int(ranges.size()) > fitting;
    if (more) {
        ranges.resize(std::size_t(fitting));
    }
    auto lineText = [&text](std::pair<int, int> range) {
        QString part = text.mid(range.first, range.second);
        while (!part.isEmpty() && (part.back() == QLatin1Char('\n') || part.back().isSpace())) {
            part.chop(1);
        }
        return part;
    };
    for (const std::pair<int, int>& range : ranges) {
        lines.push_back(lineText(range));
    }
    if (more && !lines.empty()) {
        QString last = lines.back() + QChar(0x2026);
        while (metrics.horizontalAdvance(last) > width && last.size() > 1) {
            last.remove(last.size() - 2, 1);
        }
        lines.back() = last;
    }
    return lines;
}

bool QuickPanelCardPainter::setHighContrast(bool on)
{
    if (on == highContrast_) {
        return false;
    }
    highContrast_ = on;
    return true;
}

QRectF QuickPanelCardPainter::excerptRect(const QSizeF& cardSize)
{
    return QRectF(14, 50, cardSize.width() - 28, cardSize.height() - 50 - 34);
}

QPixmap QuickPanelCardPainter::paintLayer(const ClipboardEntry& entry,
    const std::optional<EntryImage>& picture, const QSize& size, qreal ratio) const
{
    const bool dark = isDarkAppearance();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds(QPointF(0, 0), QSizeF(size));
    const QPalette colors = strip_.palette();
    const QColor base = dark ? QColor(44, 44, 48) : QColor(255, 255, 255);
    const QColor text = colors.color(QPalette::WindowText);
    const QColor secondary = highContrast_ ? (dark ? QColor(255, 255, 255, 225) : QColor(0, 0, 0, 215))
                                           : quickPanelCardFallbackTint(dark);
    const QuickPanelCardPresentation presentation(entry);
    const ClipboardKind kind = effectiveKind(entry);
    const QIcon appIcon = SourceApplicationIconCache::shared().icon(entry.sourceApplication);

    // The tint comes from the thumbnail of an image, else from the source application's icon.
    QColor tint = quickPanelCardFallbackTint(dark);
    if (picture && picture->isThumbnail()) {
        tint = QuickPanelCardColorCache::shared().color(
            &picture->thumbnail, QString::fromStdString(picture->key), tint);
    } else if (!appIcon.isNull() && entry.sourceApplication) {
        const QImage iconImage = appIcon.pixmap(32, 32).toImage();
        tint = QuickPanelCardColorCache::shared().color(&iconImage,
            QStringLiteral("app:")
                + QString::fromStdString(
                    entry.sourceApplication->bundleIdentifier.value_or(entry.sourceApplication->name)),
            tint);
    }

    const QPainterPath shape = continuousRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 14);
    painter.fillPath(shape, base);
    painter.save();
    painter.setClipPath(shape);
    // Increased contrast drops the tint wash; the card keeps its plain fill.
    QColor band = tint;
    // The wash's strength scales the tint's own alpha: the secondary label colour is itself
    // partly clear.
    band.setAlphaF(highContrast_ ? 0.0f : tint.alphaF() * (dark ? 0.32f : 0.18f));
    painter.fillRect(QRectF(0, 0, bounds.width(), 40), band);
    painter.restore();
    painter.setPen(QPen(highContrast_ ? (dark ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 150))
                                      : (dark ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 28)),
        1));
    painter.drawPath(shape);

    // Header: kind, age and pin.
    painter.drawPixmap(QRectF(12, 12, 16, 16),
        symbolPixmap(presentation.isSensitive ? "lock" : kindSymbol(kind), 16, text, ratio), QRectF());
    QFont headerFont = strip_.font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(strip_.font().pointSizeF() * 0.92);
    painter.setFont(headerFont);
    painter.setPen(text);
    // A list of files is headed by its count; its names are the body.
    const bool fileList = kind == ClipboardKind::file && fileURLs(entry, 2).size() > 1;
    const QString heading
        = QString::fromStdString(fileList ? presentation.body : presentation.title.value_or(title(kind)));
    painter.drawText(QRectF(34, 10, bounds.width() - 110, 20), Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(headerFont).elidedText(heading, Qt::ElideRight, int(bounds.width() - 110)));
    const QFont smallFont = smallCardFont(strip_.font());
    if (entry.isPinned) {
        painter.drawPixmap(QRectF(bounds.width() - 58, bounds.height() - 26, 14, 14),
            symbolPixmap("pin", 14, tint, ratio), QRectF());
    }

    // Body: the picture of an image, a file by its own kind, a list of files, else the text.
    const QRectF body = excerptRect(bounds.size());
    if (fileList) {
        paintFileList(painter, entry, body, text, secondary, ratio);
    } else if (kind == ClipboardKind::image && picture && picture->isThumbnail()) {
        const QSizeF fitted = QSizeF(picture->thumbnail.size()).scaled(body.size(), Qt::KeepAspectRatio);
        const QRectF target(body.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        QPainterPath rounded;
        rounded.addRoundedRect(target, 6, 6);
        painter.save();
        painter.setClipPath(rounded);
        painter.drawImage(target, picture->thumbnail);
        painter.restore();
    } else if (kind == ClipboardKind::image || kind == ClipboardKind::file) {
        const QRectF iconBox(body.center().x() - 24, body.top() + 4, 48, 48);
        if (picture && picture->isThumbnail()) {
            // A document's first page, small, as the file's own picture.
            const QSizeF fitted
                = QSizeF(picture->thumbnail.size()).scaled(iconBox.size(), Qt::KeepAspectRatio);
            const QRectF target(iconBox.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
            painter.drawImage(target, picture->thumbnail);
            painter.setPen(QPen(secondary, 0.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(target);
        } else if (picture && !picture->icon.isNull()) {
            picture->icon.paint(&painter, iconBox.toRect());
        } else {
            painter.drawPixmap(iconBox, symbolPixmap(kindSymbol(kind), 48, secondary, ratio), QRectF());
        }
        painter.setFont(strip_.font());
        painter.setPen(text);
        const QFontMetricsF metrics(strip_.font());
        const QRectF nameBox(body.left(), iconBox.bottom() + 8, body.width(), metrics.lineSpacing() * 2);
        const QString name = QString::fromStdString(presentation.title.value_or(presentation.body));
        const std::vector<QString> lines = quickPanelExcerptLines(
            name, strip_.font(), nameBox.width(), nameBox.height(), metrics.lineSpacing(), 2);
        for (std::size_t line = 0; line < lines.size(); ++line) {
            painter.drawText(QRectF(nameBox.left(), nameBox.top() + double(line) * metrics.lineSpacing(),
                                 nameBox.width(), metrics.height()),
                Qt::AlignHCenter | Qt::AlignTop, lines[line]);
        }
        if (presentation.metadata && kind == ClipboardKind::file) {
            painter.setFont(smallFont);
            painter.setPen(secondary);
            painter.drawText(
                QRectF(body.left(), nameBox.top() + double(lines.size()) * metrics.lineSpacing() + 2,
                    body.width(), QFontMetricsF(smallFont).height()),
                Qt::AlignHCenter | Qt::AlignTop,
                QFontMetricsF(smallFont).elidedText(
                    QString::fromStdString(*presentation.metadata), Qt::ElideMiddle, body.width()));
        }
    } else {
        painter.setFont(strip_.font());
        painter.setPen(presentation.isSensitive ? secondary : text);
        const QString shown = QString::fromStdString(presentation.body.substr(0, 600)).trimmed();
        const QFontMetricsF metrics(strip_.font());
        const qreal lineHeight = metrics.lineSpacing() + excerptExtraLeading;
        const std::vector<QString> lines = quickPanelExcerptLines(
            shown, strip_.font(), body.width(), body.height(), lineHeight, excerptLineLimit);
        for (std::size_t line = 0; line < lines.size(); ++line) {
            painter.drawText(
                QPointF(body.left(), body.top() + metrics.ascent() + double(line) * lineHeight), lines[line]);
        }
    }

    // Footer: source application, else the metadata line.
    painter.setFont(smallFont);
    painter.setPen(secondary);
    const QString source = !presentation.sourceName.empty()
        ? QString::fromStdString(presentation.sourceName)
        : QString::fromStdString(presentation.metadata.value_or(""));
    if (!appIcon.isNull()) {
        appIcon.paint(&painter, QRect(12, int(bounds.height()) - 26, 16, 16));
    }
    painter.drawText(QRectF(appIcon.isNull() ? 14 : 34, bounds.height() - 28, bounds.width() - 96, 20),
        Qt::AlignVCenter | Qt::AlignLeft,
        painter.fontMetrics().elidedText(source, Qt::ElideRight, int(bounds.width() - 96)));
    painter.end();
    return pixmap;
}

void QuickPanelCardPainter::paintFileList(QPainter& painter, const ClipboardEntry& entry, const QRectF& body,
    const QColor& text, const QColor& secondary, qreal ratio) const
{
    const QFont small = smallCardFont(strip_.font());
    const QFontMetricsF nameMetrics(strip_.font());
    const QFontMetricsF kindMetrics(small);
    const qreal rowHeight = std::max<qreal>(nameMetrics.height(), 16) + 4;
    int rows = std::max(1, int(std::floor(body.height() / rowHeight)));
    const QuickPanelFileList files = quickPanelFileList(entry, std::size_t(rows));
    // The last row that fits says how many more there are when they do not all fit.
    const bool overflow = files.count > std::size_t(rows);
    const int named = overflow ? rows - 1 : int(files.count);
    for (int row = 0; row < named; ++row) {
        const QString listed = QString::fromStdString(files.rows[std::size_t(row)]);
        const QString name = listed.section(QLatin1Char('\t'), 0, 0);
        const QString kindText = listed.section(QLatin1Char('\t'), 1);
        const QRectF line(body.left(), body.top() + row * rowHeight, body.width(), rowHeight);
        painter.drawPixmap(QRectF(line.left(), line.center().y() - 7, 14, 14),
            symbolPixmap("doc", 14, secondary, ratio), QRectF());
        const qreal kindWidth = std::min(kindMetrics.horizontalAdvance(kindText), line.width() / 3);
        painter.setFont(small);
        painter.setPen(secondary);
        painter.drawText(QRectF(line.right() - kindWidth, line.top(), kindWidth, line.height()),
            Qt::AlignVCenter | Qt::AlignRight, kindMetrics.elidedText(kindText, Qt::ElideRight, kindWidth));
        painter.setFont(strip_.font());
        painter.setPen(text);
        const qreal nameWidth = line.width() - 20 - kindWidth - 8;
        painter.drawText(QRectF(line.left() + 20, line.top(), nameWidth, line.height()),
            Qt::AlignVCenter | Qt::AlignLeft, nameMetrics.elidedText(name, Qt::ElideMiddle, nameWidth));
    }
    if (overflow) {
        painter.setFont(small);
        painter.setPen(secondary);
        const QRectF line(body.left() + 20, body.top() + named * rowHeight, body.width() - 20, rowHeight);
        painter.drawText(line, Qt::AlignVCenter | Qt::AlignLeft,
            QString::fromStdString(
                localizedFormat("and %lld more", { static_cast<std::int64_t>(files.count) - named })));
    }
}

void QuickPanelCardPainter::paintEmpty(QPainter& painter, const QRect& strip, bool historyEmpty,
    const QString& title, const QString& description) const
{
    const QColor secondary = isDarkAppearance() ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 140);
    const QPointF centre = strip.center();
    if (historyEmpty) {
        const qreal ratio = paintedPixelRatio(painter);
        painter.drawPixmap(QRectF(centre.x() - 18, centre.y() - 52, 36, 36),
            symbolPixmap("clipboard", 36, secondary, ratio), QRectF());
    } else {
        painter.setPen(QPen(secondary, 3));
        painter.drawEllipse(QPointF(centre.x() - 4, centre.y() - 34), 14, 14);
        painter.drawLine(QPointF(centre.x() + 6, centre.y() - 24), QPointF(centre.x() + 16, centre.y() - 14));
    }
    const QFont font = strip_.font();
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPointSizeF(font.pointSizeF() * 1.4);
    painter.setFont(titleFont);
    painter.setPen(strip_.palette().color(QPalette::WindowText));
    painter.drawText(QRectF(0, centre.y() - 8, strip.width(), 30), Qt::AlignCenter, title);
    if (!description.isEmpty()) {
        painter.setFont(font);
        painter.setPen(secondary);
        painter.drawText(QRectF(0, centre.y() + 22, strip.width(), 24), Qt::AlignCenter, description);
    }
}

QuickPanelCardPainter::MarkStyle QuickPanelCardPainter::markStyle() const
{
    MarkStyle style;
    style.dark = isDarkAppearance();
    style.secondary = style.dark ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 140);
    style.ageColor
        = highContrast_ ? (style.dark ? QColor(255, 255, 255, 225) : QColor(0, 0, 0, 215)) : style.secondary;
    style.primaryColor = strip_.palette().color(QPalette::WindowText);
    style.accent = strip_.palette().color(QPalette::Highlight);
    style.ageFont = smallCardFont(strip_.font());
    style.badgeFont = strip_.font();
    style.badgeFont.setPointSizeF(style.badgeFont.pointSizeF() * 0.8);
    style.badgeFont.setBold(true);
    return style;
}

void QuickPanelCardPainter::paintMarks(
    QPainter& painter, const MarkStyle& style, const CardMarks& marks) const
{
    const QRect card = marks.card;
    if (marks.wash > 0) {
        QColor tone = style.primaryColor;
        tone.setAlphaF(float(marks.wash));
        painter.fillPath(continuousRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 14), tone);
    }
    // The age on top of the layer: it changes with the clock, the layer does not.
    painter.setFont(style.ageFont);
    painter.setPen(style.ageColor);
    painter.drawText(QRectF(card.right() + 1 - 100, card.top() + 10, 88, 20),
        Qt::AlignVCenter | Qt::AlignRight, marks.age);
    if (marks.selected) {
        const bool primary = marks.primary;
        const QColor accent = style.accent;
        paintShapeLayer(painter, QStringLiteral("ring/%1/").arg(primary) + accent.name(QColor::HexArgb),
            card.adjusted(-4, -4, 4, 4), [card, accent, primary](QPainter& shape) {
                shape.setPen(QPen(accent, primary ? 3 : 2));
                shape.setBrush(Qt::NoBrush);
                shape.drawPath(continuousRoundedRect(QRectF(card).adjusted(-1.5, -1.5, 1.5, 1.5), 15.5));
            });
    }
    // The quick-choice digits, only while Ctrl is held: Ctrl with the digit chooses the card.
    if (marks.index < 9 && marks.badges > 0) {
        painter.setOpacity(marks.opacity * marks.badges);
        // The capsule from a layer; the text straight onto the strip, hinted as before.
        const QRect badge(card.right() - 36, card.bottom() - 26, 26, 17);
        const bool dark = style.dark;
        paintShapeLayer(painter, QStringLiteral("badge/%1").arg(dark), badge, [badge, dark](QPainter& shape) {
            shape.setPen(Qt::NoPen);
            shape.setBrush(dark ? QColor(255, 255, 255, 28) : QColor(0, 0, 0, 18));
            shape.drawRoundedRect(QRectF(badge), 5, 5);
        });
        painter.setFont(style.badgeFont);
        painter.setPen(style.secondary);
        painter.drawText(badge, Qt::AlignCenter, QStringLiteral("^%1").arg(marks.index + 1));
    }
}

} // namespace quillarbor
