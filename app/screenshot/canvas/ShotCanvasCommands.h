#pragma once

#include <QPoint>
#include <QPointF>
#include <QString>

#include <memory>

class QKeyEvent;
class QMenu;

namespace quillarbor {

class ShotCanvasView;
struct ShotCanvasServices;

// The canvas's commands: the keys that edit the state (tools, arrows, undo, zoom, the crop's
// Return and Escape) and the context menu over an annotation. Space held turns the pointer
// into a pan.
class ShotCanvasCommands {
public:
    ShotCanvasCommands(ShotCanvasView& view, const ShotCanvasServices& services);
    ShotCanvasCommands(const ShotCanvasCommands&) = delete;
    ShotCanvasCommands& operator=(const ShotCanvasCommands&) = delete;

    // Whether a Ctrl key is the canvas's own, to come before the window's shortcuts.
    bool ownsShortcut(const QKeyEvent& event) const;
    // Runs the command of a key; false when the key is none of the canvas's.
    bool keyPress(const QKeyEvent& event);
    // False when the released key is none of the canvas's.
    bool keyRelease(const QKeyEvent& event);
    void focusLost();
    bool spaceHeld() const { return spaceHeld_; }

    // The context menu for a point of the view; none while a crop is chosen.
    std::unique_ptr<QMenu> makeContextMenu(QPointF viewPoint);
    void showContextMenu(QPointF viewPoint, QPoint globalPoint);

private:
    // What the key names for tool letters and Ctrl shortcuts, read on the first layout group.
    QString keyCharacters(const QKeyEvent& event) const;

    ShotCanvasView& view_;
    const ShotCanvasServices& services_;
    bool spaceHeld_ = false;
};

} // namespace quillarbor
