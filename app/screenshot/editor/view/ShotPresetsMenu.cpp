#include "app/screenshot/editor/view/ShotPresetsMenu.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/document/ShotPreset.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"
#include "app/screenshot/editor/view/ShotBackgroundPanel.h"
#include "app/screenshot/editor/view/ShotRedactionReview.h"

#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace quillarbor {

void applyShotPreset(ScreenshotEditorState& state, const ShotPreset& preset)
{
    state.commitDocumentEdit(
        [background = preset.background](ScreenshotDocument& document) { document.background = background; });
}

void deleteShotPreset(ScreenshotEditorView& view, const ShotPreset& preset)
{
    ScreenshotEditorState& state = view.state();
    const std::vector<ShotPreset> before = state.presets();
    std::vector<ShotPreset> after = before;
    std::erase_if(after, [&preset](const ShotPreset& candidate) { return candidate.id == preset.id; });
    state.setPresets(after);
    if (state.autoApplyPresetID() == preset.id) {
        state.setAutoApplyPresetID(std::nullopt);
        view.autoApplyPresetID.reset();
    }
    QPointer<ScreenshotEditorState> guard(&state);
    view.workspace().deletePreset(
        preset.id, state, [guard, preset, before](std::expected<void, QString> written) {
            if (written || !guard) {
                return;
            }
            guard->setError(written.error());
            // Back where it stood, unless something put it back already.
            std::vector<ShotPreset> presets = guard->presets();
            if (std::ranges::any_of(
                    presets, [&preset](const ShotPreset& item) { return item.id == preset.id; })) {
                return;
            }
            const auto old = std::ranges::find_if(
                before, [&preset](const ShotPreset& item) { return item.id == preset.id; });
            const std::size_t position
                = std::min<std::size_t>(std::size_t(old - before.begin()), presets.size());
            presets.insert(presets.begin() + std::ptrdiff_t(position), preset);
            guard->setPresets(presets);
        });
}

void fillShotPresetsMenu(QMenu& menu, ScreenshotEditorView& view)
{
    menu.clear();
    ScreenshotEditorState& state = view.state();
    // Another window may have changed the choice since this one opened.
    view.autoApplyPresetID = state.autoApplyPresetID();
    const std::vector<ShotPreset> presets = shotUserPresets(state.presets());
    QPointer<ScreenshotEditorState> guard(&state);
    QPointer<ScreenshotEditorView> owner(&view);
    const auto escaped = [](QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); };

    if (!presets.empty()) {
        menu.addSection(localizedText("Styles"));
        for (const ShotPreset& preset : presets) {
            menu.addAction(escaped(preset.displayName()), &menu, [guard, preset] {
                if (guard) {
                    applyShotPreset(*guard, preset);
                }
            });
        }
    }
    QAction* save = menu.addAction(localizedText("Save Preset…"), &menu, [owner] {
        if (owner) {
            owner->presetPrompt().prompt();
        }
    });
    save->setEnabled(view.workspace().supports(ShotWorkspaceOperation::savePreset));

    QMenu* autoApply = menu.addMenu(localizedText("Apply After Capture"));
    const auto choose = [guard, owner](std::optional<base::Uuid> id) {
        if (guard) {
            guard->setAutoApplyPresetID(id);
        }
        if (owner) {
            owner->autoApplyPresetID = id;
        }
    };
    QAction* off = autoApply->addAction(localizedText("Off"), autoApply, [choose] { choose(std::nullopt); });
    off->setCheckable(true);
    off->setChecked(!view.autoApplyPresetID);
    for (const ShotPreset& preset : presets) {
        QAction* item = autoApply->addAction(
            escaped(preset.displayName()), autoApply, [choose, id = preset.id] { choose(id); });
        item->setCheckable(true);
        item->setChecked(view.autoApplyPresetID == preset.id);
    }
    autoApply->addSeparator();
    QAction* hint = autoApply->addAction(localizedText("Hold Shift while capturing to skip."));
    hint->setEnabled(false);

    menu.addSeparator();
    const bool files = view.workspace().supports(ShotWorkspaceOperation::presetFiles);
    QAction* import = menu.addAction(localizedText("Import Presets…"), &menu, [guard, owner] {
        if (guard && owner) {
            owner->workspace().importPresets(*guard);
        }
    });
    QAction* exportAction = menu.addAction(localizedText("Export Presets…"), &menu, [guard, owner] {
        if (guard && owner) {
            owner->workspace().exportPresets(*guard);
        }
    });
    import->setEnabled(files);
    exportAction->setEnabled(files);

    if (!presets.empty()) {
        QMenu* remove = menu.addMenu(localizedText("Delete"));
        for (const ShotPreset& preset : presets) {
            remove->addAction(escaped(preset.displayName()), remove, [owner, preset] {
                if (owner) {
                    deleteShotPreset(*owner, preset);
                }
            });
        }
    }
}

} // namespace quillarbor
