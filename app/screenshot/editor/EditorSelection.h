#pragma once

#include <QObject>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotTool.h"
#include "app/screenshot/editor/ShotToolStyles.h"
#include "base/Uuid.h"

#include <functional>
#include <optional>
#include <set>
#include <unordered_set>
#endif

namespace quillarbor {

using ShotSelection = std::unordered_set<base::Uuid>;

// The ids the user selected in one document, what they share, and the edits of the selected
// elements. The edits read the selection when the commit path applies them and leave it
// alone; locked annotations and images keep still unless an edit says otherwise.
class EditorSelection final : public QObject {
    Q_OBJECT

public:
    using Edit = std::function<void(ScreenshotDocument&)>;

    explicit EditorSelection(QObject* parent = nullptr);

    const ShotSelection& ids() const { return ids_; }
    void setIDs(const ShotSelection& ids);

    // The tool all selected annotations share; absent when the selection is empty, holds an
    // image or an id that matches nothing, or mixes tools.
    std::optional<ShotTool> sharedTool(const ScreenshotDocument& document) const;
    // The inspector sections every selected annotation offers; those of `activeTool` for an
    // empty selection.
    ShotStyleControls styleControls(const ScreenshotDocument& document, ShotTool activeTool) const;
    // The style of the first selected arrow; none without one.
    std::optional<ShotArrowStyle> arrowStyle(const ScreenshotDocument& document) const;
    // The tools of the unlocked selected annotations that `accepts` takes.
    std::set<ShotTool> unlockedTools(
        const ScreenshotDocument& document, const std::function<bool(ShotTool)>& accepts) const;

    // `transform` on each unlocked selected annotation.
    Edit transforming(std::function<void(ShotObject&)> transform) const;
    Edit moving(double dx, double dy) const;
    // The only image of a document is never deleted this way.
    Edit deleting() const;
    // The selected annotations above (`forward`) or below the others, in their order.
    Edit arranging(bool forward) const;
    Edit locking(bool locked) const;
    // Copies of the selected annotations 20 points down and right above everything else;
    // their ids go to `copies`, which must outlive the edit.
    Edit duplicating(ShotSelection& copies) const;

Q_SIGNALS:
    void changed();

private:
    ShotSelection ids_;
};

} // namespace quillarbor
