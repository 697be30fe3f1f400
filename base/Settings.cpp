#include "base/Settings.h"

#include "base/Base64.h"
#include "base/DocumentReader.h"
#include "base/Files.h"
#include "base/JsonCoding.h"
#include "base/Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <thread>
#include <unordered_set>

namespace quillarbor::base {

namespace {

using json = nlohmann::json;

constexpr std::string_view dataTag = "$data";
constexpr std::string_view dateTag = "$date";
// Far above any real settings file; a larger one is treated as unreadable rather than
// read whole into memory.
constexpr std::uint64_t maximumFileSize = 64 * 1024 * 1024;
// Seconds either side of 1970 that a system_clock time point (nanoseconds in 64 bits) holds.
constexpr double dateLimitSeconds = 9.0e9;

bool isTagged(const json& value)
{
    return value.is_object() && value.size() == 1
        && (value.contains(std::string(dataTag)) || value.contains(std::string(dateTag)));
}

std::optional<bool> asBoolean(const json& value)
{
    if (!value.is_boolean()) {
        return std::nullopt;
    }
    return value.get<bool>();
}

std::optional<double> asReal(const json& value)
{
    if (!value.is_number()) {
        return std::nullopt;
    }
    return value.get<double>();
}

std::optional<std::string> asText(const json& value)
{
    if (!value.is_string()) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

std::optional<std::vector<std::string>> asTextList(const json& value)
{
    if (!value.is_array()) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    texts.reserve(value.size());
    for (const json& element : value) {
        if (!element.is_string()) {
            return std::nullopt;
        }
        texts.push_back(element.get<std::string>());
    }
    return texts;
}

std::optional<Settings::List> asList(const json& value)
{
    if (!value.is_array()) {
        return std::nullopt;
    }
    return value.get_ref<const json::array_t&>();
}

std::optional<Settings::Dictionary> asDictionary(const json& value)
{
    if (!value.is_object() || isTagged(value)) {
        return std::nullopt;
    }
    return value.get_ref<const json::object_t&>();
}

std::string utcTimestamp()
{
    std::time_t now = std::time(nullptr);
    std::tm parts {};
    ::gmtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

std::vector<std::string> differingKeys(const json::object_t& before, const json::object_t& after)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : before) {
        auto found = after.find(key);
        if (found == after.end() || found->second != value) {
            keys.push_back(key);
        }
    }
    for (const auto& [key, value] : after) {
        if (!before.contains(key)) {
            keys.push_back(key);
        }
    }
    return keys;
}

} // namespace

// Calls are tracked per thread so removal can wait for calls on other threads to finish
// without waiting for the very call it is made from.
struct Settings::ObserverEntry {
    std::optional<std::string> key; // none: every key
    Observer callback;

    std::mutex mutex;
    std::condition_variable finished;
    bool active = true; // guarded by mutex
    std::unordered_multiset<std::thread::id> callers; // guarded by mutex

    void call(const std::string& changedKey)
    {
        {
            std::lock_guard lock(mutex);
            if (!active) {
                return;
            }
            callers.insert(std::this_thread::get_id());
        }
        try {
            callback(changedKey);
        } catch (const std::exception& exception) {
            log::error(LogCategory::Lifecycle, "A settings observer of \"{}\" failed: {}", changedKey,
                exception.what());
        } catch (...) {
            log::error(LogCategory::Lifecycle, "A settings observer of \"{}\" failed", changedKey);
        }
        {
            std::lock_guard lock(mutex);
            callers.erase(callers.find(std::this_thread::get_id()));
        }
        finished.notify_all();
    }

    void deactivate()
    {
        std::unique_lock lock(mutex);
        active = false;
        auto self = std::this_thread::get_id();
        finished.wait(lock, [&] { return callers.size() == callers.count(self); });
    }
};

Settings::Settings() = default;

Settings::Settings(std::filesystem::path file) : file_(std::move(file))
{
    std::lock_guard lock(mutex_);
    loadLocked();
}

Settings::~Settings() = default;

std::filesystem::path Settings::defaultPath()
{
    std::filesystem::path base;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && configHome[0] == '/') {
        base = configHome;
    } else {
        const char* home = std::getenv("HOME");
        std::filesystem::path homePath;
        if (home != nullptr && home[0] != '\0') {
            homePath = home;
        } else {
            passwd entry {};
            passwd* result = nullptr;
            char buffer[4096];
            if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &result) == 0 && result != nullptr) {
                homePath = result->pw_dir;
            }
        }
        base = homePath / ".config";
    }
    return base / "Quillarbor" / "settings.json";
}

std::filesystem::path Settings::path() const
{
    return file_.value_or(std::filesystem::path());
}

// --- Reading -------------------------------------------------------------------------------

std::optional<json> Settings::find(std::string_view key) const
{
    std::optional<json> found;
    std::vector<std::string> changed;
    {
        std::lock_guard lock(mutex_);
        changed = refreshLocked(false);
        if (auto it = values_.find(std::string(key)); it != values_.end()) {
            found = it->second;
        }
    }
    notify(changed);
    return found;
}

bool Settings::boolean(std::string_view key, bool defaultValue) const
{
    return optionalBoolean(key).value_or(defaultValue);
}

std::int64_t Settings::integer(std::string_view key, std::int64_t defaultValue) const
{
    return optionalInteger(key).value_or(defaultValue);
}

double Settings::real(std::string_view key, double defaultValue) const
{
    return optionalReal(key).value_or(defaultValue);
}

std::string Settings::text(std::string_view key, std::string_view defaultValue) const
{
    return optionalText(key).value_or(std::string(defaultValue));
}

std::vector<std::string> Settings::textList(
    std::string_view key, const std::vector<std::string>& defaultValue) const
{
    return optionalTextList(key).value_or(defaultValue);
}

Settings::List Settings::list(std::string_view key, const List& defaultValue) const
{
    return optionalList(key).value_or(defaultValue);
}

Settings::Dictionary Settings::dictionary(std::string_view key, const Dictionary& defaultValue) const
{
    return optionalDictionary(key).value_or(defaultValue);
}

std::string Settings::data(std::string_view key, std::string_view defaultValue) const
{
    return optionalData(key).value_or(std::string(defaultValue));
}

Settings::Date Settings::date(std::string_view key, Date defaultValue) const
{
    return optionalDate(key).value_or(defaultValue);
}

std::optional<bool> Settings::optionalBoolean(std::string_view key) const
{
    auto found = find(key);
    return found ? asBoolean(*found) : std::nullopt;
}

std::optional<std::int64_t> Settings::optionalInteger(std::string_view key) const
{
    auto found = find(key);
    return found ? exactInteger(*found) : std::nullopt;
}

std::optional<double> Settings::optionalReal(std::string_view key) const
{
    auto found = find(key);
    return found ? asReal(*found) : std::nullopt;
}

std::optional<std::string> Settings::optionalText(std::string_view key) const
{
    auto found = find(key);
    return found ? asText(*found) : std::nullopt;
}

std::optional<std::vector<std::string>> Settings::optionalTextList(std::string_view key) const
{
    auto found = find(key);
    return found ? asTextList(*found) : std::nullopt;
}

std::optional<Settings::List> Settings::optionalList(std::string_view key) const
{
    auto found = find(key);
    return found ? asList(*found) : std::nullopt;
}

std::optional<Settings::Dictionary> Settings::optionalDictionary(std::string_view key) const
{
    auto found = find(key);
    return found ? asDictionary(*found) : std::nullopt;
}

std::optional<std::string> Settings::optionalData(std::string_view key) const
{
    auto found = find(key);
    return found ? decodeData(*found) : std::nullopt;
}

std::optional<Settings::Date> Settings::optionalDate(std::string_view key) const
{
    auto found = find(key);
    return found ? decodeDate(*found) : std::nullopt;
}

std::optional<json> Settings::value(std::string_view key) const
{
    return find(key);
}

std::vector<std::string> Settings::keys() const
{
    std::vector<std::string> keys;
    std::vector<std::string> changed;
    {
        std::lock_guard lock(mutex_);
        changed = refreshLocked(false);
        for (const auto& [key, value] : values_) {
            keys.push_back(key);
        }
    }
    notify(changed);
    return keys;
}

// --- Tagged kinds --------------------------------------------------------------------------

json Settings::encodeData(std::string_view bytes)
{
    return json::object({ { std::string(dataTag), base64Encode(bytes) } });
}

std::optional<std::string> Settings::decodeData(const json& value)
{
    if (!value.is_object() || value.size() != 1) {
        return std::nullopt;
    }
    auto found = value.find(std::string(dataTag));
    if (found == value.end() || !found->is_string()) {
        return std::nullopt;
    }
    return base64Decode(found->get_ref<const std::string&>());
}

json Settings::encodeDate(Date date)
{
    std::chrono::duration<double> seconds = date.time_since_epoch();
    return json::object({ { std::string(dateTag), seconds.count() } });
}

std::optional<Settings::Date> Settings::decodeDate(const json& value)
{
    if (!value.is_object() || value.size() != 1) {
        return std::nullopt;
    }
    auto found = value.find(std::string(dateTag));
    if (found == value.end() || !found->is_number()) {
        return std::nullopt;
    }
    double seconds = found->get<double>();
    if (!std::isfinite(seconds) || std::abs(seconds) > dateLimitSeconds) {
        return std::nullopt;
    }
    // Rounding to the microsecond gives back exactly the millisecond and microsecond times
    // that went in, which a double of seconds since 1970 holds only approximately.
    auto microseconds = std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
    return Date(std::chrono::duration_cast<Date::duration>(microseconds));
}

// --- Writing -------------------------------------------------------------------------------

Result<void> Settings::setBoolean(std::string_view key, bool value)
{
    return store(key, json(value));
}

Result<void> Settings::setInteger(std::string_view key, std::int64_t value)
{
    return store(key, json(value));
}

Result<void> Settings::setReal(std::string_view key, double value)
{
    if (!std::isfinite(value)) {
        return failure(Error::Code::invalidData,
            fmt::format("The setting \"{}\" cannot hold a number that is not finite", key));
    }
    return store(key, json(value));
}

Result<void> Settings::setText(std::string_view key, std::string_view value)
{
    return store(key, json(std::string(value)));
}

Result<void> Settings::setTextList(std::string_view key, const std::vector<std::string>& value)
{
    return store(key, json(value));
}

Result<void> Settings::setList(std::string_view key, const List& value)
{
    return store(key, json(value));
}

Result<void> Settings::setDictionary(std::string_view key, const Dictionary& value)
{
    json dictionary(value);
    if (isTagged(dictionary)) {
        return failure(Error::Code::invalidData,
            fmt::format("The setting \"{}\" cannot hold a dictionary whose only key is \"{}\"", key,
                dictionary.begin().key()));
    }
    return store(key, std::move(dictionary));
}

Result<void> Settings::setData(std::string_view key, std::string_view bytes)
{
    return store(key, encodeData(bytes));
}

Result<void> Settings::setDate(std::string_view key, Date value)
{
    return store(key, encodeDate(value));
}

Result<void> Settings::remove(std::string_view key)
{
    return store(key, std::nullopt);
}

Result<void> Settings::store(std::string_view key, std::optional<json> value)
{
    Result<void> result;
    std::vector<std::string> changed;
    {
        std::lock_guard lock(mutex_);
        // Take in what another process wrote first, so writing the whole file back does not
        // undo it.
        changed = refreshLocked(false);
        std::string name(key);
        auto existing = values_.find(name);
        bool differs
            = value ? existing == values_.end() || existing->second != *value : existing != values_.end();
        if (differs) {
            if (value) {
                values_[name] = std::move(*value);
            } else {
                values_.erase(existing);
            }
            if (std::ranges::find(changed, name) == changed.end()) {
                changed.push_back(name);
            }
        }
        // A change that failed to save is tried again even when this one changes nothing.
        if (differs || unsaved_) {
            result = writeLocked();
        }
    }
    notify(changed);
    if (!result) {
        log::error(
            LogCategory::Lifecycle, "Could not save the setting \"{}\": {}", key, result.error().message);
    }
    return result;
}

Result<void> Settings::writeLocked() const
{
    if (!file_) {
        return {};
    }
    unsaved_ = true;
    if (writesBlocked_) {
        return failure(Error::Code::denied,
            fmt::format("Settings are kept in memory only, because {} could not be read or moved aside",
                file_->string()));
    }
    std::string contents = json(values_).dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    struct stat info { };
    if (auto written = atomicWrite(*file_, contents, ownerOnlyFileMode, &info); !written) {
        return written;
    }
    stamp_ = stampOf(info);
    unsaved_ = false;
    return {};
}

// --- Loading -------------------------------------------------------------------------------

Settings::FileStamp Settings::stampOf(const struct stat& info)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modifiedNanoseconds
        = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return stamp;
}

Settings::FileStamp Settings::currentStamp() const
{
    struct stat info { };
    if (::stat(file_->c_str(), &info) != 0) {
        FileStamp stamp;
        stamp.statError = errno;
        return stamp;
    }
    return stampOf(info);
}

std::vector<std::string> Settings::refreshLocked(bool force) const
{
    if (!file_) {
        return {};
    }
    if (!force && currentStamp() == stamp_) {
        return {};
    }
    return loadLocked();
}

std::vector<std::string> Settings::loadLocked() const
{
    struct stat info { };
    // Bounded in depth too: the store copies the whole tree on every write, recursively, so a
    // file nested deeply enough would end every launch in a stack overflow.
    auto read = DocumentReader::read(*file_, DocumentReader::Format::json, maximumFileSize, &info);
    if (!read) {
        if (read.error().code == Error::Code::notFound) {
            FileStamp absent;
            absent.statError = ENOENT;
            stamp_ = absent;
            writesBlocked_ = false;
            return replaceValuesLocked({});
        }
        return setAsideLocked(read.error().message);
    }
    json parsed = json::parse(*read, nullptr, false);
    if (parsed.is_discarded()) {
        return setAsideLocked(fmt::format("{} is not valid JSON", file_->string()));
    }
    if (!parsed.is_object()) {
        return setAsideLocked(fmt::format("{} does not hold a JSON object", file_->string()));
    }
    stamp_ = stampOf(info);
    writesBlocked_ = false;
    return replaceValuesLocked(std::move(parsed.get_ref<json::object_t&>()));
}

std::vector<std::string> Settings::setAsideLocked(const std::string& reason) const
{
    std::filesystem::path aside = *file_;
    aside += ".corrupt-" + utcTimestamp();
    std::filesystem::path candidate = aside;
    struct stat ignored { };
    for (int suffix = 2; ::lstat(candidate.c_str(), &ignored) == 0; ++suffix) {
        candidate = aside;
        candidate += "-" + std::to_string(suffix);
    }
    if (::rename(file_->c_str(), candidate.c_str()) != 0 && errno != ENOENT) {
        Error error = systemError("Could not move it aside to " + candidate.string());
        // Keep what is known and refuse to write until the file changes: replacing a file
        // that could not be read might destroy the user's settings.
        stamp_ = currentStamp();
        writesBlocked_ = true;
        log::error(LogCategory::Lifecycle, "{}. {}. Settings changes are kept in memory only.", reason,
            error.message);
        return {};
    }
    log::error(LogCategory::Lifecycle, "{}. It was moved aside to {} and settings start from their defaults.",
        reason, candidate.string());
    stamp_ = currentStamp();
    writesBlocked_ = false;
    return replaceValuesLocked({});
}

std::vector<std::string> Settings::replaceValuesLocked(json::object_t values) const
{
    std::vector<std::string> changed = differingKeys(values_, values);
    values_ = std::move(values);
    unsaved_ = false;
    return changed;
}

std::vector<std::string> Settings::refreshIfChanged()
{
    std::vector<std::string> changed;
    {
        std::lock_guard lock(mutex_);
        changed = refreshLocked(false);
    }
    notify(changed);
    return changed;
}

std::vector<std::string> Settings::reload()
{
    std::vector<std::string> changed;
    {
        std::lock_guard lock(mutex_);
        changed = refreshLocked(true);
    }
    notify(changed);
    return changed;
}

// --- Observers -----------------------------------------------------------------------------

Settings::ObserverToken Settings::observe(std::string_view key, Observer observer)
{
    return addObserver(std::string(key), std::move(observer));
}

Settings::ObserverToken Settings::observeAll(Observer observer)
{
    return addObserver(std::nullopt, std::move(observer));
}

Settings::ObserverToken Settings::addObserver(std::optional<std::string> key, Observer observer)
{
    auto entry = std::make_shared<ObserverEntry>();
    entry->key = std::move(key);
    entry->callback = std::move(observer);
    std::lock_guard lock(mutex_);
    ObserverToken token = nextToken_++;
    observers_.emplace_back(token, std::move(entry));
    return token;
}

void Settings::removeObserver(ObserverToken token)
{
    std::shared_ptr<ObserverEntry> entry;
    {
        std::lock_guard lock(mutex_);
        auto found = std::ranges::find(
            observers_, token, &std::pair<ObserverToken, std::shared_ptr<ObserverEntry>>::first);
        if (found == observers_.end()) {
            return;
        }
        entry = std::move(found->second);
        observers_.erase(found);
    }
    // Waited for outside the store's lock: the call being waited for may need it.
    entry->deactivate();
}

void Settings::notify(const std::vector<std::string>& keys) const
{
    if (keys.empty()) {
        return;
    }
    std::vector<std::shared_ptr<ObserverEntry>> entries;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [token, entry] : observers_) {
            entries.push_back(entry);
        }
    }
    for (const std::string& key : keys) {
        for (const auto& entry : entries) {
            if (!entry->key || *entry->key == key) {
                entry->call(key);
            }
        }
    }
}

} // namespace quillarbor::base
