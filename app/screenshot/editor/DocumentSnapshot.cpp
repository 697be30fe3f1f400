#include "app/screenshot/editor/DocumentSnapshot.h"

#include <utility>

namespace quillarbor {

SharedShotObjects shareObjects(const std::vector<ShotObject>& objects)
{
    SharedShotObjects shared;
    shared.reserve(objects.size());
    for (const ShotObject& object : objects) {
        shared.push_back(std::make_shared<const ShotObject>(object));
    }
    return shared;
}

DocumentSnapshot::DocumentSnapshot(ScreenshotDocument document, SharedShotObjects objects)
    : header_(std::move(document)), objects_(std::move(objects))
{
    // The shared list holds the annotations; the header keeps every other field.
    header_.objects.clear();
    header_.objects.shrink_to_fit();
}

ScreenshotDocument DocumentSnapshot::document() const
{
    ScreenshotDocument document = header_;
    document.objects.reserve(objects_.size());
    for (const auto& object : objects_) {
        document.objects.push_back(*object);
    }
    return document;
}

} // namespace quillarbor
