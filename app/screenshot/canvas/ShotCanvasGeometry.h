#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotObject.h"
#include "app/screenshot/document/ShotTool.h"

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace quillarbor {

// Where the canvas shows its document, in view points (origin top left, y downward). Plain
// values, so every rule of fitting, zooming and placing is computed without a widget.
struct ShotViewport {
    QRectF bounds;
    QMarginsF insets; // covered by the editor's bars
    double backingScale = 1; // device pixels per view point
    bool fit = true;
    double zoom = 1; // device pixels per document unit, outside fit mode
    std::optional<double> preservedFitScale; // held while the canvas grows in fit mode
    QSizeF displayedSize; // document units the viewport shows
    QPointF pan; // offset of the document's centre from the viewport's
    double avoidanceShift = 0; // applied only while fitting and not framed by the user
    bool userFramed = false;
    // Points of the trailing edge a floating panel (the inspector) covers.
    double obstruction = 0;

    // The bounds less the insets, unless that leaves 120 points or less either way.
    QRectF viewportRect() const;
    // Where a fitted document is centred: the viewport, or the part of it beside the
    // obstruction when sliding the document aside would still leave part of it under the panel.
    QRectF fittingRect() const;
    // Whether the fit is made beside the obstruction (see fittingRect).
    bool fitsBesideObstruction() const;
    // View points per document unit: at most one document unit per device pixel with 24
    // points of margin when fitting, never below 0.01; the zoom over the backing scale else.
    double displayScale() const;
    QRectF centeredDocumentRect() const;
    // The centred rectangle less the avoidance shift, its origin on whole device pixels.
    QRectF documentRect() const;
    // The leftward shift that keeps the document 16 points clear of a panel covering
    // `obstruction` points of the trailing edge, never nearer than 16 points to the leading
    // edge; 0 when nothing needs to move.
    double targetAvoidanceShift(double obstruction) const;
    // The pan that keeps the document point under `anchor` in place at the new scale.
    QPointF panZoomedAbout(QPointF anchor, double newScale) const;
};

// The document units the canvas shows: the whole canvas while a crop is chosen, else the
// output, its sides exchanged for odd quarter turns when the rendered output is shown.
QSizeF displayedDocumentSize(const ScreenshotDocument& document, bool cropPending, bool showsOutput);

// Output and document coordinates: outside crop drafting a document point d lies at output
// point f + d − g, with f the content frame's origin and g the crop's.
QPointF documentPointForOutputPoint(const ScreenshotDocument& document, bool cropPending, QPointF output);
QPointF outputPointForDocumentPoint(const ScreenshotDocument& document, bool cropPending, QPointF point);

// Shift while drawing: squares for shapes and redactions, 45-degree steps for lines, one axis
// for everything else.
QPointF constrainedDragPoint(QPointF point, QPointF start, ShotTool tool);

// A frame dragged by one corner (0 top left, 1 top right, 2 bottom left, 3 bottom right) by
// `offset`: sides at least 10, the opposite corner fixed, and with `keepsAspect` the side
// that moved relatively more leads.
QRectF resizedFrame(const QRectF& frame, int corner, QPointF offset, bool keepsAspect);
// An annotation dragged by one corner: text and counters by their own rules, other shapes
// by resizedFrame without proportions, their points scaled with the frame.
ShotObject resizedObject(const ShotObject& object, int corner, QPointF offset);
// The points of `object` carried from its frame into `frame`.
ShotObject objectInFrame(const ShotObject& object, const QRectF& frame);

} // namespace quillarbor
