#pragma once

#include "base/Error.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillarbor::base {

// The typed user settings store: a JSON object kept in one file, shared by every program of
// the suite and re-read when another process changes it.
//
// File form: a JSON object whose members are the keys. Booleans, numbers, texts, lists and
// dictionaries are stored as the JSON values they are. Two kinds JSON lacks are stored
// tagged, as an object with exactly one member:
//   data  {"$data": "<standard Base64 with padding>"}
//   date  {"$date": <seconds since 1970-01-01 UTC, a double>}   (read to the microsecond)
// A dictionary of exactly that shape therefore cannot be stored as a dictionary.
//
// Reading: every reader states its default. A value of the wrong kind reads as absent, so the
// default applies: an integer key holding "abc", true or 3.5 gives the default; a boolean
// must be a JSON boolean (0 and 1 are not); a whole-valued floating number (3.0, as other
// writers may put it) does read as the integer 3; any number reads as a real.
//
// Change detection: the store remembers the file's (device, inode, size, modification time)
// and compares it with one stat on every read and in refreshIfChanged(). A changed file is
// read again and observers hear of each key whose value differs.
//
// Writing: every change rewrites the whole file atomically (temporary file in the same
// folder, fsync, rename) with mode 0600, creating the folder (0700) when missing. Changes
// another process made are merged in first, so a change here does not undo one made there,
// short of two processes writing within the same instant. When the write fails the value is
// kept in memory and the setter returns the error.
//
// A file that cannot be read or is not a JSON object is moved aside to
// "<name>.corrupt-<UTC time>" (logged at error level) and the store starts empty, so the
// user's settings are never overwritten. When it cannot even be moved aside, changes are kept
// in memory only and setters fail rather than replace it.
//
// Thread safety: every member may be called from any thread. Observers are called on the
// thread that made the change (a setter or remove) or detected it (a read, reload or
// refreshIfChanged), after the store's lock is released, so they may read and write settings.
class Settings {
public:
    using List = nlohmann::json::array_t;
    using Dictionary = nlohmann::json::object_t;
    using Date = std::chrono::system_clock::time_point;
    using ObserverToken = std::uint64_t;
    // Receives the key whose value changed (was set to a different value, or removed).
    using Observer = std::function<void(const std::string& key)>;

    // In memory only: nothing is read or written. For tests of other modules.
    Settings();
    // Backed by the given file, which need not exist yet.
    explicit Settings(std::filesystem::path file);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // $XDG_CONFIG_HOME/Quillarbor/settings.json, or ~/.config/Quillarbor/settings.json when
    // XDG_CONFIG_HOME is unset or not absolute.
    static std::filesystem::path defaultPath();

    bool isInMemory() const { return !file_.has_value(); }
    // Empty when in memory.
    std::filesystem::path path() const;

    bool boolean(std::string_view key, bool defaultValue) const;
    std::int64_t integer(std::string_view key, std::int64_t defaultValue) const;
    double real(std::string_view key, double defaultValue) const;
    std::string text(std::string_view key, std::string_view defaultValue) const;
    std::vector<std::string> textList(
        std::string_view key, const std::vector<std::string>& defaultValue) const;
    List list(std::string_view key, const List& defaultValue) const;
    Dictionary dictionary(std::string_view key, const Dictionary& defaultValue) const;
    std::string data(std::string_view key, std::string_view defaultValue) const;
    Date date(std::string_view key, Date defaultValue) const;

    std::optional<bool> optionalBoolean(std::string_view key) const;
    std::optional<std::int64_t> optionalInteger(std::string_view key) const;
    std::optional<double> optionalReal(std::string_view key) const;
    std::optional<std::string> optionalText(std::string_view key) const;
    // Absent unless the value is a list of texts only.
    std::optional<std::vector<std::string>> optionalTextList(std::string_view key) const;
    std::optional<List> optionalList(std::string_view key) const;
    std::optional<Dictionary> optionalDictionary(std::string_view key) const;
    std::optional<std::string> optionalData(std::string_view key) const;
    std::optional<Date> optionalDate(std::string_view key) const;

    // The stored JSON value whatever its kind, for generic code (a settings inspector).
    std::optional<nlohmann::json> value(std::string_view key) const;
    std::vector<std::string> keys() const;

    Result<void> setBoolean(std::string_view key, bool value);
    Result<void> setInteger(std::string_view key, std::int64_t value);
    // Not-a-number and infinities have no JSON form and are refused.
    Result<void> setReal(std::string_view key, double value);
    Result<void> setText(std::string_view key, std::string_view value);
    Result<void> setTextList(std::string_view key, const std::vector<std::string>& value);
    Result<void> setList(std::string_view key, const List& value);
    // A dictionary shaped like a tagged data or date value is refused.
    Result<void> setDictionary(std::string_view key, const Dictionary& value);
    Result<void> setData(std::string_view key, std::string_view bytes);
    Result<void> setDate(std::string_view key, Date value);
    Result<void> remove(std::string_view key);

    // The tagged forms, for data and dates kept inside lists and dictionaries.
    static nlohmann::json encodeData(std::string_view bytes);
    static std::optional<std::string> decodeData(const nlohmann::json& value);
    static nlohmann::json encodeDate(Date date);
    static std::optional<Date> decodeDate(const nlohmann::json& value);

    // Registers a callback for changes of one key; observeAll hears every key.
    ObserverToken observe(std::string_view key, Observer observer);
    ObserverToken observeAll(Observer observer);
    // Once this returns the callback is not running and will not be called again, unless it
    // is the caller itself (a callback may remove itself; the current call then finishes).
    void removeObserver(ObserverToken token);

    // Reads the file again if one stat shows it changed, and tells observers about the keys
    // whose values differ. Returns those keys.
    std::vector<std::string> refreshIfChanged();
    // Reads the file again whether or not it looks changed.
    std::vector<std::string> reload();

private:
    struct FileStamp {
        bool exists = false;
        int statError = 0;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t modifiedNanoseconds = 0;

        bool operator==(const FileStamp&) const = default;
    };
    struct ObserverEntry;

    std::optional<nlohmann::json> find(std::string_view key) const;
    Result<void> store(std::string_view key, std::optional<nlohmann::json> value);

    // Called with mutex_ held. Reading happens inside const readers, so the state the file
    // mirrors is mutable; each returns the keys whose values changed.
    std::vector<std::string> refreshLocked(bool force) const;
    std::vector<std::string> loadLocked() const;
    std::vector<std::string> setAsideLocked(const std::string& reason) const;
    std::vector<std::string> replaceValuesLocked(nlohmann::json::object_t values) const;
    Result<void> writeLocked() const;
    FileStamp currentStamp() const;
    static FileStamp stampOf(const struct stat& info);

    // Called without mutex_ held.
    void notify(const std::vector<std::string>& keys) const;
    ObserverToken addObserver(std::optional<std::string> key, Observer observer);

    const std::optional<std::filesystem::path> file_;
    mutable std::mutex mutex_;
    mutable nlohmann::json::object_t values_; // guarded by mutex_
    mutable FileStamp stamp_; // guarded by mutex_
    // The file could not be read nor moved aside; writing would replace it.
    mutable bool writesBlocked_ = false; // guarded by mutex_
    // A change is in memory that the last write failed to save.
    mutable bool unsaved_ = false; // guarded by mutex_
    std::vector<std::pair<ObserverToken, std::shared_ptr<ObserverEntry>>> observers_; // guarded by mutex_
    ObserverToken nextToken_ = 1; // guarded by mutex_
};

} // namespace quillarbor::base
