#include "app/model/CaptureStorageFailure.h"

#include "app/history/HistoryDatabase.h"
#include "app/localization/Localization.h"
#include "app/pasteboard/PasteboardPayload.h"

#include <cerrno>

namespace quillarbor {

CaptureStorageFailure CaptureStorageFailure::fromErrorNumber(int errorNumber, std::string description)
{
    Cause cause = Cause::other;
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        cause = Cause::noSpace;
        break;
    case EROFS:
        cause = Cause::readOnly;
        break;
    case EACCES:
    case EPERM:
        cause = Cause::denied;
        break;
    default:
        break;
    }
    return { cause, std::move(description) };
}

CaptureStorageFailure CaptureStorageFailure::of(const HistoryDatabaseError& error)
{
    return fromErrorNumber(error.errorNumber, error.description());
}

CaptureStorageFailure CaptureStorageFailure::of(const EntryBuildError& error)
{
    return fromErrorNumber(error.errorNumber, error.message);
}

std::string CaptureStorageFailure::reason() const
{
    switch (cause) {
    case Cause::noSpace:
        return localized("No space left on the disk that holds the history.");
    case Cause::readOnly:
        return localized("The disk that holds the history is read-only.");
    case Cause::denied:
        return localized("Quillarbor may not write to the folder that holds the history.");
    case Cause::other:
        break;
    }
    return description;
}

std::string CaptureStorageFailure::title()
{
    return localized("Copies are not being recorded");
}

} // namespace quillarbor
