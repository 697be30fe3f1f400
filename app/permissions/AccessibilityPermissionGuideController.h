#pragma once

#include "app/model/SystemPermission.h"
#include "base/Scheduler.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace quillarbor {

class AccessibilityGuidePanel;

// The guide through which any part of the application asks the user for one of the
// permissions: a small panel at the bottom centre of the screen, on top and never taking the
// focus, that lists each condition with ✓ or ✗ and what to do about it. There is no settings
// pane to open on Linux, so the panel stays up until the conditions are met (it then shows
// "Authorized" for 0.8 s and closes) or the user presses its back button. One controller per
// permission; at most one guide shows at a time. Main thread.
class AccessibilityPermissionGuideController final : public QObject {
    Q_OBJECT
public:
    using IsTrusted = std::function<bool()>;
    using RequestAccess = std::function<void()>;

    static constexpr base::Scheduler::Duration pollInterval { 500 };
    static constexpr base::Scheduler::Duration confirmationDelay { 800 };
    static constexpr QSize guideSize { 530, 110 };

    // The scheduler the three shared guides use; the program installs its own.
    static void setSharedScheduler(base::Scheduler* scheduler);
    static AccessibilityPermissionGuideController& shared(SystemPermission permission);
    static AccessibilityPermissionGuideController& accessibility()
    {
        return shared(SystemPermission::syntheticInput);
    }
    static AccessibilityPermissionGuideController& screenRecording()
    {
        return shared(SystemPermission::captureExtensions);
    }
    static AccessibilityPermissionGuideController& loginItems()
    {
        return shared(SystemPermission::autostart);
    }
    static AccessibilityPermissionGuideController* activeGuide() { return activeGuide_; }

    // Absent operations default to the installed permission checks; requesting does nothing
    // on X11.
    AccessibilityPermissionGuideController(SystemPermission permission, base::Scheduler& scheduler,
        IsTrusted isTrusted = {}, RequestAccess requestAccess = {});
    ~AccessibilityPermissionGuideController() override;

    // With the permission already granted (and no fresh grant demanded) nothing shows: the
    // callback runs at once and the change is announced. A fresh grant where nothing can be
    // revoked shows the conditions until the back button closes the guide.
    void present(bool forceFreshGrant = false, std::function<void()> onDismiss = {});
    void dismiss();
    void refresh();
    // The back button: closes the guide; its callback, if any, runs.
    void back();

    bool isPresenting() const { return isPresenting_; }
    bool isGranted() const { return isGrantedShown_; }
    SystemPermission permission() const { return permission_; }
    QWidget* panel() const;
    // Bottom centre, 20 above the bottom edge of the available area, shrunk to fit with 8 to
    // spare on each side.
    static QRect guideFrame(const QRect& available, QSize size);

private:
    void notifyPermissionChanged();
    void startMonitoring();
    void updatePanel();

    SystemPermission permission_;
    base::Scheduler& scheduler_;
    IsTrusted isTrusted_;
    RequestAccess requestAccess_;
    bool hasRequestedAccess_ = false;
    bool isPresenting_ = false;
    bool requiresFreshGrant_ = false;
    bool isGrantedShown_ = false;
    std::function<void()> onDismiss_;
    base::Scheduler::Token monitoring_ = 0;
    base::Scheduler::Token completion_ = 0;
    std::unique_ptr<AccessibilityGuidePanel> panel_;

    static inline AccessibilityPermissionGuideController* activeGuide_ = nullptr;
};

// The guide's window: a rounded floating strip with a back button, the status line with its
// indicator and the list of conditions.
class AccessibilityGuidePanel final : public QWidget {
    Q_OBJECT
public:
    explicit AccessibilityGuidePanel(SystemPermission permission);
    void show(const std::vector<PermissionRequirement>& requirements, std::optional<std::string> note,
        bool granted);

Q_SIGNALS:
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The rows carry the palette's colours in their text: a change of appearance writes them
    // again, or a remedy written in the light palette stays black on the dark panel.
    void changeEvent(QEvent* event) override;

private:
    SystemPermission permission_;
    QLabel* indicator_;
    QLabel* status_;
    QVBoxLayout* list_;
    std::vector<PermissionRequirement> requirements_;
    std::optional<std::string> note_;
    bool granted_ = false;
    bool rewritePending_ = false;
};

} // namespace quillarbor
