#include "app/imagehosting/ImageUploadHistoryRow.h"

#include "app/localization/LocalizedText.h"
#include "app/ui/SettingsComponents.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace quillarbor::imagehosting {

namespace {

bool historyIsDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

// The controls' red, readable on the window colour of either appearance.
QColor historyFailureColor(const QPalette& palette)
{
    return historyIsDark(palette) ? QColor(255, 105, 97) : QColor(200, 16, 32);
}

QString abbreviatedDate(base::Date date)
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count());
    const QLocale locale;
    // Hours and minutes in the locale's own way, without the seconds some locales add.
    QString time = locale.timeFormat(QLocale::ShortFormat);
    time.remove(QStringLiteral(":ss")).remove(QStringLiteral(".ss"));
    return locale.toString(when, QStringLiteral("MMM d")) + QStringLiteral(", ")
        + locale.toString(when.time(), time);
}

// The last path component of a link, for a record without a title.
std::string lastPathComponent(const std::string& url)
{
    std::string path = url;
    if (const auto query = path.find_first_of("?#"); query != std::string::npos) {
        path.resize(query);
    }
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

QLabel* captionLabel(QWidget* parent, bool followsSecondary = true)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    if (followsSecondary) {
        makeSecondaryLabel(label, 0.85);
    } else {
        QFont caption = label->font();
        caption.setPointSizeF(caption.pointSizeF() * 0.85);
        label->setFont(caption);
    }
    return label;
}

// Red for a failure, else the secondary text colour, from the row's own palette (a label whose
// colour changes with its state cannot follow the secondary colour by itself).
void setStateColor(QLabel* label, const QPalette& row, bool failure)
{
    QColor color = row.color(QPalette::Active, QPalette::WindowText);
    if (failure) {
        color = historyFailureColor(row);
    } else {
        color.setAlphaF(0.62f);
    }
    QPalette palette = label->palette();
    if (palette.color(QPalette::Active, QPalette::WindowText) != color) {
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
}

} // namespace

std::optional<ImageUploadResult> ImageUploadHistoryRow::result() const
{
    if (job && job->result()) {
        return job->result();
    }
    return record;
}

std::vector<ImageUploadHistoryRow> historyRows(
    const std::vector<std::shared_ptr<ImageUploadJob>>& jobs, const std::vector<ImageUploadResult>& records)
{
    std::set<base::Uuid> jobResults;
    std::vector<ImageUploadHistoryRow> rows;
    rows.reserve(jobs.size() + records.size());
    for (const std::shared_ptr<ImageUploadJob>& job : jobs) {
        if (job->result()) {
            jobResults.insert(job->result()->id);
        }
        rows.push_back({ job, std::nullopt });
    }
    for (const ImageUploadResult& record : records) {
        if (!jobResults.contains(record.id)) {
            rows.push_back({ nullptr, record });
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
        [](const ImageUploadHistoryRow& a, const ImageUploadHistoryRow& b) { return a.date() > b.date(); });
    return rows;
}

ImageUploadHistoryRowView::ImageUploadHistoryRowView(ImageUploadHistoryRow row,
    ImageUploadCoordinator& coordinator, base::Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), row_(std::move(row)), coordinator_(coordinator), scheduler_(scheduler)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(12);
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    host_ = captionLabel(this);
    titleLine->addWidget(title_, 1);
    titleLine->addWidget(host_, 0, Qt::AlignRight | Qt::AlignBaseline);
    column->addLayout(titleLine);

    progress_ = new QProgressBar(this);
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(6);
    column->addWidget(progress_);

    auto* statusLine = new QHBoxLayout;
    statusLine->setSpacing(8);
    date_ = captionLabel(this);
    size_ = captionLabel(this);
    status_ = captionLabel(this, false);
    cancel_ = new QPushButton(this);
    // A push button with a menu keeps room for its arrow beside the text; a tool button draws
    // the arrow over the text's end.
    copyLink_ = new QPushButton(this);
    auto* formats = new QMenu(copyLink_);
    for (ImageLinkFormat format : allImageLinkFormats) {
        static constexpr const char* labels[] = { "Markdown", "URL", "HTML", "BBCode" };
        QAction* choice = formats->addAction(QString::fromUtf8(labels[static_cast<int>(format)]));
        connect(choice, &QAction::triggered, this, [this, format] {
            if (std::optional<ImageUploadResult> result = row_.result()) {
                copyLink(*result, format);
            }
        });
    }
    copyLink_->setMenu(formats);
    retry_ = new QPushButton(this);
    for (QWidget* control : std::initializer_list<QWidget*> { cancel_, copyLink_, retry_ }) {
        control->setFocusPolicy(Qt::StrongFocus);
    }
    statusLine->addWidget(date_);
    statusLine->addWidget(size_);
    statusLine->addStretch(1);
    statusLine->addWidget(status_);
    statusLine->addWidget(cancel_);
    statusLine->addWidget(copyLink_);
    statusLine->addWidget(retry_);
    column->addLayout(statusLine);

    error_ = captionLabel(this, false);
    error_->setWordWrap(true);
    column->addWidget(error_);

    connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
    connect(retry_, &QPushButton::clicked, this, [this] { retry(); });
    if (row_.job) {
        jobToken_ = row_.job->observe([this] { refresh(); });
    }
    refresh();
}

ImageUploadHistoryRowView::~ImageUploadHistoryRowView()
{
    scheduler_.cancel(copiedReset_);
    if (row_.job) {
        row_.job->removeObserver(jobToken_);
    }
}

std::string ImageUploadHistoryRowView::statusText() const
{
    const std::shared_ptr<ImageUploadJob>& job = row_.job;
    if (job && (job->running() || job->error())) {
        return job->phase();
    }
    if (copied_ || (job && job->copied() && job->showsFeedback())) {
        return localizable("Link copied");
    }
    if (row_.result()) {
        return localizable("Upload complete");
    }
    return job ? job->phase() : std::string();
}

void ImageUploadHistoryRowView::cancel()
{
    if (row_.job) {
        row_.job->cancel();
    }
}

void ImageUploadHistoryRowView::copyLink(const ImageUploadResult& result, ImageLinkFormat format)
{
    const bool outcome = coordinator_.copyText && coordinator_.copyText(formattedLink(result.url, format));
    copied_ = outcome;
    if (row_.job) {
        row_.job->setCopied(outcome);
    }
    ++copyRevision_;
    scheduler_.cancel(copiedReset_);
    copiedReset_ = 0;
    if (copied_) {
        copiedReset_ = scheduler_.schedule(copiedFeedback, [this] {
            copiedReset_ = 0;
            copied_ = false;
            refresh();
        });
    }
    refresh();
}

void ImageUploadHistoryRowView::retry()
{
    if (const std::shared_ptr<ImageUploadJob> job = row_.job) {
        coordinator_.startImageUpload(job->source, job->key, job->title, job->profile.id, false);
    }
}

void ImageUploadHistoryRowView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        refresh();
    }
}

void ImageUploadHistoryRowView::refresh()
{
    const std::shared_ptr<ImageUploadJob>& job = row_.job;
    const std::optional<ImageUploadResult> result = row_.result();

    std::string title;
    std::string host;
    if (job) {
        title = job->title;
        host = job->profile.displayName();
    } else {
        title = row_.record->title ? *row_.record->title : lastPathComponent(row_.record->url);
        host = row_.record->hostName;
    }
    title_->setText(QString::fromStdString(title));
    title_->setToolTip(result ? QString::fromStdString(result->url) : QString());
    host_->setText(QString::fromStdString(host));

    progress_->setVisible(job && job->running());
    if (job) {
        progress_->setValue(static_cast<int>(std::clamp(job->progress(), 0.0, 1.0) * 1000));
    }
    date_->setText(abbreviatedDate(row_.date()));
    size_->setVisible(result.has_value());
    if (result) {
        size_->setText(QString::fromStdString(formattedByteCount(result->byteCount)));
    }

    const bool failed = job && job->error();
    status_->setText(localizedText(statusText()));
    setStateColor(status_, palette(), failed);

    cancel_->setText(localizedText("Cancel"));
    copyLink_->setText(localizedText("Copy Link"));
    retry_->setText(localizedText("Retry"));
    const bool running = job && job->running();
    cancel_->setVisible(running);
    copyLink_->setVisible(!running && result.has_value());
    retry_->setVisible(!running && !result && job);

    error_->setVisible(failed);
    if (failed) {
        error_->setText(QString::fromStdString(*job->error()));
        setStateColor(error_, palette(), true);
    }
}

} // namespace quillarbor::imagehosting
