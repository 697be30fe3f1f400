#pragma once

#include "app/imagehosting/ImageHostRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <variant>
#include <vector>

namespace quillarbor::base {
class Settings;
}
namespace quillarbor::platform {
class Keychain;
class MainThread;
} // namespace quillarbor::platform

namespace quillarbor::imagehosting {

namespace imageHostingSettingsKeys {
inline constexpr std::string_view profiles = "imageHosting.profiles";
inline constexpr std::string_view records = "imageHosting.records";
inline constexpr std::string_view defaultID = "imageHosting.default";
} // namespace imageHostingSettingsKeys

// A keyring item whose secret is no credentials record is told apart from a keyring that
// cannot be reached.
using CredentialsError = std::variant<ImageHostingError, base::JsonError>;

// The hosts the user has set up, the default host, the local upload history, and each host's
// credentials in the keyring (one item per profile). Main thread only. Keyring calls answer
// later on the main thread, so a locked keyring's prompt never holds a window; so do the
// operations that use it, and their completions run in the order the calls were made.
//
// Lists are read element by element: an element this version cannot read is left out of
// `profiles()` or `records()` but written back unchanged with every save.
class ImageHostingStore {
public:
    static constexpr std::string_view keychainService = "wynmora.Quillarbor.ImageHosting";
    static constexpr std::size_t recordLimit = 500;

    enum class Change { profiles, records, defaultID };
    using Observer = std::function<void(Change)>;
    using Completion = std::function<void(ImageHostingResult<void>)>;
    using CredentialsCompletion = std::function<void(std::expected<ImageHostCredentials, CredentialsError>)>;

    ImageHostingStore(
        base::Settings& settings, platform::Keychain& keychain, platform::MainThread& mainThread);
    ~ImageHostingStore();
    ImageHostingStore(const ImageHostingStore&) = delete;
    ImageHostingStore& operator=(const ImageHostingStore&) = delete;

    const std::vector<ImageHostProfile>& profiles() const { return profiles_.values; }
    // Newest first.
    const std::vector<ImageUploadResult>& records() const { return records_.values; }
    // May name a profile that no longer exists.
    std::optional<base::Uuid> defaultID() const { return defaultID_; }
    // Stored at once; none removes the key.
    void setDefaultID(std::optional<base::Uuid> id);
    // The profile `defaultID` names, else the first, else none.
    std::optional<ImageHostProfile> defaultProfile() const;
    std::optional<ImageHostProfile> profile(const base::Uuid& id) const;

    // Checks both, writes the credentials, then puts the profile in place of the one with its
    // id or at the end, and makes it the default when there is none. A failure changes nothing.
    void saveProfile(
        const ImageHostProfile& profile, const ImageHostCredentials& credentials, Completion completion);
    // Removes the keyring item (a missing one is fine), then the profile; the first remaining
    // profile becomes the default when it was the default. A keyring failure changes nothing.
    void deleteProfile(const base::Uuid& id, Completion completion);
    void removeRecords(const std::set<base::Uuid>& ids);
    // First in the history, which keeps the newest `recordLimit`.
    void addUploadRecord(const ImageUploadResult& record);

    // Three empty texts when the profile has no item.
    void readCredentials(const base::Uuid& profileID, CredentialsCompletion completion);
    void writeCredentials(
        const ImageHostCredentials& credentials, const base::Uuid& profileID, Completion completion);

    using ObserverToken = std::uint64_t;
    ObserverToken observe(Observer observer);
    void removeObserver(ObserverToken token);

private:
    void persistProfiles();
    void persistRecords();
    void notify(Change change);
    // Runs `work` later on the main thread unless the store is gone by then.
    void later(std::function<void()> work);

    base::Settings& settings_;
    platform::Keychain& keychain_;
    platform::MainThread& mainThread_;
    StoredList<ImageHostProfile> profiles_;
    StoredList<ImageUploadResult> records_;
    std::optional<base::Uuid> defaultID_;
    std::vector<std::pair<ObserverToken, Observer>> observers_;
    ObserverToken nextToken_ = 1;
    // Completions of keyring calls hold this weakly, so one that arrives after the store is
    // gone does nothing.
    std::shared_ptr<ImageHostingStore*> self_;
};

} // namespace quillarbor::imagehosting
