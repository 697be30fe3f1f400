#include "app/originlink/PairingRequestFolder.h"

#include "app/originlink/OwnRecordFile.h"
#include "tools/core/HelperIO.h"

#include <algorithm>
#include <system_error>

namespace quillarbor {

namespace fs = std::filesystem;
using State = tools::PairingRequestRecord::State;

std::optional<PairingRequestFolder::Record> PairingRequestFolder::read(const std::string& id) const
{
    auto text = readOwnRecordFile(folder_ / (id + ".json"));
    if (!text) {
        return std::nullopt;
    }
    auto decoded
        = base::decodeJson(std::string_view(*text), base::JsonCoding::helperRecords(), Record::decode);
    if (!decoded || decoded->id != id) {
        return std::nullopt;
    }
    return std::move(*decoded);
}

bool PairingRequestFolder::write(const Record& record) const
{
    return tools::HelperIO::writeJSON(record.toJson(), folder_ / (record.id + ".json"), 0600).has_value();
}

void PairingRequestFolder::scrub(std::string& secret)
{
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

void PairingRequestFolder::deny(Record& record) const
{
    scrub(*record.credential);
    record.credential.reset();
    record.state = State::denied;
    write(record);
}

void PairingRequestFolder::withdrawCredential(const std::string& id) const
{
    if (auto record = read(id); record && record->credential) {
        deny(*record);
    }
}

void PairingRequestFolder::stripExpiredCredentials(base::Date now) const
{
    std::error_code error;
    fs::directory_iterator entries(folder_, error);
    if (error) {
        return;
    }
    for (const auto& entry : entries) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        auto record = read(entry.path().stem().string());
        if (!record || !record->credential || record->expiresAt > now) {
            continue;
        }
        deny(*record);
    }
}

} // namespace quillarbor
