#pragma once

#include "base/JsonCoding.h"
#include "tools/core/PairingRequestRecord.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quillarbor {

// The folder of pairing request files ("Integrations/PairingRequests"), which the
// application writes and quillarborctl connect reads and updates. Each request is
// "<id>.json", owner-only; a record is only taken from a file of this user whose name is its
// own identifier. A credential that was never collected is scrubbed from memory and from
// the file once its request is over.
class PairingRequestFolder {
public:
    using Record = tools::PairingRequestRecord;

    explicit PairingRequestFolder(std::filesystem::path folder) : folder_(std::move(folder)) { }

    const std::filesystem::path& path() const { return folder_; }
    // The record of request `id`; nothing when it is missing, unreadable or names another.
    std::optional<Record> read(const std::string& id) const;
    bool write(const Record& record) const;
    // Denies request `id` when its file still holds a credential.
    void withdrawCredential(const std::string& id) const;
    // Denies every request expired by `now` whose file still holds a credential.
    void stripExpiredCredentials(base::Date now) const;

    // Overwrites the secret's bytes before it is let go.
    static void scrub(std::string& secret);

private:
    void deny(Record& record) const;

    std::filesystem::path folder_;
};

} // namespace quillarbor
