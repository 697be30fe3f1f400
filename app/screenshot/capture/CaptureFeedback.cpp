#include "app/screenshot/capture/CaptureFeedback.h"

#include "app/localization/Localization.h"
#include "app/screenshot/capture/CaptureSoundModule.h"
#include "base/Settings.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace quillarbor {

namespace {

struct SoundEntry {
    CaptureSound sound;
    std::string_view raw;
    std::string_view title;
};
constexpr SoundEntry soundTable[] = {
    { CaptureSound::softTap, "capture-soft-tap", localizable("Soft Tap") },
    { CaptureSound::woodTap, "capture-wood-tap", localizable("Wood Tap") },
    { CaptureSound::waterDrop, "capture-water-drop", localizable("Water Drop") },
    { CaptureSound::softChime, "capture-soft-chime", localizable("Soft Chime") },
    { CaptureSound::doubleTap, "capture-double-tap", localizable("Double Tap (Default)") },
};

const SoundEntry& entry(CaptureSound sound)
{
    return soundTable[static_cast<std::size_t>(sound)];
}

} // namespace

std::string_view rawValue(CaptureSound sound)
{
    return entry(sound).raw;
}

std::optional<CaptureSound> captureSoundFromRaw(std::string_view raw)
{
    for (const SoundEntry& candidate : soundTable) {
        if (candidate.raw == raw) {
            return candidate.sound;
        }
    }
    return std::nullopt;
}

QString captureSoundTitle(CaptureSound sound)
{
    return QString::fromStdString(localized(entry(sound).title));
}

std::optional<std::filesystem::path> captureSoundFile(
    CaptureSound sound, const std::filesystem::path& resources)
{
    const std::string name = std::string(rawValue(sound)) + ".wav";
    std::error_code error;
    for (const std::filesystem::path& candidate : { resources / name, resources / "CaptureSounds" / name }) {
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::filesystem::path defaultSoundResources()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return executable.parent_path().parent_path() / "share" / "quillarbor";
}

CaptureSoundPlayer::CaptureSoundPlayer(std::filesystem::path resources) : resources_(std::move(resources))
{ }

CaptureSoundPlayer::~CaptureSoundPlayer() = default;

bool CaptureSoundPlayer::play(CaptureSound sound, double volume)
{
    if (playingSound_) {
        // There is an effect only where the module is open.
        capture_sound_module::soundTable()->stop(playingSound_.get());
        playingSound_.reset();
    }
    if (!std::isfinite(volume) || volume <= 0) {
        return false;
    }
    const std::optional<std::filesystem::path> file = captureSoundFile(sound, resources_);
    if (!file) {
        return false;
    }
    const capture_sound_module::Table* sounds = capture_sound_module::soundTable();
    QObject* effect
        = sounds != nullptr ? sounds->play(*file, static_cast<float>(std::min(volume, 1.0))) : nullptr;
    if (effect == nullptr) {
        return false;
    }
    playingSound_.reset(effect);
    return true;
}

CaptureFeedbackController::CaptureFeedbackController(base::Settings& defaults,
    std::function<void(CaptureSound, double)> playSound, std::function<void()> showVisual)
    : defaults_(defaults), playSound_(std::move(playSound)), showVisual_(std::move(showVisual))
{ }

double CaptureFeedbackController::soundVolume() const
{
    const std::optional<nlohmann::json> value = defaults_.value(captureFeedbackSettings::volume);
    if (!value || !value->is_number()) {
        return captureFeedbackSettings::defaultVolume;
    }
    const double volume = value->get<double>();
    if (!std::isfinite(volume)) {
        return 0.45;
    }
    return std::clamp(volume, 0.0, 1.0);
}

void CaptureFeedbackController::handleSuccessfulCapture()
{
    if (defaults_.optionalBoolean(captureFeedbackSettings::soundEnabled) != false) {
        const CaptureSound sound = captureSoundFromRaw(
            defaults_.text(captureFeedbackSettings::sound, rawValue(CaptureSound::doubleTap)))
                                       .value_or(CaptureSound::doubleTap);
        const double volume = soundVolume();
        if (volume > 0 && playSound_) {
            playSound_(sound, volume);
        }
    }
    if (defaults_.optionalBoolean(captureFeedbackSettings::visualEnabled) == false) {
        return;
    }
    if (showVisual_) {
        showVisual_();
    }
}

} // namespace quillarbor

#include "moc_CaptureFeedback.cpp"
