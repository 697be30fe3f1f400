#pragma once

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;

namespace quillarbor {

namespace platform {
class MainThread;
class PanelFocus;
class TaskbarHints;
} // namespace platform

class ScreenshotEditorState;
class ShotPinSettings;
class ShotPinView;
class WindowPresentation;

// What pins need from the desktop; every member may be absent (tests, no window manager).
struct ShotPinEnvironment {
    // Skip taskbar and pager, above, and which desktops the pin shows on, set before mapping.
    platform::TaskbarHints* hints = nullptr;
    // The pin's window takes no input focus from the window manager; a click hands it the
    // keyboard here and hiding gives the keyboard back.
    platform::PanelFocus* focus = nullptr;
    // Asked to forget a pending presentation once the user has moved the pin.
    WindowPresentation* presentation = nullptr;
    // Only a compositor shows the windows behind a see-through image.
    std::function<bool()> hasCompositor;
    std::function<bool()> reduceMotion;
    // Scales the image for the screen off the main thread; without them it is scaled in place.
    platform::MainThread* mainThread = nullptr;
    std::function<void(std::function<void()>)> background;
};

// The pin's geometry, in logical pixels with y growing downwards.
//
// A pixel size with a zero, negative or non-finite side counts as 1 pixel on that side.
QSizeF shotPinPixelSize(QSizeF pixelSize);
// The image at one image pixel per device pixel, its longer side at most 480 and within the
// visible area, never enlarged, centred on the area. `scale` is the screen's device pixel
// ratio; without a screen, a 1000 × 800 area at ratio 2.
QRectF shotPinInitialFrame(QSizeF pixelSize, std::optional<QRectF> visibleArea, double scale);
// The user may shrink a pin until its longer side is 80; a smaller pin not at all.
QSizeF shotPinMinimumSize(QSizeF size);
// A new image for a pin at `frame`: the top-left corner stays, the width too unless the image's
// proportions or the screen (`screenSize`, or 1000 × 800 without one) forbid it, and the height
// follows the image. Nothing when the image's proportions are unusable.
std::optional<QRectF> shotPinRefitFrame(QRectF frame, QSizeF imageSize, std::optional<QSizeF> screenSize);
// The control bar needs 196 across; a narrower pin gets the compact menu.
bool shotPinShowsControlBar(double width);

// The edges a pointer press grabs to resize the pin.
enum ShotPinEdge : unsigned {
    shotPinNoEdge = 0,
    shotPinLeft = 1,
    shotPinRight = 2,
    shotPinTop = 4,
    shotPinBottom = 8
};
// The edges within the grab band of the frame's border, for a point inside the frame.
unsigned shotPinEdgesAt(QSizeF size, QPointF point);
// `start` dragged by `delta` at `edges`: the proportions of `aspect` kept, never below
// `minimum`, the opposite edges staying where they were.
QRectF shotPinResizedFrame(QRectF start, unsigned edges, QPointF delta, QSizeF aspect, QSizeF minimum);

// The pin's top-level window: frameless, managed, above other windows, kept off the task bar
// and pager, never given the input focus by the window manager. Escape hides it (also when
// locked); arrow keys move it 1, with Shift 10, unless it is locked.
class ShotPinPanel final : public QWidget {
    Q_OBJECT
public:
    ShotPinPanel(ShotPinSettings& settings, const ShotPinEnvironment& environment);
    ~ShotPinPanel() override;

    static constexpr int arrowStep = 1;
    static constexpr int shiftArrowStep = 10;

    bool isMovable() const { return movable_; }
    void setMovable(bool movable) { movable_ = movable; }
    bool isResizable() const { return resizable_; }
    void setResizable(bool resizable) { resizable_ = resizable; }
    void setOnAllDesktops(bool all);

    // Maps the panel with its desktop hints in place; a mapped panel is only raised.
    void orderFront();
    // Unmaps the panel, handing the keyboard back when it had it.
    void orderOut();
    // Gives the panel the keyboard after a press at `eventTime`.
    void takeKeyboard(std::uint32_t eventTime);

    // The proportions and least size the pointer keeps when resizing.
    QSizeF contentAspect;
    QSizeF minimumContentSize;
    // Called when the user moves the panel by pointer or keys.
    std::function<void()> onUserMoved;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    friend class ShotPinMoveView;

    QPointer<ShotPinSettings> settings_;
    ShotPinEnvironment environment_;
    bool movable_ = true;
    bool resizable_ = true;
    bool hasKeyboard_ = false;
    bool systemMoving_ = false;
};

// Under the controls: a press anywhere else moves the pin (the window manager drags it) or,
// on its border, resizes it keeping its proportions.
class ShotPinMoveView final : public QWidget {
    Q_OBJECT
public:
    ShotPinMoveView(ShotPinSettings& settings, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ShotPinPanel* panel() const;

    QPointer<ShotPinSettings> settings_;
    unsigned resizing_ = shotPinNoEdge;
    bool moving_ = false;
    bool pressed_ = false;
    bool systemMove_ = false;
    QRectF startFrame_;
    QPointF startPointer_;
};

// Above the move view: the controls, taking the pointer only in the close button's 42 × 42
// square at the top right and the bar's 220 × 52 band at the bottom, and only while the pin is
// hovered; elsewhere presses fall through to the move view.
class ShotPinHostingView final : public QWidget {
    Q_OBJECT
public:
    ShotPinHostingView(ShotPinSettings& settings, bool translucent, std::function<bool()> reduceMotion,
        QWidget* parent = nullptr);

    static constexpr QSizeF closeRegion { 42, 42 };
    static constexpr QSizeF barRegion { 220, 52 };
    // Where a press reaches the controls while hovered, in the view's coordinates.
    static bool takesPointerAt(QSizeF size, QPointF point);

    ShotPinView& view() const { return *view_; }
    double controlsOpacity() const { return controlsOpacity_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void syncHover();
    void setControlsOpacity(double opacity);

    QPointer<ShotPinSettings> settings_;
    std::function<bool()> reduceMotion_;
    ShotPinView* view_ = nullptr;
    QVariantAnimation* fade_ = nullptr;
    double controlsOpacity_ = 0.0;
};

// The panel's content: the image at the pin's size and opacity, the move view over it and the
// hosting view on top; follows the pointer in and out.
class ShotPinContainer final : public QWidget {
    Q_OBJECT
public:
    ShotPinContainer(ShotPinSettings& settings, const ShotPinEnvironment& environment, bool translucent,
        QWidget* parent = nullptr);
    ~ShotPinContainer() override;

    ShotPinMoveView& interaction() const { return *interaction_; }
    ShotPinHostingView& host() const { return *host_; }
    // `hovered` from where the pointer is now: false unless the pin shows and holds it.
    void updateHover();
    // The copy of the image painted now, at the pin's size in device pixels once scaled.
    const QImage& shownImage() const { return scaled_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void rescale();

    QPointer<ShotPinSettings> settings_;
    ShotPinEnvironment environment_;
    bool translucent_ = false;
    ShotPinMoveView* interaction_ = nullptr;
    ShotPinHostingView* host_ = nullptr;
    QImage scaled_;
    qint64 scaledSource_ = 0;
    QSize pendingSize_;
    qint64 pendingSource_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One pinned image: its panel and state. The workspace keeps one per pinned document and
// shows, refits, hides or drops it; hiding keeps place, size, opacity and lock for the next
// `present()`. Main thread.
class ShotPinController {
public:
    // `pixelSize`: the image's size in pixels; `title` names the window for the window manager.
    ShotPinController(QImage image, QSizeF pixelSize, const QString& title, ShotPinEnvironment environment);
    // The editor's preview at the document's output size (turned a quarter when it is), titled
    // after the document.
    ShotPinController(const ScreenshotEditorState& state, ShotPinEnvironment environment);
    ~ShotPinController();
    ShotPinController(const ShotPinController&) = delete;
    ShotPinController& operator=(const ShotPinController&) = delete;

    // A new image; the pin keeps its top-left corner and width where it can. No image changes
    // nothing.
    void fitToImage(std::optional<QImage> image);
    // Shows the pin, fading in unless motion is reduced.
    void present();
    // Hides the pin (its controls with it) until the next present().
    void orderOut();
    bool isVisible() const;

    ShotPinPanel& window() { return *window_; }
    ShotPinSettings& settings() { return *settings_; }
    ShotPinContainer& container() { return *container_; }

    static constexpr int fadeMilliseconds = 180;

private:
    void applyFrame(const QRectF& frame);

    ShotPinEnvironment environment_;
    std::unique_ptr<ShotPinSettings> settings_;
    std::unique_ptr<ShotPinPanel> window_;
    ShotPinContainer* container_ = nullptr;
    QVariantAnimation* fade_ = nullptr;
};

} // namespace quillarbor
