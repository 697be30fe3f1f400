#include "app/settings/PrivacySettingsView.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizedText.h"
#include "app/model/AppModel.h"
#include "app/model/SystemPermission.h"
#include "app/pasteboard/CapturePolicy.h"
#include "app/permissions/SystemPermissionRow.h"
#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsPageServices.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SymbolIcons.h"
#include "base/Settings.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace quillarbor {

namespace {

QIcon applicationIcon(const DesktopApplication& application)
{
    QIcon icon;
    if (!application.icon.empty()) {
        const QString name = QString::fromStdString(application.icon);
        icon = name.startsWith(QLatin1Char('/')) ? QIcon(name) : QIcon::fromTheme(name);
    }
    return icon.isNull() ? symbolIcon("app") : icon;
}

QPushButton* addButton()
{
    auto* button = new QPushButton(symbolIcon("plus"), localizedText("Add Application"));
    return button;
}

// The searchable list of installed applications in place of a file chooser.
class ApplicationChooser final : public QDialog {
public:
    ApplicationChooser(std::vector<DesktopApplication> applications, QWidget* parent)
        : QDialog(parent), applications_(std::move(applications))
    {
        setWindowTitle(localizedText("Exclude an Application"));
        setObjectName(QStringLiteral("applicationChooser"));
        resize(440, 520);
        auto* layout = new QVBoxLayout(this);
        auto* message
            = new QLabel(localizedText("Quillarbor will ignore clipboard changes made by this application."));
        message->setWordWrap(true);
        layout->addWidget(message);
        filter_ = new QLineEdit;
        filter_->setPlaceholderText(localizedText("Search Applications"));
        filter_->setClearButtonEnabled(true);
        filter_->addAction(symbolIcon("magnifyingglass"), QLineEdit::LeadingPosition);
        layout->addWidget(filter_);
        list_ = new QListWidget;
        list_->setIconSize(QSize(24, 24));
        list_->setUniformItemSizes(true);
        layout->addWidget(list_, 1);
        auto* buttons = new QDialogButtonBox;
        exclude_ = buttons->addButton(localizedText("Exclude"), QDialogButtonBox::AcceptRole);
        buttons->addButton(QDialogButtonBox::Cancel)->setText(localizedText("Cancel"));
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        connect(list_, &QListWidget::currentRowChanged, this, [this] { updateButton(); });
        connect(filter_, &QLineEdit::textChanged, this, [this] { fill(); });
        filter_->installEventFilter(this);
        fill();
    }

    std::optional<DesktopApplication> chosen() const
    {
        QListWidgetItem* item = list_->currentItem();
        if (!item) {
            return std::nullopt;
        }
        return applications_[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())];
    }
    QLineEdit* filter() const { return filter_; }
    QListWidget* list() const { return list_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Arrow keys move through the list while the filter keeps the focus.
        if (watched == filter_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Down || key == Qt::Key_Up) {
                const int row = std::clamp(
                    list_->currentRow() + (key == Qt::Key_Down ? 1 : -1), 0, std::max(0, list_->count() - 1));
                list_->setCurrentRow(row);
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    void fill()
    {
        list_->clear();
        const QString needle = filter_->text().trimmed();
        for (std::size_t i = 0; i < applications_.size(); ++i) {
            const QString name = QString::fromStdString(applications_[i].name);
            const QString id = QString::fromStdString(applications_[i].identifier);
            if (!needle.isEmpty() && !name.contains(needle, Qt::CaseInsensitive)
                && !id.contains(needle, Qt::CaseInsensitive)) {
                continue;
            }
            auto* item = new QListWidgetItem(applicationIcon(applications_[i]), name);
            item->setToolTip(id);
            item->setData(Qt::UserRole, static_cast<int>(i));
            list_->addItem(item);
        }
        if (list_->count() > 0) {
            list_->setCurrentRow(0);
        }
        updateButton();
    }
    void updateButton() { exclude_->setEnabled(list_->currentItem() != nullptr); }

    std::vector<DesktopApplication> applications_;
    QLineEdit* filter_;
    QListWidget* list_;
    QPushButton* exclude_;
};

std::vector<std::filesystem::path> folders(const SettingsPageServices& services)
{
    return services.applicationFolders ? services.applicationFolders()
                                       : std::vector<std::filesystem::path> {};
}

} // namespace

PrivacySettingsView::PrivacySettingsView(
    SettingsPageServices& services, bool screenSaverServiceAvailable, QWidget* parent)
    : SettingsPage(parent), services_(services), binding_(new SettingsBinding(services.settings, this))
{
    setObjectName(QStringLiteral("privacySettings"));
    auto* permissions = new SettingsSection(std::string(localizable("System Permissions")), std::nullopt);
    permissions->addRow(new SystemPermissionRow(SystemPermission::captureExtensions));
    permissions->addRow(new SystemPermissionRow(SystemPermission::syntheticInput));
    SettingsPage::add(permissions);

    auto* protection = new SettingsSection(std::string(localizable("Protection")), std::nullopt);
    protection->addRow(binding_->toggleRow(captureSettings::pauseWhenLocked, true,
        localizable("Pause capture while the screen is locked"),
        screenSaverServiceAvailable
            ? std::string(localizable("Ignore clipboard changes until you unlock this computer."))
            : std::string(localizable(
                "No screen locker answers on the session bus, so locking cannot pause capture here."))));
    protection->addRow(binding_->toggleRow(captureSettings::excludePasswordManagers, true,
        localizable("Exclude common password managers"),
        std::string(
            localizable("Automatically ignore clipboard changes from recognized password managers."))));
    SettingsPage::add(protection);

    // Repeats are shown once; the stored list keeps them until the next change rewrites it.
    const std::vector<std::filesystem::path> searched = folders(services_);
    std::set<std::string> seen;
    for (const std::string& identifier :
        services_.settings.textList(captureSettings::excludedBundleIdentifiers, {})) {
        if (!seen.insert(identifier).second) {
            continue;
        }
        excluded_.push_back(findApplication(searched, identifier)
                                .value_or(DesktopApplication { identifier, identifier, {} }));
    }
    sortByName(excluded_);

    excludedSlot_ = new QWidget;
    auto* slotLayout = new QVBoxLayout(excludedSlot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    SettingsPage::add(excludedSlot_);
    errorSlot_ = new QWidget;
    auto* errorLayout = new QVBoxLayout(errorSlot_);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    errorSlot_->hide();
    SettingsPage::add(errorSlot_);
    SettingsPage::add(new SettingsNotice("lock.shield", localizable("Private Diagnostics"),
        localizable(
            "Prompt text, image content, full paths, and credentials are never written to diagnostic logs."),
        nullptr));
    rebuildList();
}

void PrivacySettingsView::rebuildList()
{
    delete excludedSection_;
    auto* section = new SettingsSection(std::string(localizable("Excluded Applications")),
        std::string(localizable("Copies from applications added here are ignored.")));
    section->setObjectName(QStringLiteral("excludedApplications"));
    auto connectAdd = [this](QPushButton* button) {
        connect(button, &QPushButton::clicked, this, &PrivacySettingsView::addApplication);
        return button;
    };
    if (excluded_.empty()) {
        section->addRow(new SettingsRow(localizable("No Custom Exclusions"),
            std::string(localizable("Add an application to keep its clipboard changes out of history.")),
            connectAdd(addButton())));
    } else {
        for (const DesktopApplication& application : excluded_) {
            auto* row = new QWidget;
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(11);
            auto* icon = new QLabel;
            icon->setPixmap(applicationIcon(application).pixmap(QSize(32, 32), devicePixelRatioF()));
            icon->setFixedSize(32, 32);
            layout->addWidget(icon);
            auto* names = new QVBoxLayout;
            names->setSpacing(2);
            auto* name = new QLabel(QString::fromStdString(application.name));
            auto* id = new QLabel(QString::fromStdString(application.identifier));
            id->setTextInteractionFlags(Qt::TextSelectableByMouse);
            makeSecondaryLabel(id, 0.88);
            names->addWidget(name);
            names->addWidget(id);
            layout->addLayout(names, 1);
            auto* removeButton = new QToolButton;
            removeButton->setIcon(symbolIcon("minus.circle"));
            removeButton->setAutoRaise(true);
            const QString label
                = QString::fromStdString(localized("Remove %@"))
                      .replace(QStringLiteral("%@"), QString::fromStdString(application.name));
            removeButton->setToolTip(label);
            removeButton->setAccessibleName(label);
            connect(removeButton, &QToolButton::clicked, this,
                [this, identifier = application.identifier] { remove(identifier); });
            layout->addWidget(removeButton);
            section->addRow(row);
        }
        section->addRow(new SettingsRow(localizable("Add another application"),
            std::string(localizable("Choose an application installed on this computer.")),
            connectAdd(addButton())));
    }
    excludedSlot_->layout()->addWidget(section);
    excludedSection_ = section;

    while (QLayoutItem* item = errorSlot_->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (selectionError_) {
        errorSlot_->layout()->addWidget(new SettingsNotice("exclamationmark.triangle.fill",
            localizable("Application Could Not Be Excluded"), *selectionError_, nullptr));
    }
    errorSlot_->setVisible(selectionError_.has_value());
}

void PrivacySettingsView::addApplication()
{
    if (chooser_) {
        chooser_->raise();
        chooser_->activateWindow();
        return;
    }
    auto* dialog = new ApplicationChooser(installedApplications(folders(services_)), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    chooser_ = dialog;
    QPointer<ApplicationChooser> guard(dialog);
    connect(dialog, &QDialog::finished, this, [this, guard](int result) {
        chooser_ = nullptr;
        if (result == QDialog::Accepted && guard) {
            if (std::optional<DesktopApplication> chosen = guard->chosen()) {
                add(*chosen);
            }
        }
    });
    dialog->open();
}

QDialog* PrivacySettingsView::chooser() const
{
    return static_cast<QDialog*>(chooser_);
}

void PrivacySettingsView::add(const DesktopApplication& chosen)
{
    if (chosen.identifier.empty()) {
        selectionError_ = localized("The selected application does not have a desktop-file id.");
    } else if (chosen.identifier == applicationIdentifier) {
        selectionError_ = localized("Quillarbor cannot exclude itself.");
    } else {
        selectionError_.reset();
        const bool listed
            = std::any_of(excluded_.begin(), excluded_.end(), [&](const DesktopApplication& application) {
                  return application.identifier == chosen.identifier;
              });
        if (!listed) {
            excluded_.push_back(chosen);
            sortByName(excluded_);
            save();
        }
    }
    rebuildList();
}

void PrivacySettingsView::remove(const std::string& identifier)
{
    std::erase_if(excluded_,
        [&](const DesktopApplication& application) { return application.identifier == identifier; });
    save();
    // Not now: the click that asked is still being delivered to the row's button.
    QMetaObject::invokeMethod(
        this, [this] { rebuildList(); }, Qt::QueuedConnection);
}

void PrivacySettingsView::save()
{
    std::vector<std::string> identifiers;
    for (const DesktopApplication& application : excluded_) {
        identifiers.push_back(application.identifier);
    }
    (void)services_.settings.setTextList(captureSettings::excludedBundleIdentifiers, identifiers);
}

} // namespace quillarbor

#include "moc_PrivacySettingsView.cpp"
