#include "app/screenshot/previews/ShotDragPreparation.h"

#include "app/screenshot/previews/ShotDragPayload.h"
#include "base/Log.h"
#include "platform/MainThread.h"

#include <utility>

namespace quillarbor {

ShotDragPreparation::ShotDragPreparation(ShotDragPreparationEnvironment environment)
    : environment_(std::move(environment))
{ }

ShotDragPreparation::~ShotDragPreparation()
{
    if (preparing_) {
        preparing_->request_stop();
    }
}

void ShotDragPreparation::prepare(const ScreenshotDocument& document, ShotPngRenderer render)
{
    // One copy for the press's drag and the preparation: the editor hands the same document
    // again at each change of its render, and a large one took milliseconds per copy.
    if (!document_ || *document_ != document) {
        document_ = std::make_shared<const ScreenshotDocument>(document);
    }
    const std::string key = shotRevisionKey(*document_);
    if (key == revision_) {
        return;
    }
    revision_ = key;
    payload_.reset();
    if (preparing_) {
        preparing_->request_stop();
    }
    if (!environment_.background || !environment_.folder) {
        return;
    }
    auto stop = std::make_shared<std::stop_source>();
    preparing_ = stop;
    std::weak_ptr<bool> alive = alive_;
    environment_.background([this, alive, stop, key, document = document_, folder = environment_.folder,
                                render = std::move(render), mainThread = environment_.mainThread] {
        auto prepared = folder->preparePayload(*document, render, stop->get_token());
        mainThread->post([this, alive, stop, key, documentID = document->id, prepared = std::move(prepared)] {
            if (alive.expired()) {
                return;
            }
            if (preparing_ == stop) {
                preparing_.reset();
            }
            if (!prepared) {
                if (prepared.error().kind != ShotPayloadFailure::Kind::cancelled) {
                    base::log::error(base::LogCategory::Capture,
                        "The drag file of a screenshot could not be prepared: {}", prepared.error().message);
                }
                // A failed preparation is started again by the next press; a newer one is left be.
                if (revision_ == key) {
                    revision_.clear();
                }
                return;
            }
            if (stop->stop_requested() || revision_ != key) {
                return;
            }
            payload_ = *prepared;
            environment_.background([folder = environment_.folder, documentID, key] {
                folder->removeOtherRevisions(documentID, key);
            });
        });
    });
}

void ShotDragPreparation::cancel()
{
    if (!preparing_) {
        return;
    }
    preparing_->request_stop();
    preparing_.reset();
    // A revision whose preparation was stopped is not on its way any more.
    if (!payload_) {
        revision_.clear();
    }
}

void ShotDragPreparation::release()
{
    cancel();
    payload_.reset();
    revision_.clear();
}

} // namespace quillarbor
