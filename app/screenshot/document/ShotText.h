#pragma once

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

namespace quillarbor {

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

} // namespace quillarbor
