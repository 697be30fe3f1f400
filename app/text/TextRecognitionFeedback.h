#pragma once

#include "base/Scheduler.h"
#include "platform/HotKeyIdentifiers.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillarbor::platform {
class HotKeys;
}

namespace quillarbor {

class TextRecognitionLensView;

// What the lens over a recognised region shows; the feedback changes it on its timetable and
// the view draws it.
struct TextRecognitionLensModel {
    enum class Phase {
        scanning,
        recognized,
        empty,
        failed,
    };
    // The screen's size, and the region on it (top-left origin, clipped to the screen).
    QSizeF size;
    QRectF region;
    QImage image;
    Phase phase = Phase::scanning;
    // The shade around the lens (0 to 1); fades to 0 as the lens appears.
    double dim = 0;
    bool lifted = false;
    bool lensVisible = true;
    // Recognised lines in the lens (top-left origin inside the region).
    std::vector<QRectF> lines;
    bool linesShown = false;
    int shakes = 0;
    std::optional<QString> message;
    std::optional<QString> detail;
    bool capsuleVisible = false;
};

// The scanning lens over the region being read, then the outcome in a capsule beside it, gone
// by itself on a fixed timetable. The overlay is an input-transparent window above everything
// on the screen holding most of the region; Escape cancels while it scans. Timed steps run on
// the scheduler and act only on the model they were scheduled for. Main thread only.
class TextRecognitionFeedback : public QObject {
    Q_OBJECT

public:
    // The global hot key of the lens's Escape.
    static constexpr std::uint32_t escapeHotKeyIdentifier
        = platform::hotKeyIdentifiers::textRecognitionEscape;

    struct Screen {
        QRectF frame; // global, top-left origin
    };
    struct Services {
        base::Scheduler& scheduler;
        // Optional: without it there is no Escape.
        platform::HotKeys* hotKeys = nullptr;
        // The screens, in the desktop's order; empty when there are none.
        std::function<std::vector<Screen>()> screens;
        std::function<bool()> reduceMotion;
        // Whether windows can be translucent; without a compositor the window is shaped to
        // the lens and the capsule, with no shade.
        std::function<bool()> composited;
        // False in tests that follow the model alone.
        bool showsWindow = true;
    };

    explicit TextRecognitionFeedback(Services services, QObject* parent = nullptr);
    ~TextRecognitionFeedback() override;

    // Starts an overlay over `region` (global, top-left origin), replacing any earlier one at
    // once. Nothing shows when the region lies on no screen.
    void show(const QImage& image, const QRectF& region, double dim);
    void showProgress(const QString& message);
    // `lines` normalised to the image, origin at the bottom left.
    void showRecognized(const QString& message, const QString& detail, const std::vector<QRectF>& lines);
    void showEmpty(const QString& message);
    void showFailure(const QString& message);
    // The result window takes over: the lens fades at once and goes.
    void handOffToResultWindow();
    void dismiss(bool animated);

    std::function<void()> onCancel;

    // The model shown, or none.
    const TextRecognitionLensModel* model() const { return model_.get(); }
    QWidget* window() const;

Q_SIGNALS:
    void modelChanged();

private:
    void schedule(double seconds, std::function<void(TextRecognitionLensModel&)> step);
    void cancelSteps();
    void outcome(TextRecognitionLensModel::Phase phase, const QString& message, std::optional<QString> detail,
        double collapseAfter, double hideMessageAfter);
    void removeEscapeKey();
    void handleEscape();
    void tearDown();
    void changed();

    Services services_;
    std::shared_ptr<TextRecognitionLensModel> model_;
    std::unique_ptr<TextRecognitionLensView> view_;
    std::vector<base::Scheduler::Token> steps_;
    bool escapeRegistered_ = false;
};

// The region's screen: the one with the largest share of it; ties keep the earlier screen.
// None when there are no screens.
std::optional<std::size_t> screenIndexForRegion(
    const std::vector<QRectF>& screenFrames, const QRectF& region);

} // namespace quillarbor
