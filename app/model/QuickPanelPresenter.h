#pragma once

namespace quillarbor {

// The Quick Panel as the launch, the hot key and the status item drive it; the Quick Panel
// controller implements it and keeps AppModel::isQuickPanelVisible() current.
class QuickPanelPresenter {
public:
    virtual ~QuickPanelPresenter() = default;
    virtual void show() = 0;
    virtual void dismiss(bool animated) = 0;
    // True while a dismissal is under way.
    virtual bool isDismissing() const = 0;
};

} // namespace quillarbor
