#include "app/permissions/SystemPermissionRow.h"

#include "app/localization/LocalizedText.h"
#include "app/model/ShellNotifications.h"
#include "app/permissions/AccessibilityPermissionGuideController.h"
#include "app/ui/SettingsComponents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillarbor {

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

#include "moc_SystemPermissionRow.cpp"
