#include "app/originlink/OwnRecordFile.h"

#include "base/Files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quillarbor {

std::optional<std::string> readOwnRecordFile(const std::filesystem::path& file)
{
    struct stat linkInfo { };
    if (::lstat(file.c_str(), &linkInfo) != 0 || !S_ISREG(linkInfo.st_mode) || linkInfo.st_uid != ::getuid()
        || static_cast<std::uint64_t>(linkInfo.st_size) > ownRecordMaximumBytes) {
        return std::nullopt;
    }
    struct stat readInfo { };
    auto text = base::readFileBounded(file, ownRecordMaximumBytes, &readInfo);
    // The same file as the one checked, not one swapped in between.
    if (!text || readInfo.st_ino != linkInfo.st_ino || readInfo.st_dev != linkInfo.st_dev) {
        return std::nullopt;
    }
    return std::move(*text);
}

std::optional<base::Json> readOwnJsonObject(const std::filesystem::path& file)
{
    auto text = readOwnRecordFile(file);
    if (!text) {
        return std::nullopt;
    }
    auto parsed = base::parseJson(*text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    return std::move(*parsed);
}

std::optional<std::string> jsonTextMember(const base::Json& object, const char* key)
{
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

} // namespace quillarbor
