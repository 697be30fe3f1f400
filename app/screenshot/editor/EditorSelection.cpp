#include "app/screenshot/editor/EditorSelection.h"

#include "app/screenshot/editor/ChangeNotifying.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace quillarbor {

EditorSelection::EditorSelection(QObject* parent) : QObject(parent)
{ }

void EditorSelection::setIDs(const ShotSelection& ids)
{
    storeNotifying(*this, ids_, ids, &EditorSelection::changed);
}

std::optional<ShotTool> EditorSelection::sharedTool(const ScreenshotDocument& document) const
{
    std::optional<ShotTool> shared;
    std::size_t count = 0;
    for (const ShotObject& object : document.objects) {
        if (!ids_.contains(object.id)) {
            continue;
        }
        if (count++ > 0 && shared != object.tool) {
            return std::nullopt;
        }
        shared = object.tool;
    }
    if (count == 0 || count != ids_.size()) {
        return std::nullopt;
    }
    return shared;
}

ShotStyleControls EditorSelection::styleControls(
    const ScreenshotDocument& document, ShotTool activeTool) const
{
    if (ids_.empty()) {
        return quillarbor::styleControls(activeTool);
    }
    std::size_t count = 0;
    ShotStyleControls shared(0xFF);
    for (const ShotObject& object : document.objects) {
        if (ids_.contains(object.id)) {
            ++count;
            shared = shared.intersection(quillarbor::styleControls(object.tool));
        }
    }
    // An image, or an id that names nothing, has no style sections to share.
    if (count == 0 || count < ids_.size()) {
        return {};
    }
    return shared;
}

std::optional<ShotArrowStyle> EditorSelection::arrowStyle(const ScreenshotDocument& document) const
{
    for (const ShotObject& object : document.objects) {
        if (ids_.contains(object.id) && usesArrowGeometry(object.tool)) {
            return object.arrowStyle.value_or(ShotArrowStyle::classic);
        }
    }
    return std::nullopt;
}

std::set<ShotTool> EditorSelection::unlockedTools(
    const ScreenshotDocument& document, const std::function<bool(ShotTool)>& accepts) const
{
    std::set<ShotTool> tools;
    for (const ShotObject& object : document.objects) {
        if (ids_.contains(object.id) && !object.locked && accepts(object.tool)) {
            tools.insert(object.tool);
        }
    }
    return tools;
}

EditorSelection::Edit EditorSelection::transforming(std::function<void(ShotObject&)> transform) const
{
    return [this, transform = std::move(transform)](ScreenshotDocument& document) {
        for (ShotObject& object : document.objects) {
            if (ids_.contains(object.id) && !object.locked) {
                transform(object);
            }
        }
    };
}

EditorSelection::Edit EditorSelection::moving(double dx, double dy) const
{
    return [this, dx, dy](ScreenshotDocument& document) {
        for (ShotObject& object : document.objects) {
            if (ids_.contains(object.id) && !object.locked) {
                object.frame.translate(dx, dy);
                for (QPointF& point : object.points) {
                    point += QPointF(dx, dy);
                }
            }
        }
        for (ShotImage& image : document.images) {
            if (ids_.contains(image.id) && !image.locked) {
                image.frame.translate(dx, dy);
            }
        }
    };
}

EditorSelection::Edit EditorSelection::deleting() const
{
    return [this](ScreenshotDocument& document) {
        std::erase_if(document.objects,
            [this](const ShotObject& object) { return ids_.contains(object.id) && !object.locked; });
        if (document.images.size() > 1) {
            std::erase_if(document.images,
                [this](const ShotImage& image) { return ids_.contains(image.id) && !image.locked; });
        }
    };
}

EditorSelection::Edit EditorSelection::arranging(bool forward) const
{
    return [this, forward](ScreenshotDocument& document) {
        std::vector<ShotObject> moved;
        std::vector<ShotObject> staying;
        for (ShotObject& object : document.objects) {
            (ids_.contains(object.id) && !object.locked ? moved : staying).push_back(std::move(object));
        }
        document.objects.clear();
        auto& first = forward ? staying : moved;
        auto& second = forward ? moved : staying;
        std::ranges::move(first, std::back_inserter(document.objects));
        std::ranges::move(second, std::back_inserter(document.objects));
    };
}

EditorSelection::Edit EditorSelection::locking(bool locked) const
{
    return [this, locked](ScreenshotDocument& document) {
        for (ShotObject& object : document.objects) {
            if (ids_.contains(object.id)) {
                object.locked = locked;
            }
        }
    };
}

EditorSelection::Edit EditorSelection::duplicating(ShotSelection& copies) const
{
    return [this, &copies](ScreenshotDocument& document) {
        std::vector<ShotObject> added;
        for (const ShotObject& object : document.objects) {
            if (!ids_.contains(object.id)) {
                continue;
            }
            ShotObject copy = object;
            copy.id = base::Uuid::random();
            copy.frame.translate(20, 20);
            for (QPointF& point : copy.points) {
                point += QPointF(20, 20);
            }
            copies.insert(copy.id);
            added.push_back(std::move(copy));
        }
        std::ranges::move(added, std::back_inserter(document.objects));
    };
}

} // namespace quillarbor

#include "moc_EditorSelection.cpp"
