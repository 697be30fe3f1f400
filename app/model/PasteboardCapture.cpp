#include "app/model/PasteboardCapture.h"

#include "app/history/AssetStore.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizedContent.h"
#include "app/model/CaptureRecorder.h"
#include "app/originlink/OriginalImageReference.h"
#include "base/Log.h"

#include <algorithm>
#include <array>

namespace quillarbor {

namespace {

// The header and footer lines in every interface language: a reference text copied while
// another language was chosen is still an image-reference block. Each catalogue is read for
// its four lines and let go: the other languages' catalogues would otherwise stay in memory
// for the whole run.
std::shared_ptr<const ImageReferenceVocabulary> translatedImageReferenceVocabulary()
{
    constexpr std::array<std::string_view, 4> keys { originalImagesHeader, editedImageHeader,
        originalImagesFooter, editedImageFooter };
    std::vector<std::function<std::string(std::string_view)>> translations;
    for (AppLanguage language : allAppLanguages) {
        if (language != AppLanguage::system && language != AppLanguage::english) {
            translations.push_back(
                [texts = translateWithoutKeeping(language, keys), keys](std::string_view key) {
                    const auto* found = std::ranges::find(keys, key);
                    return found == keys.end() ? std::string(key)
                                               : texts[static_cast<std::size_t>(found - keys.begin())];
                });
        }
    }
    return std::make_shared<const ImageReferenceVocabulary>(
        ImageReferenceVocabulary::withTranslations(translations));
}

} // namespace

PasteboardCapture::PasteboardCapture(Dependencies dependencies)
    : now_(dependencies.now), recorder_(std::make_shared<CaptureRecorder*>(&dependencies.recorder))
{
    processingQueue_ = std::make_unique<base::SerialQueue>(
        PasteboardWatcher::processingQueueLabel, base::LogCategory::Capture);
    // Files people copy are read by the bounded worker, after their entry is stored. Where
    // the worker is not installed beside the program, they are read as the entry is built.
    if (std::optional<base::ImageAnalysisWorker> worker = base::ImageAnalysisWorker::locate()) {
        dependencies.assets.setImageAnalysisWorker(std::move(worker));
        analysisQueue_ = std::make_unique<base::SerialQueue>(
            "com.quillarbor.image-analysis", base::LogCategory::Capture);
    }
    std::weak_ptr<CaptureRecorder*> recorder = recorder_;
    watcher_ = std::make_unique<PasteboardWatcher>(
        PasteboardWatcher::Dependencies {
            dependencies.pasteboard,
            dependencies.workspace,
            dependencies.session,
            dependencies.mainThread,
            dependencies.scheduler,
            *processingQueue_,
            dependencies.assets,
            dependencies.settings,
            EntryBuildOptions {
                .isImageReferenceBlock
                = [vocabulary = translatedImageReferenceVocabulary()](
                      std::string_view text) { return isImageReferenceText(text, *vocabulary); },
            },
            analysisQueue_.get(),
        },
        [recorder](ClipboardEntry entry, std::optional<EncodedEntry> encoded,
            PasteboardWatcher::CaptureStored stored) {
            if (std::shared_ptr<CaptureRecorder*> taker = recorder.lock(); taker && *taker) {
                (*taker)->recordInOrder(std::move(entry), std::move(encoded), std::move(stored));
            }
        },
        dependencies.now);
    watcher_->setCaptureFailureHandler([recorder](const EntryBuildError& failure) {
        if (std::shared_ptr<CaptureRecorder*> taker = recorder.lock(); taker && *taker) {
            (*taker)->setFailure(CaptureStorageFailure::of(failure));
        }
    });
    watcher_->setImageAnalysisHandler(
        [recorder](const Uuid& entryID, std::vector<PasteboardWatcher::AnalysedImage> images) {
            if (std::shared_ptr<CaptureRecorder*> taker = recorder.lock(); taker && *taker) {
                (*taker)->applyImageAnalysis(entryID, std::move(images));
            }
        });
}

PasteboardCapture::~PasteboardCapture()
{
    *recorder_ = nullptr;
    watcher_.reset();
    processingQueue_.reset();
    analysisQueue_.reset();
}

void PasteboardCapture::acknowledge(const PasteboardWriteResult& result)
{
    watcher_->pendingSelfWrites().record(result, now_());
}

} // namespace quillarbor
