#include "app/imagehosting/ImageHostingStore.h"

#include "base/Log.h"
#include "base/Settings.h"
#include "platform/Keychain.h"
#include "platform/MainThread.h"

#include <algorithm>

namespace quillarbor::imagehosting {

namespace {

std::unexpected<ImageHostingError> keychainFailure(const platform::KeychainError& error)
{
    // The service's own words only: they never hold the secret.
    base::log::error(base::LogCategory::Lifecycle, "Image hosting keyring access failed: {}", error.detail);
    return std::unexpected(ImageHostingError { ImageHostingError::Kind::keychain });
}

void logWriteFailure(std::string_view key, const base::Result<void>& written)
{
    if (!written) {
        base::log::error(
            base::LogCategory::Lifecycle, "Could not store {}: {}", key, written.error().message);
    }
}

} // namespace

ImageHostingStore::ImageHostingStore(
    base::Settings& settings, platform::Keychain& keychain, platform::MainThread& mainThread)
    : settings_(settings), keychain_(keychain), mainThread_(mainThread),
      self_(std::make_shared<ImageHostingStore*>(this))
{
    base::Json storedProfiles
        = settings_.optionalList(imageHostingSettingsKeys::profiles).value_or(base::Json::array_t {});
    profiles_ = decodeProfileList(storedProfiles);
    base::Json storedRecords
        = settings_.optionalList(imageHostingSettingsKeys::records).value_or(base::Json::array_t {});
    records_ = decodeUploadResultList(storedRecords);

    // Written back at once: a valid id in its standard form, a malformed one removed.
    std::optional<std::string> storedDefault = settings_.optionalText(imageHostingSettingsKeys::defaultID);
    std::optional<base::Uuid> id = storedDefault ? base::Uuid::parse(*storedDefault) : std::nullopt;
    defaultID_ = id;
    if (id) {
        if (*storedDefault != id->upperString()) {
            logWriteFailure(imageHostingSettingsKeys::defaultID,
                settings_.setText(imageHostingSettingsKeys::defaultID, id->upperString()));
        }
    } else if (settings_.value(imageHostingSettingsKeys::defaultID)) {
        logWriteFailure(
            imageHostingSettingsKeys::defaultID, settings_.remove(imageHostingSettingsKeys::defaultID));
    }
}

ImageHostingStore::~ImageHostingStore() = default;

void ImageHostingStore::setDefaultID(std::optional<base::Uuid> id)
{
    bool changed = id != defaultID_;
    defaultID_ = id;
    logWriteFailure(imageHostingSettingsKeys::defaultID,
        id ? settings_.setText(imageHostingSettingsKeys::defaultID, id->upperString())
           : settings_.remove(imageHostingSettingsKeys::defaultID));
    if (changed) {
        notify(Change::defaultID);
    }
}

std::optional<ImageHostProfile> ImageHostingStore::defaultProfile() const
{
    if (defaultID_) {
        if (std::optional<ImageHostProfile> chosen = profile(*defaultID_)) {
            return chosen;
        }
    }
    if (profiles_.values.empty()) {
        return std::nullopt;
    }
    return profiles_.values.front();
}

std::optional<ImageHostProfile> ImageHostingStore::profile(const base::Uuid& id) const
{
    auto found = std::ranges::find(profiles_.values, id, &ImageHostProfile::id);
    if (found == profiles_.values.end()) {
        return std::nullopt;
    }
    return *found;
}

void ImageHostingStore::saveProfile(
    const ImageHostProfile& profile, const ImageHostCredentials& credentials, Completion completion)
{
    ImageHostingResult<void> valid = validateProfile(profile);
    if (valid) {
        valid = validateCredentials(credentials, profile.kind);
    }
    if (!valid) {
        later([completion = std::move(completion), valid] { completion(valid); });
        return;
    }
    writeCredentials(credentials, profile.id,
        [this, alive = std::weak_ptr(self_), profile, completion = std::move(completion)](
            ImageHostingResult<void> written) {
            if (alive.expired()) {
                return;
            }
            if (written) {
                auto existing = std::ranges::find(profiles_.values, profile.id, &ImageHostProfile::id);
                if (existing != profiles_.values.end()) {
                    *existing = profile;
                } else {
                    profiles_.values.push_back(profile);
                }
                persistProfiles();
                notify(Change::profiles);
                if (!defaultID_) {
                    setDefaultID(profile.id);
                }
            }
            completion(written);
        });
}

void ImageHostingStore::deleteProfile(const base::Uuid& id, Completion completion)
{
    keychain_.remove(std::string(keychainService), id.upperString(),
        [this, alive = std::weak_ptr(self_), id, completion = std::move(completion)](
            platform::Keychain::WriteResult removed) {
            if (alive.expired()) {
                return;
            }
            if (!removed) {
                completion(keychainFailure(removed.error()));
                return;
            }
            std::erase_if(
                profiles_.values, [&](const ImageHostProfile& profile) { return profile.id == id; });
            persistProfiles();
            notify(Change::profiles);
            if (defaultID_ == id) {
                setDefaultID(profiles_.values.empty()
                        ? std::nullopt
                        : std::optional<base::Uuid>(profiles_.values.front().id));
            }
            completion({});
        });
}

void ImageHostingStore::removeRecords(const std::set<base::Uuid>& ids)
{
    std::erase_if(records_.values, [&](const ImageUploadResult& record) { return ids.contains(record.id); });
    persistRecords();
    notify(Change::records);
}

void ImageHostingStore::addUploadRecord(const ImageUploadResult& record)
{
    records_.values.insert(records_.values.begin(), record);
    if (records_.values.size() > recordLimit) {
        records_.values.resize(recordLimit);
    }
    persistRecords();
    notify(Change::records);
}

void ImageHostingStore::readCredentials(const base::Uuid& profileID, CredentialsCompletion completion)
{
    keychain_.read(std::string(keychainService), profileID.upperString(),
        [alive = std::weak_ptr(self_), completion = std::move(completion)](
            platform::Keychain::ReadResult read) {
            if (alive.expired()) {
                return;
            }
            if (!read) {
                completion(std::unexpected(CredentialsError { keychainFailure(read.error()).error() }));
                return;
            }
            if (!*read) {
                completion(ImageHostCredentials {});
                return;
            }
            base::JsonResult<ImageHostCredentials> decoded
                = base::decodeJson(std::string_view(**read), imageHostingJsonCoding(), decodeCredentials);
            if (!decoded) {
                completion(std::unexpected(CredentialsError { decoded.error() }));
                return;
            }
            completion(std::move(*decoded));
        });
}

void ImageHostingStore::writeCredentials(
    const ImageHostCredentials& credentials, const base::Uuid& profileID, Completion completion)
{
    base::JsonResult<std::string> json
        = base::serializeJson(encodeCredentials(credentials), imageHostingJsonCoding());
    if (!json) {
        // Only text that is no UTF-8 fails here; nothing is written.
        later([completion = std::move(completion)] {
            completion(std::unexpected(ImageHostingError { ImageHostingError::Kind::missingCredentials }));
        });
        return;
    }
    keychain_.save(std::string(keychainService), profileID.upperString(), std::move(*json),
        [alive = std::weak_ptr(self_), completion = std::move(completion)](
            platform::Keychain::WriteResult saved) {
            if (alive.expired()) {
                return;
            }
            if (!saved) {
                completion(keychainFailure(saved.error()));
                return;
            }
            completion({});
        });
}

ImageHostingStore::ObserverToken ImageHostingStore::observe(Observer observer)
{
    ObserverToken token = nextToken_++;
    observers_.emplace_back(token, std::move(observer));
    return token;
}

void ImageHostingStore::removeObserver(ObserverToken token)
{
    std::erase_if(observers_, [token](const auto& entry) { return entry.first == token; });
}

void ImageHostingStore::persistProfiles()
{
    logWriteFailure(imageHostingSettingsKeys::profiles,
        settings_.setList(
            imageHostingSettingsKeys::profiles, encodeProfileList(profiles_).get<base::Json::array_t>()));
}

void ImageHostingStore::persistRecords()
{
    if (records_.values.empty() && records_.undecodable.empty()) {
        logWriteFailure(
            imageHostingSettingsKeys::records, settings_.remove(imageHostingSettingsKeys::records));
        return;
    }
    logWriteFailure(imageHostingSettingsKeys::records,
        settings_.setList(
            imageHostingSettingsKeys::records, encodeUploadResultList(records_).get<base::Json::array_t>()));
}

void ImageHostingStore::notify(Change change)
{
    // A copy: an observer may add or remove observers.
    std::vector<std::pair<ObserverToken, Observer>> observers = observers_;
    for (const auto& [token, observer] : observers) {
        observer(change);
    }
}

void ImageHostingStore::later(std::function<void()> work)
{
    mainThread_.post([alive = std::weak_ptr(self_), work = std::move(work)] {
        if (!alive.expired()) {
            work();
        }
    });
}

} // namespace quillarbor::imagehosting
