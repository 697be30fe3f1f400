#include "app/screenshot/document/ShotText.h"

#include "app/screenshot/document/ShotObject.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>
#include <utility>

namespace quillarbor {

namespace {

constexpr char16_t zeroWidthSpace = u'\u200B';

QString interFamily()
{
    static const QString family = [] {
        int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/opentype/inter/Inter-Regular.otf"));
        QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QStringLiteral("Inter") : families.front();
    }();
    return family;
}

// A 72-dpi device, so a font's point size is its size in canvas pixels whatever the screen.
QPaintDevice& measuringDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

// Core Text's paragraph separators: lines break only here.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029)) {
            lines.append(current);
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
                ++i;
            }
        } else {
            current.append(c);
        }
    }
    lines.append(current);
    return lines;
}

struct LaidOutText {
    QFont font;
    std::vector<QString> lines;
    std::vector<double> widths;
    double lineHeight = 0;
    double ascent = 0;
    double spacing = 0;
};

// The lines of the text in the font; with `measured`, each line's width, which drawing does
// not need: laying a line out to measure it shapes it as drawing it does again.
LaidOutText layOut(const QString& original, double fontSize, bool measured = true)
{
    QString text = original;
    if (text.isEmpty() || text.endsWith(u'\n') || text.endsWith(u'\r')) {
        text.append(QChar(zeroWidthSpace));
    }
    LaidOutText result;
    result.font = shotTextFont(fontSize);
    QFontMetricsF metrics(result.font, &measuringDevice());
    result.ascent = metrics.ascent();
    result.lineHeight = metrics.ascent() + metrics.descent() + metrics.leading();
    result.spacing = fontSize * 0.12;
    for (const QString& line : splitLines(text)) {
        if (!measured) {
            result.lines.push_back(line);
            continue;
        }
        QTextLayout layout(line, result.font, &measuringDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        double width = 0;
        if (textLine.isValid()) {
            textLine.setLineWidth(1e9);
            width = textLine.naturalTextWidth();
        }
        layout.endLayout();
        result.lines.push_back(line);
        result.widths.push_back(width);
    }
    return result;
}

QSizeF frameSize(const LaidOutText& laidOut)
{
    double width
        = laidOut.widths.empty() ? 0 : *std::max_element(laidOut.widths.begin(), laidOut.widths.end());
    auto count = static_cast<double>(laidOut.lines.size());
    double height = count * laidOut.lineHeight + (count - 1) * laidOut.spacing;
    return QSizeF(std::ceil(width) + 17, std::ceil(height) + 13);
}

struct ShapedLine {
    QList<QGlyphRun> runs; // placed from the line's top left
    double ascent = 0;
};

// A text laid out, measured and shaped once: what its frame measures and the glyphs that draw it.
struct ShapedText {
    QSizeF size;
    double ascent = 0;
    double advance = 0; // from one baseline to the next
    std::vector<ShapedLine> lines;
};

// Lays out the layout's text as one unwrapped line at the origin and ends the layout; an
// invalid line when there is none.
QTextLine layOutOneLine(QTextLayout& layout)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    // The glyphs shaped to lay the line out are the ones drawn: without the cache, ending
    // the layout drops them and asking for its glyph runs shapes the line again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1e9);
        line.setPosition(QPointF());
    }
    layout.endLayout();
    return line;
}

ShapedText shape(const QString& text, double fontSize)
{
    LaidOutText laidOut = layOut(text, fontSize, false);
    ShapedText shaped;
    shaped.ascent = laidOut.ascent;
    shaped.advance = laidOut.lineHeight + laidOut.spacing;
    for (const QString& line : laidOut.lines) {
        QTextLayout layout(line, laidOut.font, &measuringDevice());
        const QTextLine textLine = layOutOneLine(layout);
        double width = 0;
        ShapedLine shapedLine;
        if (textLine.isValid()) {
            width = textLine.naturalTextWidth();
            shapedLine.ascent = textLine.ascent();
        }
        if (textLine.isValid()) {
            shapedLine.runs = layout.glyphRuns();
        }
        laidOut.widths.push_back(width);
        shaped.lines.push_back(std::move(shapedLine));
    }
    shaped.size = frameSize(laidOut);
    return shaped;
}

// The texts the canvas measured or drew lately, shaped: it draws its newest annotations on
// every paint of the main thread, and shaping a dozen notes of a paragraph each, to measure
// them and twice more to draw them, held a paint for a tenth of a second and more. Kept for
// the main thread alone: renders draw each annotation once, on threads that come and go.
class ShapedTextCache {
public:
    const ShapedText& find(const QString& text, double fontSize)
    {
        const Key key { text, fontSize };
        if (auto found = index_.find(key); found != index_.end()) {
            order_.splice(order_.begin(), order_, found->second);
            return found->second->second;
        }
        order_.emplace_front(key, shape(text, fontSize));
        index_.emplace(key, order_.begin());
        characters_ += static_cast<std::size_t>(text.size());
        while (order_.size() > 1 && (characters_ > maximumCharacters || order_.size() > maximumTexts)) {
            characters_ -= static_cast<std::size_t>(order_.back().first.text.size());
            index_.erase(order_.back().first);
            order_.pop_back();
        }
        return order_.front().second;
    }

private:
    // Past a few hundred notes of a paragraph, the canvas draws the rest in its rendered base.
    static constexpr std::size_t maximumCharacters = 256 * 1024;
    static constexpr std::size_t maximumTexts = 2048;
    struct Key {
        QString text;
        double fontSize = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            return qHash(key.text) ^ (std::hash<double>()(key.fontSize) * 31);
        }
    };
    using Entry = std::pair<Key, ShapedText>;
    std::list<Entry> order_;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    std::size_t characters_ = 0;
};

const ShapedText* shapedOnMainThread(const QString& text, double fontSize)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        return nullptr;
    }
    // Never destroyed: its glyph runs hold font engines that must not outlive the application's
    // font cache.
    static auto* cache = new ShapedTextCache;
    return &cache->find(text, fontSize);
}

} // namespace

QFont shotTextFont(double fontSize)
{
    QFont font(interFamily());
    font.setPointSizeF(std::clamp(fontSize, 0.01, 8192.0));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return QFont(font, &measuringDevice());
}

QSizeF measureShotText(const QString& text, double fontSize)
{
    if (const ShapedText* shaped = shapedOnMainThread(text, fontSize)) {
        return shaped->size;
    }
    return frameSize(layOut(text, fontSize));
}

QSizeF counterBadgeSize(const QString& text, double fontSize)
{
    double height = std::round(1.7 * fontSize);
    double textWidth = measureShotText(text, fontSize).width() - 17;
    double width = std::max(std::round(0.6 * fontSize + textWidth), height);
    return QSizeF(width, height);
}

void drawShotTextLine(QPainter& painter, const QString& line, const QFont& font, QPointF baseline)
{
    // Glyph runs carry their size in pixels; a font handed to the painter would be scaled
    // again by the resolution of whatever it paints on (a screen of 96 dpi draws it a third
    // larger than the box it was measured for).
    QTextLayout layout(line, font, &measuringDevice());
    const QTextLine textLine = layOutOneLine(layout);
    if (!textLine.isValid()) {
        return;
    }
    const QPointF origin = baseline - QPointF(0, textLine.ascent());
    for (const QGlyphRun& run : layout.glyphRuns()) {
        painter.drawGlyphRun(origin, run);
    }
}

void drawShotText(QPainter& painter, const QString& text, double fontSize, QPointF topLeft)
{
    if (const ShapedText* shaped = shapedOnMainThread(text, fontSize)) {
        double y = topLeft.y() + shaped->ascent;
        for (const ShapedLine& line : shaped->lines) {
            const QPointF origin(topLeft.x(), y - line.ascent);
            for (const QGlyphRun& run : line.runs) {
                painter.drawGlyphRun(origin, run);
            }
            y += shaped->advance;
        }
        return;
    }
    LaidOutText laidOut = layOut(text, fontSize, false);
    double y = topLeft.y() + laidOut.ascent;
    for (const QString& line : laidOut.lines) {
        drawShotTextLine(painter, line, laidOut.font, QPointF(topLeft.x(), y));
        y += laidOut.lineHeight + laidOut.spacing;
    }
}

std::size_t shapeShotTextsAhead(
    std::span<const ShotObject> objects, std::size_t first, std::chrono::steady_clock::duration budget)
{
    const auto start = std::chrono::steady_clock::now();
    bool shapedAny = false;
    for (std::size_t index = first; index < objects.size(); ++index) {
        const ShotObject& object = objects[index];
        if (object.tool != ShotTool::text) {
            continue;
        }
        if (shapedAny && std::chrono::steady_clock::now() - start >= budget) {
            return index;
        }
        if (!shapedOnMainThread(object.text, object.fontSize)) {
            return objects.size();
        }
        shapedAny = true;
    }
    return objects.size();
}

} // namespace quillarbor
