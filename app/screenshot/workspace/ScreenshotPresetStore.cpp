#include "app/screenshot/workspace/ScreenshotPresetStore.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/document/RememberedBackgrounds.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "base/Log.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace quillarbor {

namespace {

const std::unordered_set<base::Uuid>& builtInPresetIds()
{
    static const std::unordered_set<base::Uuid> ids = [] {
        std::unordered_set<base::Uuid> result;
        for (const ShotPreset& preset : builtInPresets()) {
            result.insert(preset.id);
        }
        return result;
    }();
    return ids;
}

QString presetStoreErrorText(const ScreenshotRepository::Error& error)
{
    return QString::fromStdString(describe(error));
}

} // namespace

ScreenshotPresetStore::ScreenshotPresetStore(
    ScreenshotRepositoryActor& repository, base::Settings& settings, QObject* parent)
    : QObject(parent), repository_(repository), settings_(settings)
{ }

ScreenshotPresetStore::~ScreenshotPresetStore() = default;

bool ScreenshotPresetStore::isBuiltIn(const base::Uuid& id)
{
    return builtInPresetIds().contains(id);
}

std::vector<ShotPreset> ScreenshotPresetStore::presets() const
{
    std::vector<ShotPreset> all = builtInPresets();
    all.insert(all.end(), own_.begin(), own_.end());
    return all;
}

void ScreenshotPresetStore::load()
{
    if (loading_ || loaded_) {
        return;
    }
    loading_ = true;
    repository_.loadPresets(
        [this, alive = std::weak_ptr(alive_)](ScreenshotRepository::Result<std::vector<ShotPreset>> read) {
            if (!alive.lock()) {
                return;
            }
            loading_ = false;
            loaded_ = true;
            if (read) {
                own_.clear();
                // A file written by hand or by an older build may carry built-in ones.
                for (ShotPreset& preset : *read) {
                    if (!isBuiltIn(preset.id)) {
                        own_.push_back(std::move(preset));
                    }
                }
            } else {
                keepUnreadableAside_ = true;
                base::log::error(base::LogCategory::Capture, "The saved presets could not be read: {}",
                    describe(read.error()));
            }
            publish();
            for (std::function<void()>& waiter : std::exchange(loadWaiters_, {})) {
                waiter();
            }
            writeNext();
        });
}

void ScreenshotPresetStore::whenLoaded(std::function<void()> done)
{
    if (loaded_) {
        done();
        return;
    }
    loadWaiters_.push_back(std::move(done));
    load();
}

void ScreenshotPresetStore::attach(ScreenshotEditorState& state)
{
    std::erase_if(states_, [&state](const QPointer<ScreenshotEditorState>& known) {
        return known.isNull() || known.data() == &state;
    });
    states_.emplace_back(&state);
    state.setPresets(presets());
}

void ScreenshotPresetStore::publish()
{
    const std::vector<ShotPreset> all = presets();
    std::erase_if(states_, [](const QPointer<ScreenshotEditorState>& state) { return state.isNull(); });
    for (const QPointer<ScreenshotEditorState>& state : states_) {
        state->setPresets(all);
    }
    Q_EMIT presetsChanged();
}

void ScreenshotPresetStore::savePreset(
    const QString& name, ScreenshotEditorState& from, Completion completion)
{
    ShotPreset preset { base::Uuid::random(), name, from.document().background };
    enqueue({ [preset = std::move(preset)](const std::vector<ShotPreset>& own) {
                 std::vector<ShotPreset> changed = own;
                 changed.push_back(preset);
                 return std::expected<std::vector<ShotPreset>, QString>(std::move(changed));
             },
        &from, std::move(completion), {} });
}

void ScreenshotPresetStore::deletePreset(
    const base::Uuid& id, ScreenshotEditorState& from, Completion completion)
{
    enqueue({ [id](const std::vector<ShotPreset>& own) -> std::expected<std::vector<ShotPreset>, QString> {
                 if (isBuiltIn(id)) {
                     return std::unexpected(localizedText("A built-in preset cannot be deleted."));
                 }
                 std::vector<ShotPreset> changed = own;
                 std::erase_if(changed, [&id](const ShotPreset& preset) { return preset.id == id; });
                 return changed;
             },
        &from, std::move(completion),
        [this, id] {
            if (autoApplyPresetID() == id) {
                setAutoApplyPresetID(std::nullopt);
            }
        } });
}

void ScreenshotPresetStore::importPresets(
    std::filesystem::path archive, ScreenshotEditorState& into, Completion completion)
{
    QPointer<ScreenshotEditorState> asker(&into);
    repository_.importPresets(std::move(archive),
        [this, alive = std::weak_ptr(alive_), asker, completion = std::move(completion)](
            ScreenshotRepository::Result<std::vector<ShotPreset>> read) mutable {
            if (!alive.lock()) {
                return;
            }
            if (!read) {
                finish({ {}, asker, std::move(completion), {} },
                    std::unexpected(presetStoreErrorText(read.error())));
                return;
            }
            enqueue({ [imported = std::move(*read)](const std::vector<ShotPreset>& own) {
                         std::vector<ShotPreset> changed = own;
                         const std::vector<ShotPreset> builtIn = builtInPresets();
                         const auto same = [](const ShotPreset& preset) {
                             return [&preset](const ShotPreset& known) {
                                 return known.name == preset.name && known.background == preset.background;
                             };
                         };
                         for (const ShotPreset& preset : imported) {
                             // The archive gives every preset a new id, so sameness is by content.
                             const bool listed = std::ranges::any_of(builtIn, same(preset))
                                 || std::ranges::any_of(changed, same(preset));
                             if (!listed) {
                                 changed.push_back(preset);
                             }
                         }
                         return std::expected<std::vector<ShotPreset>, QString>(std::move(changed));
                     },
                asker, std::move(completion), {} });
        });
}

void ScreenshotPresetStore::exportPresets(
    std::filesystem::path destination, ScreenshotEditorState& from, Completion completion)
{
    QPointer<ScreenshotEditorState> asker(&from);
    // The user's own: built-in presets would come back as copies under new ids, and use up
    // the archive's hundred places.
    repository_.exportPresets(own_, std::move(destination),
        [this, alive = std::weak_ptr(alive_), asker, completion = std::move(completion)](
            ScreenshotRepository::Result<void> written) mutable {
            if (!alive.lock()) {
                return;
            }
            finish({ {}, asker, std::move(completion), {} },
                written ? std::expected<void, QString>()
                        : std::unexpected(presetStoreErrorText(written.error())));
        });
}

void ScreenshotPresetStore::enqueue(Pending pending)
{
    pending_.push_back(std::move(pending));
    load();
    writeNext();
}

void ScreenshotPresetStore::writeNext()
{
    if (writing_ || !loaded_ || pending_.empty()) {
        return;
    }
    Pending pending = std::move(pending_.front());
    pending_.pop_front();
    std::expected<std::vector<ShotPreset>, QString> changed = pending.change(own_);
    if (!changed) {
        finish(pending, std::unexpected(changed.error()));
        writeNext();
        return;
    }
    writing_ = true;
    const bool keepAside = std::exchange(keepUnreadableAside_, false);
    repository_.perform(
        [presets = *changed, keepAside](
            ScreenshotRepository& repository) -> ScreenshotRepository::Result<void> {
            if (keepAside) {
                std::error_code ignored;
                std::filesystem::rename(
                    repository.root() / "presets.json", repository.root() / unreadableFileName, ignored);
            }
            return repository.savePresets(presets);
        },
        std::function<void(ScreenshotRepository::Result<void>)>(
            [this, alive = std::weak_ptr(alive_), presets = *changed, pending = std::move(pending)](
                ScreenshotRepository::Result<void> written) mutable {
                if (!alive.lock()) {
                    return;
                }
                writing_ = false;
                if (written) {
                    own_ = std::move(presets);
                    if (pending.afterWrite) {
                        pending.afterWrite();
                    }
                    publish();
                    finish(pending, {});
                } else {
                    finish(pending, std::unexpected(presetStoreErrorText(written.error())));
                }
                writeNext();
            }));
}

void ScreenshotPresetStore::finish(const Pending& pending, std::expected<void, QString> result)
{
    if (!result && pending.asker) {
        pending.asker->setError(result.error());
    }
    if (pending.completion) {
        pending.completion(std::move(result));
    }
}

std::optional<base::Uuid> ScreenshotPresetStore::autoApplyPresetID() const
{
    return RememberedBackgrounds(settings_).autoApplyPresetID();
}

void ScreenshotPresetStore::setAutoApplyPresetID(const std::optional<base::Uuid>& id)
{
    if (autoApplyPresetID() == id) {
        return;
    }
    RememberedBackgrounds(settings_).setAutoApplyPresetID(id);
    Q_EMIT autoApplyPresetChanged();
}

std::optional<ShotPreset> ScreenshotPresetStore::autoApplyPreset() const
{
    const std::optional<base::Uuid> id = autoApplyPresetID();
    if (!id) {
        return std::nullopt;
    }
    for (const ShotPreset& preset : presets()) {
        if (preset.id == *id) {
            return preset;
        }
    }
    return std::nullopt;
}

} // namespace quillarbor

#include "moc_ScreenshotPresetStore.cpp"
