#include "app/settings/GeneralSettingsView.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizedContent.h"
#include "app/model/ShellNotifications.h"
#include "app/model/SystemPermission.h"
#include "app/pasteboard/CapturePolicy.h"
#include "app/permissions/AccessibilityPermissionGuideController.h"
#include "app/settings/CaptureFeedbackSettingsView.h"
#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsPageServices.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SymbolIcons.h"
#include "base/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quillarbor {

GeneralSettingsView::GeneralSettingsView(SettingsPageServices& services, QWidget* parent)
    : SettingsPage(parent), services_(services), binding_(new SettingsBinding(services.settings, this))
{
    setObjectName(QStringLiteral("generalSettings"));
    auto* capture = new SettingsSection(std::string(localizable("Capture")), std::nullopt);
    capture->addRow(
        binding_->toggleRow(captureSettings::captureEnabled, true, localizable("Record clipboard history"),
            std::string(localizable("Save copied text, images, and files so they remain available later."))));
    launchAtLogin_ = new SettingsToggleRow(localizable("Launch at login"),
        std::string(localizable("Keep clipboard history available as soon as you sign in.")),
        services_.isLaunchAtLoginEnabled && services_.isLaunchAtLoginEnabled(),
        [this](bool on) { updateLaunchAtLogin(on); });
    capture->addRow(launchAtLogin_);
    add(capture);

    add(new CaptureFeedbackSettingsView(*binding_, services_));

    auto* interface = new SettingsSection(std::string(localizable("Interface")), std::nullopt);
    std::vector<std::pair<std::string, std::string>> appearances;
    for (AppAppearance appearance : allAppAppearances()) {
        appearances.emplace_back(title(appearance), std::string(rawValue(appearance)));
    }
    // Titles come localized already; the picker looks them up again, which leaves them as they are.
    appearance_ = binding_->textPicker(appearanceSettings::appAppearance, "system", appearances);
    appearance_->setMinimumWidth(160);
    appearance_->setAccessibleName(QString::fromStdString(localized("Appearance")));
    interface->addRow(new SettingsRow(localizable("Appearance"),
        std::string(localizable("Use the system appearance or keep Quillarbor light or dark.")),
        appearance_));
    add(interface);

    auto* presence = new SettingsSection(std::nullopt, std::nullopt);
    presence->addRow(
        binding_->toggleRow(appearanceSettings::showInDock, true, localizable("Show icon in task bar"),
            std::string(
                localizable("When hidden, use the tray icon or shortcut. Open image editors temporarily keep "
                            "Quillarbor in the task bar and the window switcher.")),
            [this](bool on) {
                if (services_.updateActivationPolicy) {
                    services_.updateActivationPolicy(on);
                }
            }));
    add(presence);

    auto* languageSection = new SettingsSection(std::string(localizable("Language & Region")), std::nullopt);
    std::vector<std::pair<std::string, std::string>> languages;
    for (AppLanguage language : allAppLanguages) {
        languages.emplace_back(displayName(language), std::string(rawValue(language)));
    }
    language_ = binding_->textPicker(appLanguageKey, "system", languages);
    language_->setFixedWidth(160);
    language_->setAccessibleName(QString::fromStdString(localized("App language")));
    languageSection->addRow(new SettingsRow(localizable("App language"),
        std::string(localizable("Changes apply immediately throughout Quillarbor.")), language_));
    add(languageSection);

    errorSlot_ = new QWidget;
    auto* errorLayout = new QVBoxLayout(errorSlot_);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    errorSlot_->hide();
    add(errorSlot_);

    auto* accessory = new QWidget;
    auto* accessoryLayout = new QHBoxLayout(accessory);
    accessoryLayout->setContentsMargins(0, 0, 0, 0);
    authorized_ = new QLabel;
    authorized_->setText(QStringLiteral("<span style='color:#28a745'>%1</span>")
                             .arg(QString::fromStdString(localized("Authorized")).toHtmlEscaped()));
    notAuthorized_ = new QWidget;
    auto* notLayout = new QHBoxLayout(notAuthorized_);
    notLayout->setContentsMargins(0, 0, 0, 0);
    notLayout->setSpacing(12);
    auto* notLabel = new QLabel(QString::fromStdString(localized("Not Authorized")));
    setSecondaryTextColor(notLabel);
    auto* grant = new QPushButton(QString::fromStdString(localized("Grant Access")));
    connect(grant, &QPushButton::clicked, this, [this] {
        refreshStatus();
        if (!isGranted(SystemPermission::syntheticInput)) {
            AccessibilityPermissionGuideController::accessibility().present(false, {});
        }
    });
    notLayout->addWidget(notLabel);
    notLayout->addWidget(grant);
    auto* check = new QLabel;
    check->setPixmap(
        symbolPixmap("checkmark.circle.fill", 16, QColor(0x28, 0xa7, 0x45), devicePixelRatioF()));
    accessoryLayout->addWidget(check);
    accessoryLayout->addWidget(authorized_);
    accessoryLayout->addWidget(notAuthorized_);
    authorized_->setProperty("check", QVariant::fromValue<QObject*>(check));
    add(new SettingsNotice("accessibility", localizable("Accessibility Permission"),
        localizable("Used for automatic paste and automatic scrolling. Manual copying and scrolling remain "
                    "available."),
        accessory));

    connect(&ShellNotifications::instance(), &ShellNotifications::systemPermissionDidChange, this,
        &GeneralSettingsView::refreshStatus);
    connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            refreshStatus();
        }
    });
    refreshStatus();
}

bool GeneralSettingsView::event(QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
        refreshStatus();
    }
    return SettingsPage::event(event);
}

void GeneralSettingsView::refreshStatus()
{
    const bool granted = isGranted(SystemPermission::syntheticInput);
    authorized_->setVisible(granted);
    if (auto* check = qobject_cast<QLabel*>(authorized_->property("check").value<QObject*>())) {
        check->setVisible(granted);
    }
    notAuthorized_->setVisible(!granted);
    const bool enabled = services_.isLaunchAtLoginEnabled && services_.isLaunchAtLoginEnabled();
    const QSignalBlocker blocker(launchAtLogin_->toggle());
    launchAtLogin_->toggle()->setChecked(enabled);
    launchAtLogin_->toggle()->update();
}

void GeneralSettingsView::updateLaunchAtLogin(bool enabled)
{
    base::Result<void> done = services_.setLaunchAtLogin
        ? services_.setLaunchAtLogin(enabled)
        : base::failure(base::Error::Code::io, localizable("Launch at login is not available."));
    delete launchAtLoginError_;
    launchAtLoginError_ = nullptr;
    if (!done) {
        launchAtLoginError_ = new SettingsNotice("exclamationmark.triangle.fill",
            localizable("Launch at Login Could Not Be Changed"), done.error().message, nullptr);
        errorSlot_->layout()->addWidget(launchAtLoginError_);
    }
    errorSlot_->setVisible(launchAtLoginError_ != nullptr);
    // The switch shows the entry as it really is.
    refreshStatus();
    ShellNotifications::instance().postSystemPermissionDidChange();
}

} // namespace quillarbor

#include "moc_GeneralSettingsView.cpp"
