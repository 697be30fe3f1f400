#pragma once

#include <QObject>

#ifndef Q_MOC_RUN
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#endif

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// The keys of the feedback after each recorded copy, which the settings page writes.
namespace captureFeedbackSettings {
inline constexpr std::string_view soundEnabled = "captureSoundEnabled";
inline constexpr std::string_view sound = "captureSound";
inline constexpr std::string_view volume = "captureSoundVolume";
inline constexpr double defaultVolume = 0.45;
inline constexpr std::string_view visualEnabled = "captureVisualFeedbackEnabled";
} // namespace captureFeedbackSettings

// The five built-in capture sounds, stored under captureFeedbackSettings::sound by raw value;
// the order is the list order.
enum class CaptureSound { softTap, woodTap, waterDrop, softChime, doubleTap };
inline constexpr std::array allCaptureSounds { CaptureSound::softTap, CaptureSound::woodTap,
    CaptureSound::waterDrop, CaptureSound::softChime, CaptureSound::doubleTap };
std::string_view rawValue(CaptureSound sound);
std::optional<CaptureSound> captureSoundFromRaw(std::string_view raw);
// The localized title the settings list shows.
QString captureSoundTitle(CaptureSound sound);
// The sound's WAV file: "<raw value>.wav" in `resources`, else in its "CaptureSounds" folder.
std::optional<std::filesystem::path> captureSoundFile(
    CaptureSound sound, const std::filesystem::path& resources);
// <prefix>/share/quillarbor beside the running program's bin folder.
std::filesystem::path defaultSoundResources();

// Plays capture sounds; a new one always cuts off the previous one. Main thread.
class CaptureSoundPlayer final : public QObject {
    Q_OBJECT
public:
    explicit CaptureSoundPlayer(std::filesystem::path resources = defaultSoundResources());
    ~CaptureSoundPlayer() override;

    // False when the volume is not a positive finite number or the sound has no file.
    bool play(CaptureSound sound, double volume);

private:
    std::filesystem::path resources_;
    // A sound effect of the sound module.
    std::unique_ptr<QObject> playingSound_;
};

// Decides after each successful recording whether to play a sound, which and how loud, and
// whether to show the tray's confirmation, from the four capture feedback settings.
class CaptureFeedbackController {
public:
    CaptureFeedbackController(base::Settings& defaults, std::function<void(CaptureSound, double)> playSound,
        std::function<void()> showVisual);

    void handleSuccessfulCapture();
    // "captureSoundVolume" clamped to 0...1; 0.45 when absent, not a number or not finite.
    double soundVolume() const;

private:
    base::Settings& defaults_;
    std::function<void(CaptureSound, double)> playSound_;
    std::function<void()> showVisual_;
};

} // namespace quillarbor
