#include "app/settings/AboutSettingsView.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizedContent.h"
#include "app/localization/LocalizedText.h"
#include "app/model/AppVersion.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SymbolIcons.h"
#include "app/update/AppUpdater.h"
#include "app/update/SoftwareUpdater.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace quillarbor {

namespace {

QLabel* secondary(const QString& content, qreal scale = 1.0)
{
    auto* label = new QLabel(content);
    makeSecondaryLabel(label, scale);
    return label;
}

} // namespace

UpdateSettingsRows::UpdateSettingsRows(SettingsSection& section, AppUpdater* updater, QWidget* parent)
    : QWidget(parent), updater_(updater)
{
    hide();
    check_ = new QPushButton(localizedText("Check for Updates"));
    connect(check_, &QPushButton::clicked, this, [this] {
        QPointer<AppUpdater> target(updater_);
        // Brought to the front first, then checked from the event loop.
        QTimer::singleShot(0, qApp, [target] {
            if (target && target->canCheckForUpdates()) {
                target->checkForUpdatesFromNotice();
            }
        });
    });
    section.addRow(new SettingsRow(localizable("Software Update"), std::nullopt, check_));
    // Why the controls are off, right under them.
    reason_ = secondary({}, 0.95);
    reason_->setWordWrap(true);
    reason_->setObjectName(QStringLiteral("updatesUnavailableReason"));
    section.addRow(reason_);
    checks_ = new SettingsToggleRow(localizable("Automatically check for updates"),
        std::string(localizable("Check daily and let you choose when to install a new version.")), false,
        [this](bool on) {
            if (updater_ && updater_->controller()) {
                updater_->controller()->updater().setAutomaticallyChecksForUpdates(on);
            }
            // Shows what the updater publishes.
            QTimer::singleShot(0, this, [this] { refresh(); });
        });
    section.addRow(checks_);
    downloads_ = new SettingsToggleRow(localizable("Automatically download and install updates"),
        std::string(
            localizable("Download verified updates in advance and install them when you quit the app.")),
        false, [this](bool on) {
            if (updater_ && updater_->controller()) {
                updater_->controller()->updater().setAutomaticallyDownloadsUpdates(on);
            }
            QTimer::singleShot(0, this, [this] { refresh(); });
        });
    section.addRow(downloads_);
    lastCheckedValue_ = secondary({});
    lastChecked_ = new SettingsRow(localizable("Last checked"), std::nullopt, lastCheckedValue_);
    section.addRow(lastChecked_);
    if (updater_) {
        for (auto signal :
            { &AppUpdater::canCheckForUpdatesChanged, &AppUpdater::automaticallyChecksForUpdatesChanged,
                &AppUpdater::automaticallyDownloadsUpdatesChanged, &AppUpdater::lastUpdateCheckDateChanged,
                &AppUpdater::startupErrorChanged }) {
            connect(updater_, signal, this, &UpdateSettingsRows::refresh);
        }
    }
    refresh();
}

void UpdateSettingsRows::refresh()
{
    const bool canCheck = updater_ && updater_->canCheckForUpdates();
    const bool checks = updater_ && updater_->automaticallyChecksForUpdates();
    const bool downloads = updater_ && updater_->automaticallyDownloadsUpdates();
    check_->setEnabled(canCheck);
    // Without a running updater the switches would only spring back: they are off, and the
    // reason stands under "Check for Updates".
    const bool running = updater_ && updater_->controller();
    checks_->setEnabled(running);
    {
        const QSignalBlocker blocker(checks_->toggle());
        checks_->toggle()->setChecked(checks);
    }
    {
        const QSignalBlocker blocker(downloads_->toggle());
        downloads_->toggle()->setChecked(downloads);
    }
    downloads_->setEnabled(running && checks);
    const std::optional<base::Settings::Date> last
        = updater_ ? updater_->lastUpdateCheckDate() : std::nullopt;
    lastChecked_->setVisible(last.has_value());
    if (last) {
        lastCheckedValue_->setText(QString::fromStdString(dateTimeString(*last)));
    }
    const std::optional<std::string> reason = updater_
        ? updater_->unavailableReason()
        : std::optional<std::string>(localized("Updates are not available in this build of Quillarbor."));
    reason_->setVisible(reason.has_value());
    reason_->setText(reason ? QString::fromStdString(*reason) : QString());
    checks_->update();
    downloads_->update();
}

AboutSettingsView::AboutSettingsView(AppUpdater* updater, QWidget* parent) : SettingsPage(parent)
{
    setObjectName(QStringLiteral("aboutSettings"));
    auto* header = new QWidget;
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 12, 0, 12);
    headerLayout->setSpacing(14);
    auto* icon = new QLabel;
    const qreal ratio = devicePixelRatioF();
    QPixmap glyph = QPixmap::fromImage(
        makeAppGlyphImage(palette().color(QPalette::Highlight), ratio * 64.0 / appGlyphSize));
    glyph.setDevicePixelRatio(ratio);
    icon->setPixmap(glyph);
    icon->setAlignment(Qt::AlignCenter);
    headerLayout->addWidget(icon);
    auto* name = new QLabel(localizedText("Quillarbor"));
    QFont nameFont = name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.55);
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignCenter);
    headerLayout->addWidget(name);
    auto* motto = secondary(localizedText("Paste normally. Use the original."), 1.2);
    motto->setAlignment(Qt::AlignCenter);
    headerLayout->addWidget(motto);
    auto* description = secondary(
        localizedText("A private, native clipboard library that keeps the original source within reach."));
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    headerLayout->addWidget(description);
    add(header);

    auto* section = new SettingsSection(
        std::nullopt, std::string(localizable("© Wynmora. Quillarbor keeps your history on this computer.")));
    section->footer()->setAlignment(Qt::AlignCenter);
    section->addRow(new SettingsRow(
        localizable("Version"), std::nullopt, secondary(QString::fromStdString(appVersionString()))));
    updates_ = new UpdateSettingsRows(*section, updater, section);
    auto* stored = new QWidget;
    auto* storedLayout = new QHBoxLayout(stored);
    storedLayout->setContentsMargins(0, 0, 0, 0);
    storedLayout->setSpacing(6);
    auto* lock = new QLabel;
    lock->setPixmap(symbolIcon("lock.shield").pixmap(QSize(16, 16), ratio));
    storedLayout->addWidget(lock);
    storedLayout->addWidget(secondary(localizedText("Stored locally")));
    section->addRow(new SettingsRow(localizable("Data"), std::nullopt, stored));
    auto* check = new QLabel;
    check->setPixmap(symbolPixmap("checkmark.circle.fill", 18, QColor(0x28, 0xa7, 0x45), ratio));
    section->addRow(new SettingsRow(localizable("Designed for Linux"), std::nullopt, check));
    add(section);
}

} // namespace quillarbor

#include "moc_AboutSettingsView.cpp"
