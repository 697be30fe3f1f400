#include "app/settings/DesktopApplications.h"

#include <QString>

#include <algorithm>
#include <fstream>
#include <set>

namespace quillarbor {

namespace {

struct Entry {
    std::string name;
    std::string icon;
    bool listed = false;
};

// Reads the keys of the [Desktop Entry] group that decide whether and how to list it.
std::optional<Entry> readEntry(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    if (!stream) {
        return std::nullopt;
    }
    Entry entry;
    bool inGroup = false;
    bool application = false;
    bool hidden = false;
    std::string line;
    // Desktop entries are small; a huge file is not one.
    for (int count = 0; count < 2'000 && std::getline(stream, line); ++count) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.starts_with('[')) {
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inGroup) {
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        std::string key = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        while (!key.empty() && key.back() == ' ') {
            key.pop_back();
        }
        while (!value.empty() && value.front() == ' ') {
            value.erase(value.begin());
        }
        if (key == "Name") {
            entry.name = value;
        } else if (key == "Icon") {
            entry.icon = value;
        } else if (key == "Type") {
            application = value == "Application";
        } else if ((key == "NoDisplay" || key == "Hidden") && value == "true") {
            hidden = true;
        }
    }
    entry.listed = application && !hidden && !entry.name.empty();
    return entry;
}

std::string identifierOf(const std::filesystem::path& relative)
{
    std::string id = relative.string();
    id.resize(id.size() - std::string_view(".desktop").size());
    std::replace(id.begin(), id.end(), '/', '-');
    return id;
}

int compareNames(const QString& a, const QString& b)
{
    // Digit runs compare as numbers, the rest without regard to case, as file browsers sort;
    // done here because Qt's collator ignores numeric mode when built without ICU.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a[endA].isDigit()) {
                ++endA;
            }
            while (endB < b.size() && b[endB].isDigit()) {
                ++endB;
            }
            QStringView digitsA = QStringView(a).mid(i, endA - i);
            QStringView digitsB = QStringView(b).mid(j, endB - j);
            while (digitsA.size() > 1 && digitsA.front() == QLatin1Char('0')) {
                digitsA = digitsA.mid(1);
            }
            while (digitsB.size() > 1 && digitsB.front() == QLatin1Char('0')) {
                digitsB = digitsB.mid(1);
            }
            if (digitsA.size() != digitsB.size()) {
                return digitsA.size() < digitsB.size() ? -1 : 1;
            }
            if (const int order = digitsA.compare(digitsB); order != 0) {
                return order;
            }
            i = endA;
            j = endB;
            continue;
        }
        qsizetype endA = i;
        qsizetype endB = j;
        while (endA < a.size() && !a[endA].isDigit()) {
            ++endA;
        }
        while (endB < b.size() && !b[endB].isDigit()) {
            ++endB;
        }
        const int order = QString::localeAwareCompare(
            a.mid(i, endA - i).toCaseFolded(), b.mid(j, endB - j).toCaseFolded());
        if (order != 0) {
            return order;
        }
        i = endA;
        j = endB;
    }
    return (a.size() - i > 0) - (b.size() - j > 0);
}

} // namespace

void sortByName(std::vector<DesktopApplication>& applications)
{
    std::stable_sort(applications.begin(), applications.end(),
        [](const DesktopApplication& a, const DesktopApplication& b) {
            return compareNames(QString::fromStdString(a.name), QString::fromStdString(b.name)) < 0;
        });
}

std::vector<DesktopApplication> installedApplications(const std::vector<std::filesystem::path>& folders)
{
    std::vector<DesktopApplication> found;
    std::set<std::string> seen;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        auto walk = std::filesystem::recursive_directory_iterator(
            folder, std::filesystem::directory_options::skip_permission_denied, error);
        if (error) {
            continue;
        }
        for (auto it = walk; it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (error) {
                break;
            }
            if (it.depth() > 4 || it->path().extension() != ".desktop" || !it->is_regular_file(error)) {
                continue;
            }
            const std::string id = identifierOf(it->path().lexically_relative(folder));
            if (!seen.insert(id).second) {
                continue;
            }
            if (std::optional<Entry> entry = readEntry(it->path()); entry && entry->listed) {
                found.push_back({ id, entry->name, entry->icon });
            }
        }
    }
    sortByName(found);
    return found;
}

std::optional<DesktopApplication> findApplication(
    const std::vector<std::filesystem::path>& folders, const std::string& identifier)
{
    if (identifier.empty() || identifier.find('/') != std::string::npos || identifier.starts_with('.')) {
        return std::nullopt;
    }
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path file = folder / (identifier + ".desktop");
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            continue;
        }
        if (std::optional<Entry> entry = readEntry(file)) {
            return DesktopApplication { identifier, entry->name.empty() ? identifier : entry->name,
                entry->icon };
        }
    }
    return std::nullopt;
}

} // namespace quillarbor
