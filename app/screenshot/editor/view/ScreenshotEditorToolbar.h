#pragma once

#include "app/screenshot/document/ShotTool.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace quillarbor::imagehosting {
class ImageHostingStore;
}

namespace quillarbor {

class ScreenshotEditorView;
class ShotProminentIconButton;
class ShotToolbarButton;
class ShotToolGroupButton;

// The tools that share one toolbar button, in menu order.
inline constexpr std::array<ShotTool, 4> shotArrowGroup { ShotTool::arrow, ShotTool::curvedArrow,
    ShotTool::doubleArrow, ShotTool::line };
inline constexpr std::array<ShotTool, 4> shotRedactionGroup { ShotTool::redact, ShotTool::blur,
    ShotTool::pixelate, ShotTool::spotlight };

// The tooltip and accessible name of a tool's control: its title, then its key ("Rectangle
// · R"); the text tool adds how to use it; tools without a key have the title alone.
QString shotToolHelp(ShotTool tool);

// The controls of the editor's top bar, built into the view's tool and action strips and kept
// in step with the editor state: the tool strip (select, the arrow group, the shape, pen, text
// and counter tools, the redaction group, crop, then Background and the inspector toggle) and
// the action strip (Undo, Redo, the image menu, the upload button while a host profile exists,
// Copy and Export…). A control whose workspace operation is missing is disabled.
class ScreenshotEditorToolbar final : public QObject {
    Q_OBJECT

public:
    explicit ScreenshotEditorToolbar(ScreenshotEditorView& view);
    ~ScreenshotEditorToolbar() override;

    // Runs when the image menu's button is pressed.
    std::function<void()> onImageMenu;
    // Makes the upload control (the image hosting button) given the action it calls with a
    // profile id; without it there is no upload button.
    using UploadAction = std::function<void(std::optional<QUuid> profileID)>;
    std::function<QWidget*(UploadAction)> makeUploadButton;

    ShotToolbarButton* toolButton(ShotTool tool) const;
    ShotToolGroupButton& arrowGroup() const { return *arrowGroup_; }
    ShotToolGroupButton& redactionGroup() const { return *redactionGroup_; }
    ShotToolbarButton& backgroundButton() const { return *background_; }
    ShotToolbarButton& inspectorButton() const { return *inspector_; }
    ShotToolbarButton& undoButton() const { return *undo_; }
    ShotToolbarButton& redoButton() const { return *redo_; }
    ShotToolbarButton& imageMenuButton() const { return *more_; }
    QWidget* uploadButton() const { return upload_.data(); }
    ShotToolbarButton& copyButton() const { return *copy_; }
    ShotProminentIconButton& exportButton() const { return *export_; }

    // The controls in strip order, as shown now (the upload button only while it exists).
    std::vector<QWidget*> toolStripControls() const;
    std::vector<QWidget*> actionStripControls() const;

    // Brings every control in step with the state and the host profiles.
    void refresh();

private:
    ShotToolbarButton* makeToolButton(ShotTool tool);
    ShotToolGroupButton* makeGroupButton(std::span<const ShotTool> tools);
    void chooseTool(ShotTool tool);
    void refreshUploadButton();

    ScreenshotEditorView& view_;
    std::vector<std::pair<ShotTool, ShotToolbarButton*>> toolButtons_;
    ShotToolGroupButton* arrowGroup_ = nullptr;
    ShotToolGroupButton* redactionGroup_ = nullptr;
    ShotToolbarButton* background_ = nullptr;
    // What the background button's icon was last painted with.
    QColor backgroundIconInk_;
    qreal backgroundIconRatio_ = 0;
    ShotToolbarButton* inspector_ = nullptr;
    ShotToolbarButton* undo_ = nullptr;
    ShotToolbarButton* redo_ = nullptr;
    ShotToolbarButton* more_ = nullptr;
    QPointer<QWidget> upload_;
    ShotToolbarButton* copy_ = nullptr;
    ShotProminentIconButton* export_ = nullptr;
    std::uint64_t hostingObserver_ = 0;
    // Kept from construction: the toolbar goes while the view is being destroyed, when the
    // view can no longer be asked for it.
    imagehosting::ImageHostingStore* hosting_ = nullptr;
};

} // namespace quillarbor
