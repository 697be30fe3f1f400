#include "app/model/SystemPermission.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizedText.h"
#include "app/model/AccessibilityPermissionGuideController.h"
#include "app/model/LaunchAtLogin.h"
#include "app/model/ShellNotifications.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SymbolIcons.h"
#include "platform/DesktopCapabilities.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillarbor {

namespace {

const SystemPermissionChecks* installed = nullptr;

// A key with one text placeholder ("%@") filled after the lookup.
std::string localizedFormatText(std::string_view key, const std::string& value)
{
    std::string result = localized(key);
    if (auto at = result.find("%@"); at != std::string::npos) {
        result.replace(at, 2, value);
    }
    return result;
}

PermissionRequirement extension(
    const platform::DesktopCapabilities& capabilities, platform::X11Extension which, std::string_view purpose)
{
    const bool present = capabilities.hasExtension(which);
    const std::string name(platform::extensionName(which));
    return { localizedFormatText("The X server's %@ extension", name) + " (" + std::string(purpose) + ")",
        present,
        present ? std::string()
                : localizedFormatText("Turn on the %@ extension in the X server's configuration.", name) };
}

} // namespace

const std::array<SystemPermission, 3>& allSystemPermissions()
{
    static constexpr std::array cases { SystemPermission::syntheticInput, SystemPermission::captureExtensions,
        SystemPermission::autostart };
    return cases;
}

std::string_view titleKey(SystemPermission permission)
{
    switch (permission) {
    case SystemPermission::syntheticInput:
        return localizable("Accessibility Permission");
    case SystemPermission::captureExtensions:
        return localizable("Screen Recording Permission");
    case SystemPermission::autostart:
        break;
    }
    return localizable("Login Items Permission");
}

std::string_view explanationKey(SystemPermission permission)
{
    switch (permission) {
    case SystemPermission::syntheticInput:
        return localizable(
            "Used for automatic paste and automatic scrolling. Manual copying and scrolling remain "
            "available.");
    case SystemPermission::captureExtensions:
        return localizable(
            "Used for screenshots and screen text recognition. Images are processed on this computer.");
    case SystemPermission::autostart:
        break;
    }
    return localizable("Allow Quillarbor to launch when you sign in to this computer.");
}

SystemPermissionChecks::SystemPermissionChecks(
    const platform::DesktopCapabilities& capabilities, EnvironmentReader environment)
    : capabilities_(capabilities), environment_(std::move(environment))
{ }

std::vector<PermissionRequirement> SystemPermissionChecks::requirements(SystemPermission permission) const
{
    std::vector<PermissionRequirement> list;
    if (permission == SystemPermission::autostart) {
        const bool enabled = isLaunchAtLoginEnabled(environment_);
        list.push_back({ localized("An autostart entry for Quillarbor"), enabled,
            enabled ? std::string()
                    : localized("Turn on “Launch at login” in Quillarbor's General settings.") });
        return list;
    }
    const bool display = capabilities_.sessionType() != platform::DisplaySessionType::unknown;
    list.push_back({ localized("An X11 display"), display,
        display
            ? std::string()
            : localized("Sign in to an X11 session, or one with XWayland, and start Quillarbor there.") });
    if (permission == SystemPermission::syntheticInput) {
        list.push_back(extension(capabilities_, platform::X11Extension::xtest, localized("synthetic keys")));
    } else {
        list.push_back(
            extension(capabilities_, platform::X11Extension::xfixes, localized("pointer and selections")));
        list.push_back(
            extension(capabilities_, platform::X11Extension::composite, localized("window images")));
        list.push_back(extension(capabilities_, platform::X11Extension::randr, localized("screen layout")));
    }
    return list;
}

bool SystemPermissionChecks::isGranted(SystemPermission permission) const
{
    for (const PermissionRequirement& requirement : requirements(permission)) {
        if (!requirement.met) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> SystemPermissionChecks::sessionNote(SystemPermission permission) const
{
    if (permission == SystemPermission::autostart
        || capabilities_.sessionType() != platform::DisplaySessionType::xwayland) {
        return std::nullopt;
    }
    return localized(
        "In a Wayland session, paste, capture and global shortcuts reach X11 applications only.");
}

void installSystemPermissionChecks(const SystemPermissionChecks* checks)
{
    installed = checks;
}

const SystemPermissionChecks* systemPermissionChecks()
{
    return installed;
}

bool isGranted(SystemPermission permission)
{
    return installed && installed->isGranted(permission);
}

SystemPermissionRow::SystemPermissionRow(SystemPermission permission, QWidget* parent)
    : QWidget(parent), permission_(permission), title_(new QLabel(this)), explanation_(new QLabel(this)),
      note_(new QLabel(this)), authorized_(new QLabel(this)), grant_(new QPushButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    explanation_->setWordWrap(true);
    note_->setWordWrap(true);
    for (QLabel* secondary : { explanation_, note_ }) {
        setSecondaryTextColor(secondary);
    }
    column->addWidget(title_);
    column->addWidget(explanation_);
    column->addWidget(note_);
    layout->addLayout(column, 1);
    layout->addSpacing(8);
    layout->addWidget(authorized_, 0, Qt::AlignVCenter);
    layout->addWidget(grant_, 0, Qt::AlignVCenter);
    connect(grant_, &QPushButton::clicked, this,
        [this] { AccessibilityPermissionGuideController::shared(permission_).present(false, {}); });
    connect(&ShellNotifications::instance(), &ShellNotifications::systemPermissionDidChange, this,
        &SystemPermissionRow::refresh);
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(
            application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) {
                    refresh();
                }
            });
    }
    retranslate();
    refresh();
}

void SystemPermissionRow::retranslate()
{
    title_->setText(localizedText(titleKey(permission_)));
    explanation_->setText(localizedText(explanationKey(permission_)));
    const SystemPermissionChecks* checks = systemPermissionChecks();
    const std::optional<std::string> note = checks ? checks->sessionNote(permission_) : std::nullopt;
    note_->setVisible(note.has_value());
    note_->setText(QString::fromStdString(note.value_or("")));
    grant_->setText(localizedText("Grant Access"));
    authorized_->setText(QStringLiteral("<span style=\"color:#2fa84f\">%1</span>")
                             .arg(localizedText("Authorized").toHtmlEscaped()));
}

void SystemPermissionRow::refresh()
{
    granted_ = isGranted(permission_);
    authorized_->setVisible(granted_);
    grant_->setVisible(!granted_);
}

void SystemPermissionRow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void SystemPermissionRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        refresh();
    }
    QWidget::changeEvent(event);
}

} // namespace quillarbor

#include "moc_SystemPermission.cpp"
