#include "app/screenshot/editor/DocumentCommit.h"

#include "app/screenshot/document/DocumentValidation.h"
#include "app/screenshot/document/ShotText.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace quillarbor {

namespace {

QString validationMessage(const ScreenshotDocument& document)
{
    auto valid = validateDocument(document);
    return valid ? QString() : QString::fromStdString(localizedDescription(valid.error()));
}

} // namespace

std::expected<std::optional<DocumentCommit>, QString> DocumentCommit::prepare(
    const ScreenshotDocument& before, const SharedShotObjects& sharedBefore, const Edit& edit)
{
    ScreenshotDocument working = before;
    edit(working);

    if (QString message = validationMessage(working); !message.isNull()) {
        return std::unexpected(message);
    }

    // Earlier annotations win when two share an id.
    std::unordered_map<base::Uuid, std::size_t> previousByID;
    previousByID.reserve(before.objects.size());
    for (std::size_t index = 0; index < before.objects.size(); ++index) {
        previousByID.emplace(before.objects[index].id, index);
    }
    std::unordered_set<base::Uuid> changedIDs;
    std::unordered_set<base::Uuid> workingIDs;
    workingIDs.reserve(working.objects.size());
    // For each annotation of the working copy, the shared value it may keep.
    SharedShotObjects shared(working.objects.size());
    for (std::size_t index = 0; index < working.objects.size(); ++index) {
        ShotObject& object = working.objects[index];
        workingIDs.insert(object.id);
        auto found = previousByID.find(object.id);
        const ShotObject* previous = found == previousByID.end() ? nullptr : &before.objects[found->second];
        if (previous && *previous == object) {
            shared[index] = sharedBefore[found->second];
            continue;
        }
        if (object.tool == ShotTool::text) {
            object.frame.setSize(measureShotText(object.text, object.fontSize));
        }
        if (object.tool == ShotTool::counter && previous
            && (previous->fontSize != object.fontSize || previous->text != object.text)) {
            const QPointF centre = object.frame.center();
            object.frame.setSize(counterBadgeSize(object.text, object.fontSize));
            object.frame.moveCenter(centre);
        }
        if (!previous || previous->bounds() != object.bounds()) {
            changedIDs.insert(object.id);
        }
    }

    const QRectF cropBefore = working.effectiveCrop();
    QPointF offset;
    const bool imagesChanged = working.images != before.images;
    const bool removed = std::ranges::any_of(
        before.objects, [&workingIDs](const ShotObject& object) { return !workingIDs.contains(object.id); });
    const bool normalizes = !changedIDs.empty() || removed || imagesChanged;
    if (normalizes) {
        offset = normalizeDocument(working, changedIDs, imagesChanged);
    }
    const bool expanded = offset.x() != 0 || offset.y() != 0 || working.effectiveCrop() != cropBefore;

    if (working == before) {
        return std::nullopt;
    }
    if (working.ocrText == before.ocrText) {
        working.ocrText.clear();
    }
    if (QString message = validationMessage(working); !message.isNull()) {
        return std::unexpected(message);
    }

    for (std::size_t index = 0; index < working.objects.size(); ++index) {
        // Normalisation may have moved an annotation that the edit left alone.
        if (!shared[index] || (normalizes && !(*shared[index] == working.objects[index]))) {
            shared[index] = std::make_shared<const ShotObject>(working.objects[index]);
        }
    }

    const bool visibleChanged = working.effectiveCrop() != before.effectiveCrop();
    return DocumentCommit { std::move(working), std::move(shared), offset, expanded, visibleChanged };
}

} // namespace quillarbor
