#pragma once

#include "app/screenshot/document/ShotTool.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotMenuAnchor.h"

#include <functional>
#include <optional>
#include <vector>

namespace quillarbor {

// One toolbar button for a group of tools (the arrows, the redactions): it shows the group's
// current tool with a small chevron. A click on a group not in use selects that tool; a click
// on the group in use opens a menu of its tools (and, for the arrows, the head styles) under
// the button. The button keeps no editor state: the toolbar sets its fields from the state.
class ShotToolGroupButton final : public ShotToolbarButton {
    Q_OBJECT

public:
    ShotToolGroupButton(std::vector<ShotTool> tools, QWidget* parent = nullptr);

    // The tool that stands for the group: its symbol, its title as the accessible name, and the
    // check mark in the menu.
    ShotTool tool() const { return tool_; }
    void setTool(ShotTool tool);
    const std::vector<ShotTool>& tools() const { return tools_; }
    void setHelp(const QString& help);
    bool isEngaged() const { return engaged_; }
    void setEngaged(bool engaged) { engaged_ = engaged; }
    // Present: the menu offers the arrow head styles with this one checked.
    std::optional<ShotArrowStyle> arrowStyle() const { return arrowStyle_; }
    void setArrowStyle(std::optional<ShotArrowStyle> style) { arrowStyle_ = style; }

    std::function<void(ShotTool)> onSelect;
    std::function<void(ShotArrowStyle)> onArrowStyle;

    // The click: the menu when engaged, else the group's tool.
    void handlePress();
    // The menu's entries as they would be shown now.
    std::vector<ShotMenuAnchor::Entry> menuEntries() const;
    bool showMenu();
    ShotMenuAnchor& anchor() const { return *anchor_; }
    // The name assistive technologies give the action that opens the menu, engaged or not:
    // "Arrow options" in the interface language.
    QString optionsActionName() const;

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void refreshLabel();

    std::vector<ShotTool> tools_;
    ShotTool tool_;
    bool engaged_ = false;
    std::optional<ShotArrowStyle> arrowStyle_;
    ShotMenuAnchor* anchor_;
};

} // namespace quillarbor
