#pragma once

#include <QMarginsF>
#include <QObject>
#include <QPointer>

namespace quillarbor {

class ScreenshotEditorState;
class ShotCanvasView;

// Binds a canvas to an editor state: pushes the editor view's layout values into the canvas
// and brings it up to date after the state changes what it draws. However many of those
// changes one event-loop turn makes, the canvas is brought up to date once. It installs the
// state's hook that ends in-place text editing.
class ScreenshotCanvas final : public QObject {
    Q_OBJECT

public:
    ScreenshotCanvas(ScreenshotEditorState& state, ShotCanvasView& view, QObject* parent = nullptr);
    ~ScreenshotCanvas() override;

    // Layout values of the editor view; each change updates the canvas on the next turn.
    void setShowsOutput(bool shows);
    void setInsets(const QMarginsF& insets);
    void setTrailingObstruction(double width);

    // Host updates run so far, for the tests of the one-per-turn rule.
    int updateCount() const { return updates_; }

private:
    void scheduleUpdate();
    void runUpdate();

    QPointer<ScreenshotEditorState> state_;
    QPointer<ShotCanvasView> view_;
    bool showsOutput_ = false;
    QMarginsF insets_;
    double trailingObstruction_ = 0;
    bool pending_ = false;
    int updates_ = 0;
};

} // namespace quillarbor
