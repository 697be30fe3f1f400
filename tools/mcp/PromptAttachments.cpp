#include "tools/mcp/PromptAttachments.h"

#include "tools/core/HelperIO.h"
#include "tools/mcp/JsonMembers.h"

#include "base/Text.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace quillarbor::tools {

namespace {

using base::Json;

constexpr std::size_t digestLength = 64;

// Lengths count characters (code points), not bytes, as the clients write them.
bool hasLength(const std::string& text, std::size_t length)
{
    std::size_t count = 0;
    for (unsigned char c : text) {
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return count == length;
}

Json fileIdentity(const std::string& path)
{
    auto identity = HelperIO::attachmentIdentity(path);
    return identity ? identity->toJson() : Json();
}

// What the workers share with the waiting caller, kept alive by whichever side is last.
struct IdentityWork {
    std::vector<Json> elements;
    PromptAttachments::BarePaths barePaths = PromptAttachments::BarePaths::ignored;
    std::atomic<std::size_t> next { 0 };
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<Json> results;
    std::size_t remaining = 0;

    void work()
    {
        for (std::size_t index = next++; index < elements.size(); index = next++) {
            Json identity = PromptAttachments::identity(elements[index], barePaths);
            std::lock_guard lock(mutex);
            results[index] = std::move(identity);
            if (--remaining == 0) {
                finished.notify_all();
            }
        }
    }
};

} // namespace

Json PromptAttachments::identity(const Json& element, BarePaths barePaths)
{
    if (element.is_string()) {
        return barePaths == BarePaths::accepted ? fileIdentity(element.get<std::string>()) : Json();
    }
    if (!element.is_object()) {
        return Json();
    }
    // A named file decides alone: when it cannot be read, the hashes beside it are not
    // trusted in its place.
    if (const std::string* path = JsonMembers::text(element, "file_path")) {
        return fileIdentity(*path);
    }
    if (const std::string* asset = JsonMembers::text(element, "asset_id");
        asset && hasLength(*asset, digestLength)) {
        return Json { { "assetID", base::asciiLowercase(*asset) } };
    }
    const std::string* sha256 = JsonMembers::text(element, "sha256");
    if (sha256 == nullptr || !hasLength(*sha256, digestLength)) {
        return Json();
    }
    Json identity = { { "sha256", base::asciiLowercase(*sha256) } };
    const std::string* pixelHash = JsonMembers::text(element, "pixel_hash");
    if (pixelHash == nullptr) {
        pixelHash = JsonMembers::text(element, "pixelHash");
    }
    std::optional<std::int64_t> width = JsonMembers::integer(element, "pixel_width");
    if (!width) {
        width = JsonMembers::integer(element, "pixelWidth");
    }
    std::optional<std::int64_t> height = JsonMembers::integer(element, "pixel_height");
    if (!height) {
        height = JsonMembers::integer(element, "pixelHeight");
    }
    if (pixelHash != nullptr && hasLength(*pixelHash, digestLength) && width && height) {
        identity["pixelHash"] = base::asciiLowercase(*pixelHash);
        identity["pixelWidth"] = *width;
        identity["pixelHeight"] = *height;
    }
    return identity;
}

Json PromptAttachments::identities(const Json& elements, BarePaths barePaths)
{
    Json result = Json::array();
    if (!elements.is_array()) {
        return result;
    }
    for (const Json& element : elements) {
        if (Json identity = PromptAttachments::identity(element, barePaths); !identity.is_null()) {
            result.push_back(std::move(identity));
        }
    }
    return result;
}

std::optional<Json> PromptAttachments::identities(
    const Json& elements, BarePaths barePaths, std::chrono::steady_clock::time_point deadline)
{
    if (!elements.is_array() || elements.empty()) {
        return Json::array();
    }
    // No work is started that could not finish in time.
    if (std::chrono::steady_clock::now() >= deadline) {
        return std::nullopt;
    }
    auto work = std::make_shared<IdentityWork>();
    work->elements.assign(elements.begin(), elements.end());
    work->barePaths = barePaths;
    work->results.resize(work->elements.size());
    work->remaining = work->elements.size();
    std::size_t workers
        = std::min<std::size_t>(work->elements.size(), std::max(1U, std::thread::hardware_concurrency()));
    std::size_t started = 0;
    for (; started < workers; ++started) {
        try {
            std::thread([work] { work->work(); }).detach();
        } catch (const std::system_error&) {
            break;
        }
    }
    // Without any thread the caller's own does the work, deadline or not.
    if (started == 0) {
        work->work();
    }
    std::unique_lock lock(work->mutex);
    if (!work->finished.wait_until(lock, deadline, [&] { return work->remaining == 0; })) {
        return std::nullopt;
    }
    Json result = Json::array();
    for (Json& identity : work->results) {
        if (!identity.is_null()) {
            result.push_back(std::move(identity));
        }
    }
    return result;
}

} // namespace quillarbor::tools
