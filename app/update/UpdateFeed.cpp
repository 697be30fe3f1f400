#include "app/update/UpdateFeed.h"

#include "app/localization/Localization.h"
#include "app/update/UpdateSignature.h"
#include "base/Base64.h"
#include "base/Sha256.h"
#include "base/Url.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace quillarbor::update {

namespace {

constexpr std::size_t maximumNotesBytes = 64 * 1024;
constexpr std::size_t maximumReleases = 200;

bool signatureHolds(std::string_view signature, std::string_view payload, const Ed25519PublicKey& key)
{
    const signature_module::Table* signatures = signature_module::signatureTable();
    if (signatures == nullptr) {
        return false;
    }
    std::string message;
    message.reserve(feedSignatureContext.size() + payload.size());
    message.append(feedSignatureContext).append(payload);
    return signatures->ed25519SignatureHolds(signature, message, key);
}

bool isHttpsUrl(const std::string& text)
{
    const auto url = base::UrlComponents::parse(text);
    return url && url->scheme && *url->scheme == "https" && url->host && !url->host->empty() && !url->user;
}

std::optional<std::string> requiredText(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

std::optional<UpdateItem> readRelease(const nlohmann::json& release)
{
    if (!release.is_object()) {
        return std::nullopt;
    }
    UpdateItem item;
    auto version = requiredText(release, "version");
    auto displayVersion = requiredText(release, "displayVersion");
    if (!version || version->empty() || !displayVersion || displayVersion->empty()) {
        return std::nullopt;
    }
    item.version = std::move(*version);
    item.displayVersion = std::move(*displayVersion);
    if (release.contains("notes")) {
        auto notes = requiredText(release, "notes");
        if (!notes || notes->size() > maximumNotesBytes) {
            return std::nullopt;
        }
        item.notes = std::move(*notes);
    }
    const auto archive = release.find("archive");
    if (archive == release.end() || !archive->is_object()) {
        return std::nullopt;
    }
    auto url = requiredText(*archive, "url");
    auto sha256 = requiredText(*archive, "sha256");
    const auto size = archive->find("size");
    if (!url || !isHttpsUrl(*url) || !sha256 || !base::isSha256HexString(*sha256) || size == archive->end()
        || !size->is_number_unsigned()) {
        return std::nullopt;
    }
    item.archive.url = std::move(*url);
    item.archive.size = size->get<std::uint64_t>();
    std::ranges::transform(*sha256, sha256->begin(),
        [](char c) { return static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c); });
    item.archive.sha256 = std::move(*sha256);
    if (item.archive.size == 0 || item.archive.size > maximumArchiveBytes) {
        return std::nullopt;
    }
    return item;
}

enum class Run { number, letters };

struct VersionPart {
    Run kind;
    std::string_view text;
};

std::vector<VersionPart> versionParts(std::string_view version)
{
    std::vector<VersionPart> parts;
    std::size_t index = 0;
    while (index < version.size()) {
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        const char c = version[index];
        if (c == '.' || c == '-' || c == '_' || c == '+' || c == ' ') {
            ++index;
            continue;
        }
        const bool digits = isDigit(c);
        std::size_t end = index;
        while (end < version.size() && isDigit(version[end]) == digits && version[end] != '.'
            && version[end] != '-' && version[end] != '_' && version[end] != '+' && version[end] != ' ') {
            ++end;
        }
        parts.push_back({ digits ? Run::number : Run::letters, version.substr(index, end - index) });
        index = end;
    }
    return parts;
}

int compareNumbers(std::string_view a, std::string_view b)
{
    // Compared as text without leading zeros, so no length of digits overflows.
    while (a.size() > 1 && a.front() == '0') {
        a.remove_prefix(1);
    }
    while (b.size() > 1 && b.front() == '0') {
        b.remove_prefix(1);
    }
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

} // namespace

std::optional<UpdateItem> UpdateFeed::newest() const
{
    const auto found = std::ranges::max_element(releases,
        [](const UpdateItem& a, const UpdateItem& b) { return compareVersions(a.version, b.version) < 0; });
    if (found == releases.end()) {
        return std::nullopt;
    }
    return *found;
}

std::string_view currentArchitecture()
{
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "aarch64";
#else
    return "unknown";
#endif
}

std::optional<Ed25519PublicKey> decodeEd25519PublicKey(std::string_view base64)
{
    const auto bytes = base::base64Decode(base64);
    if (!bytes || bytes->size() != Ed25519PublicKey {}.size()) {
        return std::nullopt;
    }
    Ed25519PublicKey key;
    std::ranges::copy(*bytes, reinterpret_cast<char*>(key.data()));
    return key;
}

UpdateResult<UpdateFeed> verifyUpdateFeed(std::string_view document, const Ed25519PublicKey& key)
{
    if (document.size() > maximumFeedBytes) {
        return updateFailure(
            UpdateError::Code::tooLarge, localized("The update information is larger than 1 MiB."));
    }
    const std::size_t lineEnd = document.find('\n');
    const auto signature
        = lineEnd == std::string_view::npos ? std::nullopt : base::base64Decode(document.substr(0, lineEnd));
    if (!signature || signature->size() != 64
        || !signatureHolds(*signature, document.substr(lineEnd + 1), key)) {
        return updateFailure(UpdateError::Code::badSignature,
            localized("The update information is not signed by Quillarbor's developers, so it was ignored."));
    }
    const std::string_view payload = document.substr(lineEnd + 1);
    const auto invalid = [] {
        return updateFailure(
            UpdateError::Code::invalidFeed, localized("The update information could not be read."));
    };
    const nlohmann::json json = nlohmann::json::parse(payload, nullptr, false);
    if (!json.is_object()) {
        return invalid();
    }
    const auto generatedAt = json.find("generatedAt");
    const auto releases = json.find("releases");
    if (generatedAt == json.end() || !generatedAt->is_number_unsigned() || releases == json.end()
        || !releases->is_array() || releases->size() > maximumReleases) {
        return invalid();
    }
    UpdateFeed feed;
    feed.generatedAt = std::chrono::system_clock::time_point(
        std::chrono::milliseconds(static_cast<std::int64_t>(generatedAt->get<std::uint64_t>() & INT64_MAX)));
    for (const nlohmann::json& release : *releases) {
        if (release.is_object() && release.contains("architecture")) {
            const auto architecture = requiredText(release, "architecture");
            if (!architecture) {
                return invalid();
            }
            if (*architecture != currentArchitecture()) {
                continue;
            }
        }
        auto item = readRelease(release);
        if (!item) {
            return invalid();
        }
        feed.releases.push_back(std::move(*item));
    }
    return feed;
}

int compareVersions(std::string_view a, std::string_view b)
{
    const std::vector<VersionPart> left = versionParts(a);
    const std::vector<VersionPart> right = versionParts(b);
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t index = 0; index < common; ++index) {
        const VersionPart& l = left[index];
        const VersionPart& r = right[index];
        if (l.kind != r.kind) {
            return l.kind == Run::number ? 1 : -1;
        }
        const int order = l.kind == Run::number ? compareNumbers(l.text, r.text)
                                                : (l.text < r.text ? -1 : (l.text == r.text ? 0 : 1));
        if (order != 0) {
            return order;
        }
    }
    if (left.size() == right.size()) {
        return 0;
    }
    // The longer one is a pre-release when it goes on with letters, a later release otherwise.
    if (left.size() > right.size()) {
        return left[common].kind == Run::letters ? -1 : 1;
    }
    return right[common].kind == Run::letters ? 1 : -1;
}

} // namespace quillarbor::update
