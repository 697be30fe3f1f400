#include "app/screenshot/editor/EditorPanels.h"

#include "app/screenshot/editor/ChangeNotifying.h"

namespace quillarbor {

EditorPanels::EditorPanels(base::Settings* settings, QObject* parent)
    : QObject(parent), settings_(settings), showsInspector_(storedInspectorVisible(settings)),
      inspectorAutoOpenSuppressed_(!showsInspector_)
{ }

bool EditorPanels::storedInspectorVisible(const base::Settings* settings)
{
    if (!settings) {
        return true;
    }
    return settings->optionalBoolean(inspectorVisibleKey).value_or(true);
}

void EditorPanels::setShowsRecent(bool shows)
{
    storeNotifying(*this, showsRecent_, shows, &EditorPanels::showsRecentChanged);
}

void EditorPanels::setShowsKeyboardShortcuts(bool shows)
{
    storeNotifying(*this, showsKeyboardShortcuts_, shows, &EditorPanels::showsKeyboardShortcutsChanged);
}

void EditorPanels::setShowsInspector(bool shows)
{
    storeNotifying(*this, showsInspector_, shows, &EditorPanels::showsInspectorChanged);
}

void EditorPanels::setInspectorBeforeBackground(bool shown)
{
    storeNotifying(*this, inspectorBeforeBackground_, shown, &EditorPanels::inspectorBeforeBackgroundChanged);
}

void EditorPanels::setInspectorAutoOpenSuppressed(bool suppressed)
{
    storeNotifying(
        *this, inspectorAutoOpenSuppressed_, suppressed, &EditorPanels::inspectorAutoOpenSuppressedChanged);
}

void EditorPanels::setShowsBackground(bool shows)
{
    storeNotifying(*this, showsBackground_, shows, &EditorPanels::showsBackgroundChanged);
}

void EditorPanels::toggleInspector()
{
    if (showsInspector_ && showsBackground_) {
        setShowsBackground(false);
        setShowsInspector(false);
    } else {
        showsInspector_ = !showsInspector_;
        Q_EMIT showsInspectorChanged();
    }
    setInspectorAutoOpenSuppressed(!showsInspector_);
    if (settings_) {
        (void)settings_->setBoolean(inspectorVisibleKey, showsInspector_);
    }
}

void EditorPanels::autoShowInspector(bool cropPending)
{
    if (inspectorAutoOpenSuppressed_ || showsInspector_ || cropPending) {
        return;
    }
    setShowsBackground(false);
    setShowsInspector(true);
}

void EditorPanels::toggleBackgroundPanel()
{
    if (showsBackground_ && showsInspector_) {
        hideBackgroundPanel();
        return;
    }
    if (!showsBackground_) {
        setInspectorBeforeBackground(showsInspector_);
    }
    setShowsBackground(true);
    setShowsInspector(true);
}

void EditorPanels::hideBackgroundPanel()
{
    setShowsBackground(false);
    setShowsInspector(inspectorBeforeBackground_);
}

} // namespace quillarbor

#include "moc_EditorPanels.cpp"
