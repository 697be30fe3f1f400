#pragma once

class QMenu;

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotEditorView;
struct ShotPreset;

// Fills `menu` with the presets menu: the user presets to apply, Save Preset…, Apply After
// Capture, Import and Export, and Delete. Read afresh each time the menu opens, so a window
// never offers a list or an auto-apply choice another window has changed since.
void fillShotPresetsMenu(QMenu& menu, ScreenshotEditorView& view);
// Replaces the document's whole background by the preset's: one undo step.
void applyShotPreset(ScreenshotEditorState& state, const ShotPreset& preset);
// Removes the preset from the list at once and has the workspace write the store; a failed
// write shows its error and puts the preset back where it was.
void deleteShotPreset(ScreenshotEditorView& view, const ShotPreset& preset);

} // namespace quillarbor
