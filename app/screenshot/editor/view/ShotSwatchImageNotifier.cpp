#include "app/screenshot/editor/view/ShotSwatchImageNotifier.h"

namespace quillarbor {

ShotSwatchImageNotifier& ShotSwatchImageNotifier::shared()
{
    static ShotSwatchImageNotifier notifier;
    return notifier;
}

} // namespace quillarbor

#include "moc_ShotSwatchImageNotifier.cpp"
