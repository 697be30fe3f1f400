#include "app/screenshot/document/ShotMaterials.h"

#include <sys/stat.h>

#include <system_error>

namespace quillarbor {

ShotMaterials::ShotMaterials(std::filesystem::path folder) : folder_(std::move(folder))
{ }

bool ShotMaterials::isMaterialName(std::string_view name)
{
    if (name.size() != 64) {
        return false;
    }
    for (char c : name) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> ShotMaterials::materialName(const QString& reference)
{
    const QString last = reference.section(QLatin1Char('/'), -1);
    const std::string name = last.toStdString();
    if (!isMaterialName(name)) {
        return std::nullopt;
    }
    return name;
}

std::optional<std::filesystem::path> ShotMaterials::resolve(const QString& reference) const
{
    std::optional<std::string> name = materialName(reference);
    if (!name) {
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path base = std::filesystem::canonical(folder_, error);
    if (error) {
        return std::nullopt;
    }
    const std::filesystem::path real = std::filesystem::canonical(base / *name, error);
    if (error || real.parent_path() != base) {
        return std::nullopt;
    }
    struct stat info { };
    if (::stat(real.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return real;
}

} // namespace quillarbor
