#include "app/imagehosting/ImageHostingSettingsView.h"

#include "app/localization/LocalizedText.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SheetPresentation.h"
#include "app/ui/SymbolIcons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace quillarbor::imagehosting {

namespace {

QColor pageFailureColor(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128 ? QColor(255, 105, 97) : QColor(200, 16, 32);
}

QLabel* pageSecondaryLabel(const QString& text, QWidget* parent, qreal scale = 1.0)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    makeSecondaryLabel(label, scale);
    return label;
}

// A hairline between two rows of one box, as the sections draw theirs. Painted rather than
// styled: a style sheet of its own on each of the page's thirty separators was a good part of
// the time the page took to show.
class HistorySeparator final : public QWidget {
public:
    explicit HistorySeparator(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128, 56));
    }
};

QWidget* rowSeparator(QWidget* parent)
{
    return new HistorySeparator(parent);
}

} // namespace

ImageHostingSettingsView::ImageHostingSettingsView(ImageHostingStore& store,
    ImageUploadCoordinator& coordinator, base::Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), store_(store), coordinator_(coordinator), scheduler_(scheduler),
      self_(std::make_shared<ImageHostingSettingsView*>(this))
{
    auto* page = new SettingsPage(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(page);

    hostsSection_ = new SettingsSection(localizable("Image Hosts"), std::nullopt, page);
    auto* intro = pageSecondaryLabel(
        localizedText("Upload selected images directly to your own image hosting account."), hostsSection_);
    intro->setWordWrap(true);
    intro->setContentsMargins(12, 8, 12, 8);
    hostsSection_->addRow(intro);
    auto* hostBox = new QWidget(hostsSection_);
    auto* hostColumn = new QVBoxLayout(hostBox);
    hostColumn->setContentsMargins(0, 0, 0, 0);
    hostList_ = new ImageHostListView(store_, hostBox);
    hostList_->setActionHandler([this](const ImageHostProfile& profile, ImageHostAction action) {
        switch (action) {
        case ImageHostAction::makeDefault:
            makeDefault(profile);
            break;
        case ImageHostAction::edit:
            edit(profile);
            break;
        case ImageHostAction::remove:
            requestRemoval(profile);
            break;
        }
    });
    hostColumn->addWidget(hostList_);
    hostsSection_->addRow(hostBox);
    auto* addRow = new QWidget(hostsSection_);
    auto* addLayout = new QHBoxLayout(addRow);
    addLayout->setContentsMargins(12, 6, 12, 6);
    add_ = new QPushButton(symbolIcon("plus"), localizedText("Add Image Host…"), addRow);
    addLayout->addWidget(add_);
    addLayout->addStretch(1);
    hostsSection_->addRow(addRow);
    page->add(hostsSection_);

    auto* history = new SettingsSection(localizable("Upload History"),
        localizable(
            "Clearing local history does not delete images from the host. Manage remote images on the host's "
            "website."),
        page);
    auto* historyBox = new QWidget(history);
    auto* historyColumn = new QVBoxLayout(historyBox);
    historyColumn->setContentsMargins(12, 8, 12, 8);
    historyColumn->setSpacing(8);
    noUploads_ = pageSecondaryLabel(localizedText("No uploads yet"), historyBox);
    historyColumn->addWidget(noUploads_);
    historyRows_ = new QVBoxLayout;
    historyRows_->setSpacing(8);
    historyColumn->addLayout(historyRows_);
    auto* buttons = new QHBoxLayout;
    showMore_ = new QPushButton(localizedText("Show More Uploads"), historyBox);
    clear_ = new QPushButton(localizedText("Clear Local Upload History…"), historyBox);
    buttons->addWidget(showMore_);
    buttons->addStretch(1);
    buttons->addWidget(clear_);
    historyColumn->addLayout(buttons);
    history->addRow(historyBox);
    page->add(history);

    errorLabel_ = new QLabel(page);
    errorLabel_->setTextFormat(Qt::PlainText);
    errorLabel_->setWordWrap(true);
    page->add(errorLabel_);

    connect(add_, &QPushButton::clicked, this, [this] { addHost(); });
    connect(showMore_, &QPushButton::clicked, this, [this] { showMoreUploads(); });
    connect(clear_, &QPushButton::clicked, this, [this] { requestClearHistory(); });

    storeToken_ = store_.observe([this](ImageHostingStore::Change change) {
        switch (change) {
        case ImageHostingStore::Change::records:
            historyChanged();
            break;
        case ImageHostingStore::Change::defaultID:
            hostList_->hosts().defaultChanged();
            break;
        case ImageHostingStore::Change::profiles:
            showHosts();
            break;
        }
    });
    coordinatorToken_ = coordinator_.observe([this] {
        observeJobs();
        historyChanged();
    });
    observeJobs();
    showHosts();
    showHistory();
    showError();
}

ImageHostingSettingsView::~ImageHostingSettingsView()
{
    *self_ = nullptr;
    store_.removeObserver(storeToken_);
    coordinator_.removeObserver(coordinatorToken_);
    for (const auto& [job, token] : jobTokens_) {
        job->removeObserver(token);
    }
}

void ImageHostingSettingsView::observeJobs()
{
    for (const auto& [job, token] : jobTokens_) {
        job->removeObserver(token);
    }
    jobTokens_.clear();
    for (const std::shared_ptr<ImageUploadJob>& job : coordinator_.jobs()) {
        jobTokens_.emplace_back(job, job->observe([this] { historyChanged(); }));
    }
}

void ImageHostingSettingsView::historyChanged()
{
    if (historyPending_) {
        return;
    }
    historyPending_ = true;
    std::weak_ptr<ImageHostingSettingsView*> weak = self_;
    scheduler_.schedule(base::Scheduler::Duration(0), [weak] {
        if (const auto alive = weak.lock(); alive && *alive) {
            (*alive)->historyPending_ = false;
            (*alive)->showHistory();
        }
    });
}

QWidget* ImageHostingSettingsView::hostRow(const base::Uuid& id) const
{
    const std::optional<int> row = hostList_->hosts().row(id);
    return row ? hostList_->rowControls(*row) : nullptr;
}

void ImageHostingSettingsView::showHosts()
{
    hostList_->hosts().reload();
    hostList_->parentWidget()->setVisible(!store_.profiles().empty());
}

void ImageHostingSettingsView::showHistory()
{
    const std::vector<ImageUploadHistoryRow> rows = historyRows(coordinator_.jobs(), store_.records());
    const std::size_t visible = std::min(rows.size(), static_cast<std::size_t>(visibleRecords_));
    // Rows whose upload or record is the same stay, so a running upload's row is not rebuilt
    // (and its menu not closed) by every change elsewhere.
    bool same = historyViews_.size() == visible;
    for (std::size_t index = 0; same && index < visible; ++index) {
        const ImageUploadHistoryRow& shown = historyViews_[index]->row();
        same = shown.id() == rows[index].id() && shown.job == rows[index].job;
    }
    if (!same) {
        for (ImageUploadHistoryRowView* view : historyViews_) {
            delete view;
        }
        for (QWidget* separator : historySeparators_) {
            delete separator;
        }
        historyViews_.clear();
        historySeparators_.clear();
        QWidget* box = noUploads_->parentWidget();
        for (std::size_t index = 0; index < visible; ++index) {
            if (index > 0) {
                QWidget* separator = rowSeparator(box);
                historyRows_->addWidget(separator);
                historySeparators_.push_back(separator);
            }
            auto* view = new ImageUploadHistoryRowView(rows[index], coordinator_, scheduler_, box);
            historyRows_->addWidget(view);
            historyViews_.push_back(view);
        }
    }
    noUploads_->setVisible(rows.empty());
    showMore_->setVisible(rows.size() > static_cast<std::size_t>(visibleRecords_));
    const bool anyFinished = std::any_of(coordinator_.jobs().begin(), coordinator_.jobs().end(),
        [](const std::shared_ptr<ImageUploadJob>& job) { return !job->running(); });
    clear_->setVisible(!store_.records().empty() || anyFinished);
}

void ImageHostingSettingsView::showError()
{
    errorLabel_->setVisible(error_.has_value());
    errorLabel_->setText(error_ ? QString::fromStdString(*error_) : QString());
    QPalette palette = errorLabel_->palette();
    const QColor red = pageFailureColor(this->palette());
    if (palette.color(QPalette::WindowText) != red) {
        palette.setColor(QPalette::WindowText, red);
        errorLabel_->setPalette(palette);
    }
}

void ImageHostingSettingsView::addHost()
{
    error_.reset();
    showError();
    openEditor(ImageHostProfile {}, ImageHostCredentials {});
}

void ImageHostingSettingsView::makeDefault(const ImageHostProfile& profile)
{
    store_.setDefaultID(profile.id);
}

void ImageHostingSettingsView::edit(const ImageHostProfile& profile)
{
    std::weak_ptr<ImageHostingSettingsView*> weak = self_;
    store_.readCredentials(
        profile.id, [weak, profile](std::expected<ImageHostCredentials, CredentialsError> credentials) {
            const auto alive = weak.lock();
            if (!alive || !*alive) {
                return;
            }
            ImageHostingSettingsView& view = **alive;
            if (!credentials) {
                // Either way the keyring did not give usable credentials; what it held is never
                // shown.
                view.error_ = ImageHostingError { ImageHostingError::Kind::keychain }.localizedDescription();
                view.showError();
                return;
            }
            view.error_.reset();
            view.showError();
            view.openEditor(profile, *credentials);
        });
}

void ImageHostingSettingsView::openEditor(
    const ImageHostProfile& profile, const ImageHostCredentials& credentials)
{
    if (editor_) {
        return;
    }
    editor_ = new ImageHostEditor(store_, coordinator_, profile, credentials, window());
    editor_->setAttribute(Qt::WA_DeleteOnClose);
    ImageHostEditor* shown = editor_;
    connect(shown, &QDialog::finished, this, [this, shown] {
        if (editor_ == shown) {
            editor_ = nullptr;
        }
    });
    presentAsSheet(*editor_);
    editor_->open();
}

void ImageHostingSettingsView::openAlert(std::string title, std::string message, std::string action,
    std::function<void()> confirmed, std::function<void()> dismissed)
{
    if (alert_) {
        return;
    }
    alert_ = new QMessageBox(
        QMessageBox::Warning, localizedText(title), localizedText(title), QMessageBox::NoButton, window());
    alert_->setInformativeText(localizedText(message));
    QPushButton* destroy = alert_->addButton(localizedText(action), QMessageBox::DestructiveRole);
    QPushButton* cancel = alert_->addButton(localizedText("Cancel"), QMessageBox::RejectRole);
    // Return must not remove anything by accident.
    alert_->setDefaultButton(cancel);
    alert_->setEscapeButton(cancel);
    presentAlertAsSheet(*alert_);
    QMessageBox* shown = alert_;
    connect(shown, &QMessageBox::finished, this,
        [this, shown, destroy, confirmed = std::move(confirmed), dismissed = std::move(dismissed)] {
            const bool chosen = shown->clickedButton() == destroy;
            alert_ = nullptr;
            shown->deleteLater();
            if (chosen) {
                confirmed();
            } else {
                dismissed();
            }
        });
    alert_->open();
}

void ImageHostingSettingsView::requestRemoval(const ImageHostProfile& profile)
{
    removal_ = profile;
    openAlert(
        localizable("Remove Image Host?"),
        localizable("The saved credentials will be removed. Uploaded images will remain on the host."),
        localizable("Remove"), [this] { confirmRemoval(); }, [this] { removal_.reset(); });
}

void ImageHostingSettingsView::confirmRemoval()
{
    if (!removal_) {
        return;
    }
    const base::Uuid id = removal_->id;
    removal_.reset();
    std::weak_ptr<ImageHostingSettingsView*> weak = self_;
    store_.deleteProfile(id, [weak](ImageHostingResult<void> removed) {
        const auto alive = weak.lock();
        if (alive && *alive && !removed) {
            (*alive)->error_ = removed.error().localizedDescription();
            (*alive)->showError();
        }
    });
}

void ImageHostingSettingsView::requestClearHistory()
{
    openAlert(
        localizable("Clear Local Upload History?"), localizable("Uploaded images will remain on the host."),
        localizable("Clear"), [this] { clearLocalHistory(); }, [] {});
}

void ImageHostingSettingsView::clearLocalHistory()
{
    std::set<base::Uuid> keeping;
    for (const std::shared_ptr<ImageUploadJob>& job : coordinator_.jobs()) {
        if (job->running() && job->result()) {
            keeping.insert(job->result()->id);
        }
    }
    std::set<base::Uuid> removing;
    for (const ImageUploadResult& record : store_.records()) {
        if (!keeping.contains(record.id)) {
            removing.insert(record.id);
        }
    }
    store_.removeRecords(removing);
    coordinator_.removeFinishedJobs();
    visibleRecords_ = historyPageSize;
    showHistory();
}

void ImageHostingSettingsView::showMoreUploads()
{
    visibleRecords_ += historyPageSize;
    showHistory();
}

void ImageHostingSettingsView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        showError();
    } else if (event->type() == QEvent::LanguageChange) {
        hostList_->retranslate();
    }
}

} // namespace quillarbor::imagehosting
