#include "app/screenshot/editor/view/ShotAnnotationPanelLayout.h"

#include "app/localization/Localization.h"
#include "app/screenshot/editor/EditorSelection.h"

#include <algorithm>

namespace quillarbor {

namespace {

constexpr double textSizeUpper = 240;
constexpr double counterSizeUpper = 160;

const ShotObject* firstSelectedObject(const ScreenshotDocument& document, const ShotSelection& selection)
{
    const auto found = std::ranges::find_if(
        document.objects, [&selection](const ShotObject& object) { return selection.contains(object.id); });
    return found == document.objects.end() ? nullptr : &*found;
}

bool namesObject(const ScreenshotDocument& document, const base::Uuid& id)
{
    return std::ranges::any_of(document.objects, [&id](const ShotObject& object) { return object.id == id; });
}

std::optional<ShotTool> selectionTool(const ScreenshotDocument& document, const ShotSelection& selection)
{
    std::optional<ShotTool> shared;
    std::size_t count = 0;
    for (const ShotObject& object : document.objects) {
        if (!selection.contains(object.id)) {
            continue;
        }
        if (shared && *shared != object.tool) {
            return std::nullopt;
        }
        shared = object.tool;
        ++count;
    }
    // An image or an id that names nothing among the selection: no one tool.
    return count == selection.size() ? shared : std::nullopt;
}

} // namespace

std::string_view shotAlignmentTitle(std::string_view key)
{
    static constexpr std::array<std::string_view, 8> titles = { localizable("Left"), localizable("Center"),
        localizable("Right"), localizable("Top"), localizable("Middle"), localizable("Bottom"),
        localizable("Horizontal"), localizable("Vertical") };
    const auto found = std::ranges::find(shotAlignmentKeys, key);
    return found == shotAlignmentKeys.end() ? std::string_view {}
                                            : titles[std::size_t(found - shotAlignmentKeys.begin())];
}

ShotStyleControls shotInspectorControls(
    const ScreenshotDocument& document, const std::unordered_set<base::Uuid>& selection, ShotTool tool)
{
    if (selection.empty()) {
        return styleControls(tool);
    }
    bool any = false;
    ShotStyleControls shared(0xFF);
    for (const ShotObject& object : document.objects) {
        if (selection.contains(object.id)) {
            any = true;
            shared = shared.intersection(styleControls(object.tool));
        }
    }
    return any ? shared : ShotStyleControls {};
}

bool ShotAnnotationPanelLayout::contains(ShotInspectorRow row) const
{
    return std::ranges::find(rows, row) != rows.end();
}

bool ShotAnnotationPanelLayout::sameStructure(const ShotAnnotationPanelLayout& other) const
{
    const auto tool = [](const std::optional<ShotObject>& object) {
        return object ? std::optional(object->tool) : std::nullopt;
    };
    const auto id = [](const auto& item) { return item ? std::optional(item->id) : std::nullopt; };
    // A text field belongs to its annotation: another one selected starts a new field.
    return rows == other.rows && title == other.title && strengthTitle == other.strengthTitle
        && sizeTitle == other.sizeTitle && fillTitle == other.fillTitle
        && textPlaceholder == other.textPlaceholder && tool(firstSelected) == tool(other.firstSelected)
        && (!contains(ShotInspectorRow::text) || id(firstSelected) == id(other.firstSelected))
        && id(selectedImage) == id(other.selectedImage);
}

ShotAnnotationPanelLayout shotAnnotationPanelLayout(const ScreenshotDocument& document,
    const std::unordered_set<base::Uuid>& selection, ShotTool tool, ShotStyleControls controls)
{
    ShotAnnotationPanelLayout layout;
    if (const ShotObject* first = firstSelectedObject(document, selection)) {
        layout.firstSelected = *first;
    }
    layout.inspectedTool = selection.empty() ? std::optional(tool) : selectionTool(document, selection);
    if (selection.size() == 1 && !namesObject(document, *selection.begin())) {
        const base::Uuid& id = *selection.begin();
        const auto image
            = std::ranges::find_if(document.images, [&id](const ShotImage& image) { return image.id == id; });
        if (image != document.images.end()) {
            layout.selectedImage = *image;
        }
    }

    if (selection.size() >= 2) {
        layout.title = localizable("Multiple Selection");
    } else if (!layout.inspectedTool) {
        layout.title = localizable("Image");
    } else {
        layout.title = title(*layout.inspectedTool);
    }

    const std::optional<ShotTool> inspected = layout.inspectedTool;
    layout.strengthTitle = inspected == ShotTool::blur ? localizable("Blur Strength")
        : inspected == ShotTool::pixelate              ? localizable("Pixelation Strength")
                                                       : localizable("Effect Strength");
    const bool counter = inspected == ShotTool::counter;
    layout.sizeTitle = counter ? localizable("Size") : localizable("Text Size");
    layout.sizeUpper = counter ? counterSizeUpper : textSizeUpper;
    layout.fillTitle = inspected == ShotTool::text ? localizable("Text Background") : localizable("Filled");

    auto& rows = layout.rows;
    rows.push_back(ShotInspectorRow::title);
    if (layout.selectedImage) {
        rows.push_back(ShotInspectorRow::imageSize);
    }
    if (selection.size() == 1 && layout.firstSelected
        && (layout.firstSelected->tool == ShotTool::text
            || layout.firstSelected->tool == ShotTool::counter)) {
        rows.push_back(ShotInspectorRow::text);
        layout.singleLineText = layout.firstSelected->tool == ShotTool::counter;
        layout.textPlaceholder = layout.singleLineText ? localizable("Number") : localizable("Your text");
    }
    if (selection.empty() && tool == ShotTool::highlighter) {
        rows.push_back(ShotInspectorRow::followTextLines);
    }
    const std::pair<ShotStyleControl, ShotInspectorRow> styleRows[] = {
        { ShotStyleControl::color, ShotInspectorRow::color },
        { ShotStyleControl::stroke, ShotInspectorRow::stroke },
        { ShotStyleControl::strength, ShotInspectorRow::strength },
        { ShotStyleControl::size, ShotInspectorRow::size },
        { ShotStyleControl::fill, ShotInspectorRow::fill },
        { ShotStyleControl::opacity, ShotInspectorRow::opacity },
    };
    for (const auto& [control, row] : styleRows) {
        if (controls.contains(control)) {
            rows.push_back(row);
        }
    }
    if (layout.firstSelected) {
        rows.push_back(ShotInspectorRow::objectActions);
    }
    if (selection.size() >= 2) {
        rows.push_back(ShotInspectorRow::alignDistribute);
    }
    rows.push_back(ShotInspectorRow::hint);
    if (document.images.size() >= 2) {
        rows.push_back(ShotInspectorRow::arrangeImages);
    }
    return layout;
}

} // namespace quillarbor
