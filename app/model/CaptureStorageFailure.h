#pragma once

#include <string>

namespace quillarbor {

struct EntryBuildError;
struct HistoryDatabaseError;

// Why copies are not being recorded: the last copy could not be stored. The application model
// holds one from such a copy until a copy is stored again, and the library, the Quick Panel
// and the tray menu say it, since the log is the only other place that does.
struct CaptureStorageFailure {
    // What the system said, sorted by what a person can do about it.
    enum class Cause {
        noSpace, // the disk, or this user's quota on it, is full
        readOnly, // the disk is mounted read-only
        denied, // the folder, or a file in it, refuses this user
        other,
    };
    Cause cause = Cause::other;
    // The failure as the history or the asset store described it: the reason shown for
    // `other`, and the details beside the others.
    std::string description;

    // By the system's error number; 0 or an unknown one is `other`.
    static CaptureStorageFailure fromErrorNumber(int errorNumber, std::string description);
    static CaptureStorageFailure of(const HistoryDatabaseError& error);
    static CaptureStorageFailure of(const EntryBuildError& error);

    // One sentence in the in-app language: "No space left on the disk that holds the history."
    std::string reason() const;
    // "Copies are not being recorded" in the in-app language: what the interfaces say first.
    static std::string title();

    bool operator==(const CaptureStorageFailure&) const = default;
};

} // namespace quillarbor
