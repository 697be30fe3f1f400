#pragma once

#include <QObject>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "base/Settings.h"

#include <string_view>
#endif

namespace quillarbor {

// Which of the editor's side panels and cards show: the inspector (whose visibility every
// editor window shares through the settings), the background panel over it, the recent list
// and the keyboard shortcuts.
class EditorPanels final : public QObject {
    Q_OBJECT

public:
    // Shared by every editor window: whether the inspector column is shown.
    static constexpr std::string_view inspectorVisibleKey = "screenshot.editor.inspectorVisible";

    // `settings` may be absent: the inspector then starts shown and nothing is remembered.
    explicit EditorPanels(base::Settings* settings, QObject* parent = nullptr);

    // The stored inspector visibility: shown unless a Boolean false is stored.
    static bool storedInspectorVisible(const base::Settings* settings);

    bool showsRecent() const { return showsRecent_; }
    void setShowsRecent(bool shows);
    bool showsKeyboardShortcuts() const { return showsKeyboardShortcuts_; }
    void setShowsKeyboardShortcuts(bool shows);
    bool showsInspector() const { return showsInspector_; }
    void setShowsInspector(bool shows);
    bool inspectorBeforeBackground() const { return inspectorBeforeBackground_; }
    void setInspectorBeforeBackground(bool shown);
    bool inspectorAutoOpenSuppressed() const { return inspectorAutoOpenSuppressed_; }
    void setInspectorAutoOpenSuppressed(bool suppressed);
    bool showsBackground() const { return showsBackground_; }
    void setShowsBackground(bool shows);

    // Shows or hides the inspector (with the background panel) and remembers the choice.
    void toggleInspector();
    // Opens the inspector for a fresh selection unless the user hid it or `cropPending`.
    void autoShowInspector(bool cropPending);
    // Opens the background panel with the inspector, or closes it when both show.
    void toggleBackgroundPanel();
    // Closes the background panel, bringing the inspector back as it was before.
    void hideBackgroundPanel();

Q_SIGNALS:
    void showsRecentChanged();
    void showsKeyboardShortcutsChanged();
    void showsInspectorChanged();
    void inspectorBeforeBackgroundChanged();
    void inspectorAutoOpenSuppressedChanged();
    void showsBackgroundChanged();

private:
    base::Settings* settings_;
    bool showsRecent_ = false;
    bool showsKeyboardShortcuts_ = false;
    bool showsInspector_ = true;
    bool inspectorBeforeBackground_ = false;
    bool inspectorAutoOpenSuppressed_ = false;
    bool showsBackground_ = false;
};

} // namespace quillarbor
