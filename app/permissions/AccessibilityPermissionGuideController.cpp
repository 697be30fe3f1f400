#include "app/permissions/AccessibilityPermissionGuideController.h"

#include "app/localization/LocalizedText.h"
#include "app/model/ShellNotifications.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/FloatingChrome.h"
#include "app/ui/SymbolIcons.h"
#include "base/Log.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace quillarbor {

namespace {

base::Scheduler* sharedScheduler = nullptr;

// Rich text takes opaque colours: the secondary text colour as it shows over the panel. The
// light palette's is the text colour half see-through, which `name()` alone turns into black.
QColor secondaryTextColor(const QPalette& palette)
{
    const QColor text = palette.color(QPalette::PlaceholderText);
    const QColor ground = palette.color(QPalette::Window);
    const float cover = text.alphaF();
    const auto mix = [cover](float over, float under) { return over * cover + under * (1.0f - cover); };
    return QColor::fromRgbF(mix(text.redF(), ground.redF()), mix(text.greenF(), ground.greenF()),
        mix(text.blueF(), ground.blueF()));
}

} // namespace

void AccessibilityPermissionGuideController::setSharedScheduler(base::Scheduler* scheduler)
{
    sharedScheduler = scheduler;
}

AccessibilityPermissionGuideController& AccessibilityPermissionGuideController::shared(
    SystemPermission permission)
{
    static std::map<SystemPermission, AccessibilityPermissionGuideController*> guides;
    auto& guide = guides[permission];
    if (!guide) {
        // Shared guides live for the whole run; the program installs the scheduler first.
        guide = new AccessibilityPermissionGuideController(permission, *sharedScheduler);
    }
    return *guide;
}

AccessibilityPermissionGuideController::AccessibilityPermissionGuideController(
    SystemPermission permission, base::Scheduler& scheduler, IsTrusted isTrusted, RequestAccess requestAccess)
    : permission_(permission), scheduler_(scheduler),
      isTrusted_(isTrusted ? std::move(isTrusted)
                           : IsTrusted([permission] { return quillarbor::isGranted(permission); })),
      requestAccess_(std::move(requestAccess))
{ }

AccessibilityPermissionGuideController::~AccessibilityPermissionGuideController()
{
    scheduler_.cancel(monitoring_);
    scheduler_.cancel(completion_);
    if (activeGuide_ == this) {
        activeGuide_ = nullptr;
    }
}

QWidget* AccessibilityPermissionGuideController::panel() const
{
    return panel_.get();
}

void AccessibilityPermissionGuideController::present(bool forceFreshGrant, std::function<void()> onDismiss)
{
    if (activeGuide_ && activeGuide_ != this) {
        activeGuide_->dismiss();
    }
    dismiss();
    onDismiss_ = std::move(onDismiss);
    isPresenting_ = true;
    activeGuide_ = this;
    const bool trusted = isTrusted_();
    requiresFreshGrant_ = forceFreshGrant && trusted;
    if (trusted && !forceFreshGrant) {
        dismiss();
        notifyPermissionChanged();
        return;
    }
    scheduler_.cancel(completion_);
    completion_ = 0;
    isGrantedShown_ = false;
    if (!hasRequestedAccess_) {
        hasRequestedAccess_ = true;
        if (requestAccess_) {
            requestAccess_();
        }
    }
    base::log::info(
        base::LogCategory::Lifecycle, "Showing the permission guide for {}", titleKey(permission_));
    updatePanel();
    startMonitoring();
}

void AccessibilityPermissionGuideController::startMonitoring()
{
    scheduler_.cancel(monitoring_);
    monitoring_ = scheduler_.schedule(pollInterval, [this] {
        monitoring_ = 0;
        refresh();
        if (isPresenting_ && !isGrantedShown_) {
            startMonitoring();
        }
    });
}

void AccessibilityPermissionGuideController::dismiss()
{
    isPresenting_ = false;
    if (activeGuide_ == this) {
        activeGuide_ = nullptr;
    }
    std::function<void()> callback = std::exchange(onDismiss_, {});
    scheduler_.cancel(monitoring_);
    scheduler_.cancel(completion_);
    monitoring_ = 0;
    completion_ = 0;
    if (panel_) {
        panel_->hide();
    }
    if (callback) {
        callback();
    }
}

void AccessibilityPermissionGuideController::back()
{
    // Without a callback the application itself is what the user returns to; with one, the
    // caller decides.
    dismiss();
}

void AccessibilityPermissionGuideController::refresh()
{
    if (!isPresenting_) {
        return;
    }
    const bool trusted = isTrusted_();
    if (!trusted) {
        requiresFreshGrant_ = false;
    }
    if (trusted && !requiresFreshGrant_) {
        if (isGrantedShown_) {
            return;
        }
        isGrantedShown_ = true;
        scheduler_.cancel(monitoring_);
        monitoring_ = 0;
        updatePanel();
        notifyPermissionChanged();
        completion_ = scheduler_.schedule(confirmationDelay, [this] {
            completion_ = 0;
            dismiss();
        });
        return;
    }
    updatePanel();
}

void AccessibilityPermissionGuideController::updatePanel()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return;
    }
    if (!panel_) {
        panel_ = std::make_unique<AccessibilityGuidePanel>(permission_);
        connect(panel_.get(), &AccessibilityGuidePanel::backRequested, this,
            &AccessibilityPermissionGuideController::back);
    }
    const SystemPermissionChecks* checks = systemPermissionChecks();
    std::vector<PermissionRequirement> requirements
        = checks ? checks->requirements(permission_) : std::vector<PermissionRequirement> {};
    panel_->show(requirements, checks ? checks->sessionNote(permission_) : std::nullopt, isGrantedShown_);
    panel_->adjustSize();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QSize wanted(guideSize.width(), std::max(guideSize.height(), panel_->sizeHint().height()));
    const QRect frame = guideFrame(screen->availableGeometry(), wanted);
    if (panel_->geometry() != frame) {
        panel_->setGeometry(frame);
    }
    panel_->QWidget::show();
    panel_->raise();
}

QRect AccessibilityPermissionGuideController::guideFrame(const QRect& available, QSize size)
{
    const int width = std::min(std::max(available.width() - 16, 0), size.width());
    const int height = std::min(std::max(available.height() - 16, 0), size.height());
    int x = available.center().x() + 1 - width / 2;
    int y = available.bottom() + 1 - 20 - height;
    x = std::min(std::max(x, available.left() + 8), available.right() + 1 - width - 8);
    y = std::min(std::max(y, available.top() + 8), available.bottom() + 1 - height - 8);
    return { x, y, width, height };
}

void AccessibilityPermissionGuideController::notifyPermissionChanged()
{
    ShellNotifications::instance().postSystemPermissionDidChange();
}

AccessibilityGuidePanel::AccessibilityGuidePanel(SystemPermission permission)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      permission_(permission), indicator_(new QLabel(this)), status_(new QLabel(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("permissionGuide"));
    setWindowTitle(localizedText(titleKey(permission)));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(17, 10, 14, 14);
    layout->setSpacing(16);
    auto* backButton = new QToolButton(this);
    backButton->setIcon(symbolIcon("chevron.left"));
    backButton->setAutoRaise(true);
    backButton->setFixedSize(28, 28);
    backButton->setToolTip(localizedText("Back to Quillarbor"));
    backButton->setAccessibleName(localizedText("Back to Quillarbor"));
    backButton->setFocusPolicy(Qt::NoFocus);
    connect(backButton, &QToolButton::clicked, this, &AccessibilityGuidePanel::backRequested);
    layout->addWidget(backButton, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(8);
    indicator_->setFixedSize(24, 24);
    statusRow->addWidget(indicator_);
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);
    statusRow->addWidget(status_, 1);
    column->addLayout(statusRow);
    list_ = new QVBoxLayout;
    list_->setSpacing(3);
    column->addLayout(list_);
    column->addStretch(1);
    layout->addLayout(column, 1);
}

void AccessibilityGuidePanel::show(
    const std::vector<PermissionRequirement>& requirements, std::optional<std::string> note, bool granted)
{
    if (&requirements != &requirements_) {
        requirements_ = requirements;
    }
    note_ = note;
    granted_ = granted;
    while (QLayoutItem* item = list_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QColor green(0x2f, 0xa8, 0x4f);
    const QColor red(0xd9, 0x3b, 0x30);
    indicator_->setPixmap(
        QPixmap::fromImage(symbolImage(granted ? "checkmark.circle.fill" : "exclamationmark.triangle", 48,
            granted ? green : QColor(0xe0, 0x8a, 0x00))
                               .scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    status_->setText(granted ? localizedText("Authorized") : localizedText(titleKey(permission_)));
    status_->setToolTip(granted ? QString() : localizedText(explanationKey(permission_)));
    if (!granted) {
        for (const PermissionRequirement& requirement : requirements) {
            auto* row = new QLabel(this);
            row->setWordWrap(true);
            row->setTextFormat(Qt::RichText);
            QString line = QStringLiteral("<span style=\"color:%1\">%2</span>&nbsp;%3")
                               .arg((requirement.met ? green : red).name(),
                                   requirement.met ? QStringLiteral("✓") : QStringLiteral("✗"),
                                   QString::fromStdString(requirement.title).toHtmlEscaped());
            if (!requirement.met && !requirement.remedy.empty()) {
                line += QStringLiteral("<br/><span style=\"color:%1\">%2</span>")
                            .arg(secondaryTextColor(palette()).name(),
                                QString::fromStdString(requirement.remedy).toHtmlEscaped());
            }
            row->setText(line);
            list_->addWidget(row);
        }
        if (note) {
            auto* row = new QLabel(QString::fromStdString(*note), this);
            row->setWordWrap(true);
            list_->addWidget(row);
        }
    }
}

void AccessibilityGuidePanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || rewritePending_) {
        return;
    }
    // One appearance change arrives as a few palette changes; the rows are written once.
    rewritePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            rewritePending_ = false;
            show(requirements_, note_, granted_);
        },
        Qt::QueuedConnection);
}

void AccessibilityGuidePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FloatingPanelStyle { 8, isDarkAppearance() }.paint(painter, QRectF(rect()), false);
}

} // namespace quillarbor

#include "moc_AccessibilityPermissionGuideController.cpp"
