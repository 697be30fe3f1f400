#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/editor/ShotToolStyles.h"
#include "base/Uuid.h"

#include <array>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quillarbor {

// The rows of the annotation inspector, top to bottom.
enum class ShotInspectorRow {
    title,
    imageSize,
    text,
    followTextLines,
    color,
    stroke,
    strength,
    size,
    fill,
    opacity,
    objectActions,
    alignDistribute,
    hint,
    arrangeImages,
};

// The Align & Distribute keys in menu order; the titles are the keys capitalised.
inline constexpr std::array<std::string_view, 8> shotAlignmentKeys
    = { "left", "center", "right", "top", "middle", "bottom", "horizontal", "vertical" };
std::string_view shotAlignmentTitle(std::string_view key);

// Which style rows the selection (or, with nothing selected, the tool) offers: the rows every
// selected annotation's tool offers. Selected images do not count; a selection without
// annotations offers none.
ShotStyleControls shotInspectorControls(
    const ScreenshotDocument& document, const std::unordered_set<base::Uuid>& selection, ShotTool tool);

// Everything the inspector shows that follows from the document, the selection and the tool
// alone, so the rules can be read without widgets.
struct ShotAnnotationPanelLayout {
    std::vector<ShotInspectorRow> rows;
    std::string_view title; // an English key
    // The tool the selection shares, or the current tool with nothing selected; none for a
    // selection holding an image, an id that names nothing, or mixed tools.
    std::optional<ShotTool> inspectedTool;
    // The first selected annotation in document order; its values are the ones shown.
    std::optional<ShotObject> firstSelected;
    // The one selected image (exactly one id, an image, no annotation of that id).
    std::optional<ShotImage> selectedImage;
    std::string_view strengthTitle;
    std::string_view sizeTitle;
    double sizeUpper = 240;
    std::string_view fillTitle;
    std::string_view textPlaceholder; // "Number" for a counter, "Your text" for text
    bool singleLineText = false;

    bool contains(ShotInspectorRow row) const;
    // Two layouts that need the same widgets: the shown values may differ.
    bool sameStructure(const ShotAnnotationPanelLayout& other) const;
};

ShotAnnotationPanelLayout shotAnnotationPanelLayout(const ScreenshotDocument& document,
    const std::unordered_set<base::Uuid>& selection, ShotTool tool, ShotStyleControls controls);

} // namespace quillarbor
