#pragma once

#include "app/text/TextRecognitionFeedback.h"
#include "app/text/TextRecognitionSession.h"
#include "app/text/TextTranslationModel.h"
#include "base/Scheduler.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

class ScreenTextRecognitionView;

// Where the result window goes: on the screen with the largest share of the region, centred
// on the region when that screen's work area holds its centre (else on the work area), at
// least 20 points inside it. All in one coordinate space, any y direction.
QRectF resultWindowFrame(const std::vector<QRectF>& screenFrames, const std::vector<QRectF>& workAreas,
    const QRectF& region, double width,
    const std::function<double(double width, const QRectF& workArea)>& height);

// One recognition of a screen region the user has just selected, from the captured image to
// the text on the clipboard: the lens over the region while it is read, the copy, and when
// asked for (the result-window setting, a failed copy, translating) a small window in which
// the text can be edited, copied and translated. The workspace makes one per text capture and
// closes it before any other capture. Main thread only.
class ScreenTextRecognitionController : public QObject {
    Q_OBJECT

public:
    struct Services {
        base::Scheduler& scheduler;
        platform::MainThread& mainThread;
        base::Settings& settings;
        TextRecognitionEngines engines;
        TranslationServices translation;
        TextRecognitionFeedback::Services feedback;
        // Runs recognition work off the main thread; the thread pool when empty.
        TextRecognitionSession::Launcher launcher;
        std::function<bool()> reduceMotion;
        // The screens' frames and work areas (global, top-left origin), in the desktop's order.
        std::function<std::vector<std::pair<QRectF, QRectF>>()> screens;
        // Brings the result window forward (the shared window presenter); shows it when empty.
        std::function<void(QWidget*)> presentWindow;
        std::function<void(QWidget*)> cancelPresentation;
        // Opens the settings at the text recognition page.
        std::function<void()> openSettings;
        // Whether the application is the active one (the window floats while it is not).
        std::function<bool()> isApplicationActive;
        // False in tests that follow the model alone.
        bool showsWindows = true;
    };

    static constexpr double maximumContentWidth = 520;
    static constexpr QSizeF minimumContentSize { 360, 150 };

    explicit ScreenTextRecognitionController(Services services, QObject* parent = nullptr);
    ~ScreenTextRecognitionController() override;

    // Set by the workspace before recognize().
    bool translates = false;
    std::function<bool(const QString&)> onCopy;
    std::function<void()> onSelectAgain;

    // Shows the lens over `region` (global, top-left origin) and reads `image`.
    void recognize(const QImage& image, const QRectF& region);
    // Ends everything and removes the lens and the window; the controller can recognise again.
    void close();

    // The result window's actions.
    void startRecognition();
    void startTranslation();
    void copyText(std::optional<QString> value = std::nullopt);
    void copyTranslation(std::optional<QString> value = std::nullopt);
    void setText(const QString& text);
    void selectAnotherRegion();
    void openSettings();

    const QString& text() const { return text_; }
    bool isRecognizing() const { return isRecognizing_; }
    const std::optional<QString>& error() const { return error_; }
    bool didCopy() const { return didCopy_; }
    TextTranslationModel& translation() { return translation_; }
    TextRecognitionFeedback& feedback() { return feedback_; }
    QWidget* window() const;
    QString windowTitle() const;
    // The translation's target as the settings hold it ("" for the system language).
    QString translationTarget() const;
    // The window's content height for the current state at `width`, capped at three quarters
    // of the work area.
    double preferredContentHeight(double width, const QRectF& workArea) const;

Q_SIGNALS:
    // Any of the fields the window shows changed.
    void changed();

private:
    void handleRecognition(const TextRecognitionOutcome& outcome);
    void showResultWindow();
    void fitWindow(bool growOnly);
    void finishTranslation(const QString& text, bool copies);
    void translationDidUpdate();
    void settleLevel();
    void publish();
    void cancelTask(base::Scheduler::Token& token);
    bool readsShowResultWindow() const;

    Services services_;
    QString text_;
    bool isRecognizing_ = false;
    std::optional<QString> error_;
    bool didCopy_ = false;
    TextTranslationModel translation_;
    TextRecognitionSession recognition_;
    TextRecognitionFeedback feedback_;
    std::optional<QImage> sourceImage_;
    QRectF region_;
    bool userSized_ = false;
    std::unique_ptr<ScreenTextRecognitionView> window_;
    base::Scheduler::Token progressTask_ = 0;
    base::Scheduler::Token presentTask_ = 0;
    base::Scheduler::Token levelSettleTask_ = 0;
    QMetaObject::Connection activation_;
};

// "ocr.showResultWindow": whether every recognition also opens the result window.
inline constexpr std::string_view showRecognizedTextWindowKey = "ocr.showResultWindow";

} // namespace quillarbor
