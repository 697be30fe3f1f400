// The capture sounds' Qt Multimedia code, in the sound module or linked in.

#include "app/screenshot/capture/CaptureSoundModule.h"

#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace quillarbor::capture_sound_module {

QObject* qtPlay(const std::filesystem::path& file, float volume)
{
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    effect->setVolume(volume);
    if (effect->status() == QSoundEffect::Error) {
        return nullptr;
    }
    // The effect decodes the file in the background and starts once it has it.
    effect->play();
    return effect.release();
}

void qtStop(QObject* effect)
{
    if (auto* sound = qobject_cast<QSoundEffect*>(effect)) {
        sound->stop();
    }
}

} // namespace quillarbor::capture_sound_module
