#include "app/quickpanel/QuickPanelPaster.h"

#include "app/entry/RecordedText.h"
#include "app/localization/Localization.h"
#include "app/model/AppModel.h"
#include "app/originlink/OriginalImageReference.h"
#include "app/pasteboard/CapturePolicy.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "app/quickpanel/QuickPanelPasteNotice.h"
#include "platform/MainThread.h"
#include "platform/Pasteboard.h"

namespace quillarbor {

bool pasteboardUnchanged(const platform::Pasteboard& pasteboard, std::int64_t changeCount,
    const std::optional<std::string>& operationMarker)
{
    if (pasteboard.changeCount() == changeCount) {
        return true;
    }
    if (!operationMarker) {
        return false;
    }
    const std::optional<std::size_t> count = pasteboard.itemCount();
    if (!count || *count == 0) {
        return false;
    }
    for (std::size_t item = 0; item < *count; ++item) {
        if (pasteboard.itemString(item, pasteboardTypes::operationID) != operationMarker) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> QuickPanelPaster::operationMarker(const platform::Pasteboard& pasteboard)
{
    const std::optional<std::size_t> count = pasteboard.itemCount();
    for (std::size_t item = 0; count && item < *count; ++item) {
        if (std::optional<std::string> marker = pasteboard.itemString(item, pasteboardTypes::operationID)) {
            return marker;
        }
    }
    return std::nullopt;
}

QuickPanelPaster::QuickPanelPaster(AppModel& model, Services services)
    : model_(model), services_(std::move(services)), self_(std::make_shared<QuickPanelPaster*>(this))
{ }

QuickPanelPaster::~QuickPanelPaster()
{
    cancel();
    if (copyPreparation_.joinable()) {
        copyPreparation_.request_stop();
        copyPreparation_.detach();
    }
    *self_ = nullptr;
}

void QuickPanelPaster::withdrawNotice()
{
    if (notice_) {
        notice_->withdraw();
    }
}

void QuickPanelPaster::copy(std::vector<ClipboardEntry> entries, bool plainText)
{
    if (copyPreparation_.joinable()) {
        copyPreparation_.request_stop();
        copyPreparation_.detach();
    }
    std::weak_ptr<QuickPanelPaster*> weak = self_;
    platform::MainThread& mainThread = model_.mainThread();
    copyPreparation_ = std::jthread([writer = model_.writer(), entries = std::move(entries), plainText, weak,
                                        &mainThread](std::stop_token stop) mutable {
        auto prepared = writer.prepareWrite(entries, plainText, false, stop);
        if (stop.stop_requested()) {
            return;
        }
        mainThread.post(
            [prepared = std::move(prepared), entries = std::move(entries), plainText, weak]() mutable {
                auto self = weak.lock();
                if (!self || !*self || (!prepared && prepared.error() == PasteboardWriteFailure::cancelled)) {
                    return;
                }
                if (!prepared) {
                    // The panel is gone by now: said where the user looks, not only in the log.
                    (*self)->announceFailure(localized(textNoLongerInHistory));
                    return;
                }
                (*self)->model_.finishPreparedCopy(prepared, entries, plainText);
            });
    });
}

void QuickPanelPaster::cancel()
{
    if (preparation_.joinable()) {
        preparation_.request_stop();
        preparation_.detach();
    }
    if (running_ && services_.automaticPaste) {
        services_.automaticPaste->cancel();
    }
    running_ = false;
}

void QuickPanelPaster::paste(std::vector<ClipboardEntry> entries, bool plainText, PasteTarget target,
    std::int64_t generation, std::int64_t changeCount, std::optional<std::string> marker)
{
    cancel();
    if (services_.presentationGeneration() != generation) {
        return;
    }
    running_ = true;
    target_ = target;
    auto write = [this, entries, plainText, generation, changeCount, marker, target](
                     bool references, std::optional<PreparedPasteboardWrite> prepared) {
        if (services_.presentationGeneration() != generation || !running_) {
            return;
        }
        if (!pasteboardUnchanged(model_.pasteboard(), changeCount, marker)) {
            running_ = false;
            return;
        }
        activateTarget();
        const bool written = references ? model_.copyOriginalImageReferences(entries, false)
                                        : model_.commitPasteboardWrite(prepared, entries);
        if (!written) {
            running_ = false;
            return;
        }
        if (!services_.automaticPaste || !captureSettings::readAutomaticPaste(model_.settings())) {
            activateTarget();
            announceFailure(localized("Copied. Press Ctrl+V to paste."));
            running_ = false;
            return;
        }
        const std::int64_t writtenCount = model_.pasteboard().changeCount();
        std::weak_ptr<QuickPanelPaster*> weak = self_;
        services_.automaticPaste->paste(target, writtenCount, operationMarker(model_.pasteboard()),
            [weak, generation](AutoPasteResult result) {
                if (auto self = weak.lock(); self && *self) {
                    (*self)->finish(result, generation);
                }
            });
    };
    std::vector<const ClipboardEntry*> pointers;
    for (const ClipboardEntry& entry : entries) {
        pointers.push_back(&entry);
    }
    const std::optional<std::string> targetIdentifier
        = target.application ? target.application->identifier : std::nullopt;
    if (!plainText && model_.shouldAttachOriginalReferences(targetIdentifier)
        && originalImageHashes(pointers)) {
        write(true, std::nullopt);
        return;
    }
    std::weak_ptr<QuickPanelPaster*> weak = self_;
    preparation_
        = model_.preparePasteboardWrite(entries, plainText, [weak, write](AppModel::PreparedWrite prepared) {
              auto self = weak.lock();
              if (!self || !*self || (!prepared && prepared.error() == PasteboardWriteFailure::cancelled)) {
                  return; // cancelled: nothing to say
              }
              if (!prepared) {
                  // Nothing is written, so nothing is pasted: the target gets no empty text.
                  (*self)->running_ = false;
                  (*self)->announceFailure(localized(textNoLongerInHistory));
                  return;
              }
              write(false, std::move(*prepared));
          });
}

void QuickPanelPaster::finish(AutoPasteResult result, std::int64_t generation)
{
    if (services_.presentationGeneration() != generation) {
        return;
    }
    running_ = false;
    switch (result) {
    case AutoPasteResult::pasted:
    case AutoPasteResult::cancelled:
        return;
    case AutoPasteResult::notPermitted:
        if (services_.presentPermissionGuide) {
            services_.presentPermissionGuide();
        }
        activateTarget();
        announceFailure(localized("Copied. Allow Accessibility, then use Ctrl+V."));
        return;
    case AutoPasteResult::unavailable:
        announceFailure(localized("Copied. Focus the destination and press Ctrl+V to paste."));
        return;
    }
}

void QuickPanelPaster::activateTarget()
{
    if (target_.window != 0 && services_.workspace.activateWindow(target_.window)) {
        return;
    }
    if (target_.application) {
        services_.workspace.activate(*target_.application);
    }
}

void QuickPanelPaster::announceFailure(const std::string& message)
{
    model_.setTransientMessage(message);
    if (!notice_) {
        notice_ = std::make_unique<QuickPanelPasteNotice>(services_.scheduler, services_.compositing);
    }
    QRect screen = screen_;
    if (screen.isEmpty() && services_.fallbackScreen) {
        screen = services_.fallbackScreen();
    }
    notice_->present(QString::fromStdString(message), screen);
}

} // namespace quillarbor
