#pragma once

#include "app/screenshot/document/ShotObject.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotWorkspaceOperations;

// The review's decisions over the state's suggestions. Removing drops every suggestion with
// that id and keeps the others in order (none stays none); applying takes what is left.
std::optional<std::vector<ShotObject>> shotRemovingSuggestion(
    const std::optional<std::vector<ShotObject>>& suggestions, const base::Uuid& id);
std::vector<ShotObject> shotSuggestionsToApply(const std::optional<std::vector<ShotObject>>& suggestions);

// Where the review's window goes (its frame's top-left corner, screen coordinates): beside the
// editor window whose picture it reviews, on the right when it fits in `room` (the screen's work
// area), else on the left, else over the editor's right edge, where the side panel is and not the
// picture; its top in line with the editor's, kept inside the room.
QPoint shotRedactionReviewPosition(const QRect& editorFrame, const QSize& review, const QRect& room);

// The sensitive text the editor found, as a window-modal sheet, before any of it is redacted:
// one row per suggestion with its text shown as found (one line, elided) and Remove; Cancel
// drops them all, Apply Redactions turns the rest into redactions in one undo step.
//
// Placement: the view creates one per editor window, parented to the window; it opens itself
// (QDialog::open) beside the window while the state's sensitiveRegions holds a list and closes
// when it goes.
// Every way of closing it clears sensitiveRegions.
class ShotRedactionReview : public QDialog {
    Q_OBJECT
public:
    explicit ShotRedactionReview(ScreenshotEditorState& state, QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* applyButton() const { return apply_; }
    // The Remove button of each row, in the list's order.
    const std::vector<QPushButton*>& removeButtons() const { return removes_; }

    void remove(const base::Uuid& id);
    void applyRedactions();

private:
    void follow();
    void rebuildRows();
    void placeBesideEditor();

    ScreenshotEditorState& state_;
    QWidget* rows_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::vector<QPushButton*> removes_;
    QPushButton* cancel_ = nullptr;
    QPushButton* apply_ = nullptr;
};

// The name a preset is saved under: as typed, spaces and all; nothing typed gives "My Preset"
// in the interface language.
QString shotPresetNameToSave(const QString& typed);

// Names the document's current background before the workspace stores it as a preset: an
// alert with a Name field, Cancel and Save. The field keeps the last name typed in this window
// from one opening to the next. Save is disabled when the workspace cannot store presets.
//
// Placement: the view creates one per editor window, parented to the window; the background
// panel's Save Preset entry calls prompt().
class ShotPresetNamePrompt : public QDialog {
    Q_OBJECT
public:
    ShotPresetNamePrompt(
        ScreenshotEditorState& state, ScreenshotWorkspaceOperations* workspace, QWidget* parent = nullptr);

    void prompt();
    void save();

    QLineEdit* nameField() const { return name_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    ScreenshotEditorState& state_;
    ScreenshotWorkspaceOperations* workspace_;
    QLineEdit* name_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
};

} // namespace quillarbor
