#pragma once

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <chrono>
#include <cstddef>
#include <span>
#include <vector>

class QPainter;

namespace quillarbor {

struct ShotObject;

// Annotation text is set in Inter, loaded from its file with hinting off, so a measured
// frame holds its text on every desktop. Sizes are canvas points (one point per pixel of
// an unscaled render).
QFont shotTextFont(double fontSize);

// The frame size of a text annotation: the unwrapped text plus 17 × 13 points of margin.
// An empty text, or one ending in a line break, counts one more (empty) line.
QSizeF measureShotText(const QString& text, double fontSize);

// Height round(1.7 f); width at least the height and round(0.6 f + text width).
QSizeF counterBadgeSize(const QString& text, double fontSize);

// Draws one line of text with the left end of its baseline at `baseline`, at the font's size
// in canvas points whatever the resolution of the device the painter paints on.
void drawShotTextLine(QPainter& painter, const QString& line, const QFont& font, QPointF baseline);

// Draws the text as measured, its first line's top at `topLeft`, with the painter's pen.
void drawShotText(QPainter& painter, const QString& text, double fontSize, QPointF topLeft);

// On the main thread, shapes the texts of the text annotations from `first` on as drawing
// them needs, and keeps them for the paints to come, until `budget` has passed (one text at
// least); the index of the first text left, or the end. Elsewhere nothing is kept: the end.
std::size_t shapeShotTextsAhead(
    std::span<const ShotObject> objects, std::size_t first, std::chrono::steady_clock::duration budget);

} // namespace quillarbor
