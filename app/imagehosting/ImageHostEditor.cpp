#include "app/imagehosting/ImageHostEditor.h"

#include "app/localization/LocalizedText.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SheetPresentation.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace quillarbor::imagehosting {

namespace {

bool editorIsDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor editorFailureColor(const QPalette& palette)
{
    return editorIsDark(palette) ? QColor(255, 105, 97) : QColor(200, 16, 32);
}

QString setupInstructionsAddress(ImageHostKind kind)
{
    switch (kind) {
    case ImageHostKind::s3:
        return QStringLiteral("https://docs.aws.amazon.com/AmazonS3/latest/userguide/upload-objects.html");
    case ImageHostKind::r2:
        return QStringLiteral("https://developers.cloudflare.com/r2/api/tokens/");
    case ImageHostKind::nodeImage:
        return QStringLiteral("https://www.nodeimage.com/");
    case ImageHostKind::imgBB:
        return QStringLiteral("https://api.imgbb.com/");
    }
    return {};
}

std::string_view encodingTitle(ImageUploadEncoding encoding)
{
    switch (encoding) {
    case ImageUploadEncoding::lossless:
        return "Smart Lossless";
    case ImageUploadEncoding::original:
        return "Keep Original Format";
    case ImageUploadEncoding::webp:
        return "WebP Compression";
    }
    return {};
}

std::string_view linkFormatTitle(ImageLinkFormat format)
{
    switch (format) {
    case ImageLinkFormat::markdown:
        return "Markdown";
    case ImageLinkFormat::url:
        return "URL";
    case ImageLinkFormat::html:
        return "HTML";
    case ImageLinkFormat::bbcode:
        return "BBCode";
    }
    return {};
}

QLabel* editorNote(std::string_view key, QWidget* parent)
{
    auto* label = new QLabel(localizedText(key), parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    makeSecondaryLabel(label, 0.85);
    return label;
}

// Trims white space and line breaks at both ends, as a person pasting a key often brings them.
std::string trimmedText(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

// The quality shown beside the slider: whole percent, cut toward zero.
QString qualityText(double quality)
{
    if (!std::isfinite(quality)) {
        return QStringLiteral("—");
    }
    return QString::number(static_cast<long long>(std::trunc(quality * 100)));
}

} // namespace

ImageHostEditor::ImageHostEditor(ImageHostingStore& store, ImageUploadCoordinator& coordinator,
    ImageHostProfile profile, ImageHostCredentials credentials, QWidget* parent)
    : QDialog(parent), store_(store), coordinator_(coordinator), profile_(std::move(profile)),
      credentials_(std::move(credentials)), self_(std::make_shared<ImageHostEditor*>(this))
{
    setWindowTitle(localizedText("Image Host"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(580, 650);
    buildForm();
    showProfile();
    // Keyboard first: the sheet opens ready for the host's name.
    field("name")->setFocus(Qt::OtherFocusReason);
    testJob_ = std::make_unique<UploadJobWatch>(coordinator_, testJobKey(), [this] { showTestJob(); });
    showTestJob();
}

ImageHostEditor::~ImageHostEditor()
{
    *self_ = nullptr;
}

std::string ImageHostEditor::testJobKey() const
{
    return "test:" + profile_.id.upperString();
}

void ImageHostEditor::buildForm()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 12);
    auto* heading = new QLabel(localizedText("Image Host"), this);
    QFont headline = heading->font();
    headline.setBold(true);
    headline.setPointSizeF(headline.pointSizeF() * 1.1);
    heading->setFont(headline);
    cancelButton_ = new QPushButton(localizedText("Cancel"), this);
    saveButton_ = new QPushButton(localizedText("Save"), this);
    saveButton_->setDefault(true);
    saveButton_->setAutoDefault(true);
    cancelButton_->setAutoDefault(false);
    header->addWidget(heading);
    header->addStretch(1);
    header->addWidget(cancelButton_);
    header->addWidget(saveButton_);
    column->addLayout(header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* form = new QWidget(scroll);
    auto* sections = new QVBoxLayout(form);
    sections->setContentsMargins(20, 16, 20, 20);
    sections->setSpacing(18);
    scroll->setWidget(form);
    column->addWidget(scroll, 1);

    const auto addField = [&](SettingsSection* section, std::string titleKey, std::string name, bool secret,
                              std::string_view prompt = {}) {
        auto* edit = new QLineEdit(form);
        edit->setMinimumWidth(260);
        edit->setObjectName(QString::fromStdString(name));
        if (secret) {
            edit->setEchoMode(QLineEdit::Password);
            // Keeps a secret out of input-method history and the selection clipboard.
            edit->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhHiddenText);
        }
        if (!prompt.empty()) {
            edit->setPlaceholderText(QString::fromUtf8(prompt.data(), qsizetype(prompt.size())));
        }
        auto* row = new SettingsRow(titleKey, std::nullopt, edit, form);
        section->addRow(row);
        fields_.emplace_back(name, edit);
        rows_.emplace_back(titleKey, row);
        return edit;
    };

    // Name, service and where its keys come from.
    auto* general = new SettingsSection(std::nullopt, std::nullopt, form);
    addField(general, "Name", "name", false);
    service_ = new QComboBox(form);
    for (ImageHostKind kind : allImageHostKinds) {
        const std::string_view name = displayName(kind);
        service_->addItem(QString::fromUtf8(name.data(), qsizetype(name.size())), static_cast<int>(kind));
    }
    general->addRow(new SettingsRow("Service", std::nullopt, service_, form));
    instructions_ = new QPushButton(localizedText("Open in Browser"), form);
    instructions_->setAutoDefault(false);
    connect(instructions_, &QPushButton::clicked, this,
        [this] { QDesktopServices::openUrl(QUrl(setupInstructionsAddress(profile_.kind))); });
    general->addRow(new SettingsRow("Setup Instructions", std::nullopt, instructions_, form));
    sections->addWidget(general);

    auto* connection
        = new SettingsSection("Connection", "Credentials are stored in this computer's keyring.", form);
    addField(connection, "Account ID", "accountID", false);
    addField(connection, "Endpoint", "endpoint", false, "https://…");
    addField(connection, "Endpoint Override (Optional)", "endpointOverride", false, "https://…");
    addField(connection, "Bucket", "bucket", false);
    addField(connection, "Region", "region", false);
    pathStyle_ = new SettingsSwitch(form);
    pathStyle_->setAccessibleName(localizedText("Path-style URLs"));
    auto* pathStyleRow = new SettingsRow("Path-style URLs", std::nullopt, pathStyle_, form);
    connection->addRow(pathStyleRow);
    rows_.emplace_back("Path-style URLs", pathStyleRow);
    addField(connection, "Access Key ID", "accessKey", false);
    addField(connection, "Secret Access Key", "secret", true);
    addField(connection, "Session Token (Optional)", "sessionToken", true);
    addField(connection, "Public Image URL", "publicURL", false, "https://images.example.com");
    addField(connection, "Path Prefix", "prefix", false);
    s3Note_ = editorNote("The public image URL must allow viewing without signing in. It is separate from "
                         "the upload endpoint.",
        form);
    connection->addRow(s3Note_);
    addField(connection, "API Key", "apiKey", true);
    nodeImageNote_
        = editorNote("Sign in to NodeImage with NodeSeek, then copy your API key from its API panel.", form);
    connection->addRow(nodeImageNote_);
    sections->addWidget(connection);

    auto* preferences = new SettingsSection("Upload Preferences", std::nullopt, form);
    encoding_ = new QComboBox(form);
    preferences->addRow(new SettingsRow("Upload Format", std::nullopt, encoding_, form));
    qualityRow_ = new QWidget(form);
    auto* qualityLayout = new QHBoxLayout(qualityRow_);
    qualityLayout->setContentsMargins(12, 6, 12, 6);
    auto* qualityTitle = new QLabel(localizedText("Quality"), qualityRow_);
    quality_ = new QSlider(Qt::Horizontal, qualityRow_);
    quality_->setRange(100, 1000);
    quality_->setAccessibleName(localizedText("Quality"));
    qualityValue_ = new QLabel(qualityRow_);
    QFont digits = qualityValue_->font();
    digits.setStyleHint(QFont::Monospace);
    digits.setFamily(QStringLiteral("monospace"));
    qualityValue_->setFont(digits);
    qualityValue_->setMinimumWidth(qualityValue_->fontMetrics().horizontalAdvance(QStringLiteral("100")));
    qualityValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    qualityLayout->addWidget(qualityTitle);
    qualityLayout->addWidget(quality_, 1);
    qualityLayout->addWidget(qualityValue_);
    preferences->addRow(qualityRow_);
    preferences->addRow(
        editorNote("Original pixel dimensions are preserved. Smart Lossless chooses the smaller "
                   "supported file. Original files and animations may retain metadata.",
            form));
    linkFormat_ = new QComboBox(form);
    for (ImageLinkFormat format : allImageLinkFormats) {
        const std::string_view title = linkFormatTitle(format);
        linkFormat_->addItem(
            QString::fromUtf8(title.data(), qsizetype(title.size())), static_cast<int>(format));
    }
    preferences->addRow(new SettingsRow("Link Format", std::nullopt, linkFormat_, form));
    sections->addWidget(preferences);

    auto* test = new SettingsSection(std::nullopt, std::nullopt, form);
    auto* testBox = new QWidget(form);
    auto* testColumn = new QVBoxLayout(testBox);
    testColumn->setContentsMargins(12, 8, 12, 8);
    testColumn->setSpacing(6);
    auto* testLine = new QHBoxLayout;
    testButton_ = new QPushButton(testBox);
    testButton_->setAutoDefault(false);
    feedback_ = new ImageUploadFeedback(coordinator_, testJobKey(), std::nullopt, testBox);
    testLine->addWidget(testButton_);
    testLine->addWidget(feedback_);
    testLine->addStretch(1);
    testColumn->addLayout(testLine);
    jobError_ = new QLabel(testBox);
    jobError_->setTextFormat(Qt::PlainText);
    jobError_->setWordWrap(true);
    QFont caption = jobError_->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    jobError_->setFont(caption);
    testColumn->addWidget(jobError_);
    testColumn->addWidget(
        editorNote("Uploads a small sample image to your host. It remains there until you delete "
                   "it on the host's website.",
            testBox));
    errorLabel_ = new QLabel(testBox);
    errorLabel_->setTextFormat(Qt::PlainText);
    errorLabel_->setWordWrap(true);
    testColumn->addWidget(errorLabel_);
    test->addRow(testBox);
    sections->addWidget(test);
    sections->addStretch(1);

    // Every field writes into the profile or the credentials as it is typed.
    const auto bind = [this](std::string_view name, std::string* target) {
        connect(field(name), &QLineEdit::textEdited, this,
            [target](const QString& text) { *target = text.toStdString(); });
    };
    bind("name", &profile_.name);
    bind("accountID", &profile_.accountID);
    bind("endpoint", &profile_.endpoint);
    bind("endpointOverride", &profile_.endpoint);
    bind("bucket", &profile_.bucket);
    bind("region", &profile_.region);
    bind("publicURL", &profile_.publicURL);
    bind("prefix", &profile_.prefix);
    bind("accessKey", &credentials_.accessKey);
    bind("apiKey", &credentials_.accessKey);
    bind("secret", &credentials_.secret);
    bind("sessionToken", &credentials_.sessionToken);
    connect(pathStyle_, &QAbstractButton::toggled, this, [this](bool on) { profile_.pathStyle = on; });
    connect(service_, &QComboBox::activated, this, [this](int index) {
        const auto kind = static_cast<ImageHostKind>(service_->itemData(index).toInt());
        if (kind != profile_.kind) {
            profile_.kind = kind;
            resetForKind(kind);
        }
    });
    connect(encoding_, &QComboBox::activated, this, [this](int index) {
        profile_.encoding = static_cast<ImageUploadEncoding>(encoding_->itemData(index).toInt());
        showQuality();
    });
    // The profile's own value is set with the slider's signals blocked: only the user moves it.
    connect(quality_, &QSlider::valueChanged, this, [this](int value) {
        profile_.quality = value / 1000.0;
        showQuality();
    });
    connect(linkFormat_, &QComboBox::activated, this, [this](int index) {
        profile_.linkFormat = static_cast<ImageLinkFormat>(linkFormat_->itemData(index).toInt());
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(true); });
    connect(testButton_, &QPushButton::clicked, this, [this] { runTestUpload(); });
}

QLineEdit* ImageHostEditor::field(std::string_view name) const
{
    for (const auto& [fieldName, edit] : fields_) {
        if (fieldName == name) {
            return edit;
        }
    }
    return nullptr;
}

bool ImageHostEditor::showsRow(std::string_view titleKey) const
{
    for (const auto& [key, row] : rows_) {
        if (key == titleKey) {
            return !row->isHidden();
        }
    }
    return false;
}

void ImageHostEditor::showProfile()
{
    const auto set = [this](std::string_view name, const std::string& text) {
        QLineEdit* edit = field(name);
        const QString value = QString::fromStdString(text);
        if (edit->text() != value) {
            edit->setText(value);
        }
    };
    set("name", profile_.name);
    set("accountID", profile_.accountID);
    set("endpoint", profile_.endpoint);
    set("endpointOverride", profile_.endpoint);
    set("bucket", profile_.bucket);
    set("region", profile_.region);
    set("publicURL", profile_.publicURL);
    set("prefix", profile_.prefix);
    set("accessKey", credentials_.accessKey);
    set("apiKey", credentials_.accessKey);
    set("secret", credentials_.secret);
    set("sessionToken", credentials_.sessionToken);
    pathStyle_->setChecked(profile_.pathStyle);
    service_->setCurrentIndex(service_->findData(static_cast<int>(profile_.kind)));
    linkFormat_->setCurrentIndex(linkFormat_->findData(static_cast<int>(profile_.linkFormat)));
    showKind();
}

void ImageHostEditor::showKind()
{
    const ImageHostKind kind = profile_.kind;
    const bool s3 = kind == ImageHostKind::s3;
    const bool r2 = kind == ImageHostKind::r2;
    const bool compatible = isS3Compatible(kind);
    const std::pair<std::string_view, bool> shown[] = {
        { "Name", true },
        { "Account ID", r2 },
        { "Endpoint", s3 },
        { "Endpoint Override (Optional)", r2 },
        { "Bucket", compatible },
        { "Region", s3 },
        { "Path-style URLs", s3 },
        { "Access Key ID", compatible },
        { "Secret Access Key", compatible },
        { "Session Token (Optional)", compatible },
        { "Public Image URL", compatible },
        { "Path Prefix", compatible },
        { "API Key", !compatible },
    };
    for (const auto& [key, row] : rows_) {
        for (const auto& [title, visible] : shown) {
            if (key == title) {
                row->setVisible(visible);
            }
        }
    }
    s3Note_->setVisible(compatible);
    nodeImageNote_->setVisible(kind == ImageHostKind::nodeImage);
    instructions_->setToolTip(setupInstructionsAddress(kind));
    showEncodings();
}

void ImageHostEditor::showEncodings()
{
    encoding_->clear();
    for (ImageUploadEncoding encoding : allImageUploadEncodings) {
        if (encoding == ImageUploadEncoding::webp && profile_.kind == ImageHostKind::imgBB) {
            continue;
        }
        encoding_->addItem(localizedText(encodingTitle(encoding)), static_cast<int>(encoding));
    }
    encoding_->setCurrentIndex(encoding_->findData(static_cast<int>(profile_.encoding)));
    showQuality();
}

void ImageHostEditor::showQuality()
{
    qualityRow_->setVisible(profile_.encoding == ImageUploadEncoding::webp);
    if (std::isfinite(profile_.quality) && !quality_->isSliderDown()) {
        const QSignalBlocker quiet(quality_);
        quality_->setValue(static_cast<int>(std::lround(std::clamp(profile_.quality, 0.1, 1.0) * 1000)));
    }
    qualityValue_->setText(qualityText(profile_.quality));
}

void ImageHostEditor::resetForKind(ImageHostKind kind)
{
    profile_.kind = kind;
    credentials_ = {};
    profile_.endpoint.clear();
    profile_.region = kind == ImageHostKind::s3 ? "us-east-1" : "auto";
    if (kind == ImageHostKind::imgBB && profile_.encoding == ImageUploadEncoding::webp) {
        profile_.encoding = ImageUploadEncoding::lossless;
    }
    showProfile();
}

void ImageHostEditor::save(bool closeOnSuccess, std::function<void(bool saved)> done)
{
    if (saving_) {
        return;
    }
    for (std::string* text : { &profile_.name, &profile_.accountID, &profile_.endpoint, &profile_.region,
             &profile_.bucket, &profile_.publicURL }) {
        *text = trimmedText(*text);
    }
    for (std::string* text : { &credentials_.accessKey, &credentials_.secret, &credentials_.sessionToken }) {
        *text = trimmedText(*text);
    }
    showProfile();
    saving_ = true;
    std::weak_ptr<ImageHostEditor*> weak = self_;
    store_.saveProfile(profile_, credentials_,
        [weak, closeOnSuccess, done = std::move(done)](ImageHostingResult<void> saved) {
            const std::shared_ptr<ImageHostEditor*> alive = weak.lock();
            if (!alive || !*alive) {
                return;
            }
            ImageHostEditor& editor = **alive;
            editor.saving_ = false;
            if (!saved) {
                editor.error_ = saved.error().localizedDescription();
                editor.showError();
                if (done) {
                    done(false);
                }
                return;
            }
            editor.error_.reset();
            editor.showError();
            if (done) {
                done(true);
            }
            if (closeOnSuccess) {
                editor.accept();
            }
        });
}

void ImageHostEditor::runTestUpload()
{
    if (const std::shared_ptr<ImageUploadJob> job = coordinator_.job(testJobKey()); job && job->running()) {
        job->cancel();
        return;
    }
    std::weak_ptr<ImageHostEditor*> weak = self_;
    save(false, [weak](bool saved) {
        const std::shared_ptr<ImageHostEditor*> alive = weak.lock();
        if (!saved || !alive || !*alive) {
            return;
        }
        ImageHostEditor& editor = **alive;
        editor.coordinator_.startImageUpload(ImageUploadSource::test(), editor.testJobKey(),
            localized("Test Image"), editor.profile_.id, true);
    });
}

void ImageHostEditor::showTestJob()
{
    const std::shared_ptr<ImageUploadJob> job = testJob_ ? testJob_->job() : nullptr;
    testButton_->setText(localizedText(job && job->running() ? "Cancel Upload" : "Save and Test Upload"));
    const bool failed = job && job->error();
    jobError_->setVisible(failed);
    if (failed) {
        jobError_->setText(QString::fromStdString(*job->error()));
        QPalette palette = jobError_->palette();
        palette.setColor(QPalette::WindowText, editorFailureColor(this->palette()));
        jobError_->setPalette(palette);
    }
    showError();
}

void ImageHostEditor::showError()
{
    errorLabel_->setVisible(error_.has_value());
    errorLabel_->setText(error_ ? QString::fromStdString(*error_) : QString());
    QPalette palette = errorLabel_->palette();
    const QColor red = editorFailureColor(this->palette());
    if (palette.color(QPalette::WindowText) != red) {
        palette.setColor(QPalette::WindowText, red);
        errorLabel_->setPalette(palette);
    }
}

void ImageHostEditor::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        showTestJob();
    }
}

} // namespace quillarbor::imagehosting
