#include "app/imagehosting/ImageHostEditor.h"

#include "app/localization/LocalizedText.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SheetPresentation.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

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
        return localizable("Smart Lossless");
    case ImageUploadEncoding::original:
        return localizable("Keep Original Format");
    case ImageUploadEncoding::webp:
        return localizable("WebP Compression");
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

// What the editor shows in the connection part of the sheet, top to bottom: a text field bound
// to one text of the profile or its credentials, the path-style switch, or a note; each with
// the kinds of host it shows for. The one place the per-kind fields are described: the form,
// the bindings, the texts shown and the rows' visibility all follow it.
enum class EditorRowKind { text, secret, pathStyle, s3Note, nodeImageNote };

struct EditorRow {
    EditorRowKind kind;
    std::string_view titleKey;
    // The field's object name and the name `field()` finds it by.
    std::string_view name;
    std::string_view prompt;
    std::string& (*text)(ImageHostProfile&, ImageHostCredentials&);
    bool (*shownFor)(ImageHostKind);
};

bool forEveryKind(ImageHostKind)
{
    return true;
}
bool forS3(ImageHostKind kind)
{
    return kind == ImageHostKind::s3;
}
bool forR2(ImageHostKind kind)
{
    return kind == ImageHostKind::r2;
}
bool forS3Compatible(ImageHostKind kind)
{
    return isS3Compatible(kind);
}
bool forFormHosts(ImageHostKind kind)
{
    return !isS3Compatible(kind);
}
bool forNodeImage(ImageHostKind kind)
{
    return kind == ImageHostKind::nodeImage;
}

std::string& nameText(ImageHostProfile& profile, ImageHostCredentials&)
{
    return profile.name;
}

// The name heads the sheet's first section; the rest are the connection's.
const EditorRow nameRow { EditorRowKind::text, localizable("Name"), "name", {}, nameText, forEveryKind };

const EditorRow connectionRows[] = {
    { EditorRowKind::text, localizable("Account ID"), "accountID", {},
        [](ImageHostProfile& p, ImageHostCredentials&) -> std::string& { return p.accountID; }, forR2 },
    { EditorRowKind::text, localizable("Endpoint"), "endpoint", "https://…",
        [](ImageHostProfile& p, ImageHostCredentials&) -> std::string& { return p.endpoint; }, forS3 },
    // R2 derives its endpoint from the account; this one only overrides it.
    { EditorRowKind::text, localizable("Endpoint Override (Optional)"), "endpointOverride", "https://…",
        [](ImageHostProfile& p, ImageHostCredentials&) -> std::string& { return p.endpoint; }, forR2 },
    { EditorRowKind::text, localizable("Bucket"), "bucket", {},
        [](ImageHostProfile& p, ImageHostCredentials&) -> std::string& { return p.bucket; },
        forS3Compatible },
    { EditorRowKind::text, localizable("Region"), "region", {},
        [](ImageHostProfile& p, ImageHostCredentials&) -> std::string& { return p.region; }, forS3 },
    { EditorRowKind::pathStyle, localizable("Path-style URLs"), {}, {}, nullptr, forS3 },
    { EditorRowKind::text, localizable("Access Key ID"), "accessKey", {},
        [](ImageHostProfile&, ImageHostCredentials& c) -> std::string& { return c.accessKey; },
        forS3Compatible },
    { EditorRowKind::secret, localizable("Secret Access Key"), "secret", {},
        [](ImageHostProfile&, ImageHostCredentials& c) -> std::string& { return c.secret; },
        forS3Compatible },
    { EditorRowKind::secret, localizable("Session Token (Optional)"), "sessionToken", {},
        [](ImageHostProfile&, ImageHostCredentials& c) -> std::string& { return c.sessionToken; },
        forS3Compatible },
    { EditorRowKind::text, localizable("Public Image URL"), "publicURL", "https://images.example.com",
        [](ImageHostProfile& p, ImageHostCredentials&) -> std::string& { return p.publicURL; },
        forS3Compatible },
    { EditorRowKind::text, localizable("Path Prefix"), "prefix", {},
        [](ImageHostProfile& p, ImageHostCredentials&) -> std::string& { return p.prefix; },
        forS3Compatible },
    { EditorRowKind::s3Note,
        localizable(
            "The public image URL must allow viewing without signing in. It is separate from the upload "
            "endpoint."),
        {}, {}, nullptr, forS3Compatible },
    // The form hosts take one key, kept where the S3 hosts keep their access key.
    { EditorRowKind::secret, localizable("API Key"), "apiKey", {},
        [](ImageHostProfile&, ImageHostCredentials& c) -> std::string& { return c.accessKey; },
        forFormHosts },
    { EditorRowKind::nodeImageNote,
        localizable("Sign in to NodeImage with NodeSeek, then copy your API key from its API panel."), {}, {},
        nullptr, forNodeImage },
};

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
    labels_.emplace_back("Image Host", heading);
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
    scroll_ = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* form = new QWidget(scroll);
    auto* sections = new QVBoxLayout(form);
    sections->setContentsMargins(20, 16, 20, 20);
    sections->setSpacing(18);
    scroll->setWidget(form);
    column->addWidget(scroll, 1);

    const auto addRow = [&](SettingsSection* section, const EditorRow& row) {
        QWidget* shown = nullptr;
        switch (row.kind) {
        case EditorRowKind::text:
        case EditorRowKind::secret: {
            auto* edit = new QLineEdit(form);
            edit->setMinimumWidth(260);
            edit->setObjectName(QString::fromUtf8(row.name.data(), qsizetype(row.name.size())));
            if (row.kind == EditorRowKind::secret) {
                edit->setEchoMode(QLineEdit::Password);
                // Keeps a secret out of input-method history and the selection clipboard.
                edit->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhHiddenText);
            }
            if (!row.prompt.empty()) {
                edit->setPlaceholderText(QString::fromUtf8(row.prompt.data(), qsizetype(row.prompt.size())));
            }
            // Typing or pasting stops at what the store takes for that field.
            const std::string_view stored = row.name == "endpointOverride" ? "endpoint" : row.name;
            for (const ImageHostProfileTextLimit& limit : imageHostProfileTextLimits) {
                if (limit.key == stored) {
                    edit->setMaxLength(static_cast<int>(limit.bytes));
                }
            }
            // Every field writes into the profile or the credentials as it is typed.
            connect(edit, &QLineEdit::textEdited, this, [this, text = row.text](const QString& typed) {
                text(profile_, credentials_) = typed.toStdString();
            });
            auto* settingsRow = new SettingsRow(std::string(row.titleKey), std::nullopt, edit, form);
            section->addRow(settingsRow);
            fields_.emplace_back(row.name, edit);
            rows_.emplace_back(row.titleKey, settingsRow);
            shown = settingsRow;
            break;
        }
        case EditorRowKind::pathStyle: {
            pathStyle_ = new SettingsSwitch(form);
            pathStyle_->setAccessibleName(localizedText(row.titleKey));
            auto* settingsRow = new SettingsRow(std::string(row.titleKey), std::nullopt, pathStyle_, form);
            section->addRow(settingsRow);
            rows_.emplace_back(row.titleKey, settingsRow);
            shown = settingsRow;
            break;
        }
        case EditorRowKind::s3Note:
        case EditorRowKind::nodeImageNote: {
            QLabel* note = editorNote(row.titleKey, form);
            section->addRow(note);
            labels_.emplace_back(row.titleKey, note);
            shown = note;
            break;
        }
        }
        kindRows_.emplace_back(shown, row.shownFor);
    };

    // Name, service and where its keys come from.
    auto* general = new SettingsSection(std::nullopt, std::nullopt, form);
    addRow(general, nameRow);
    service_ = new QComboBox(form);
    for (ImageHostKind kind : allImageHostKinds) {
        const std::string_view name = displayName(kind);
        service_->addItem(QString::fromUtf8(name.data(), qsizetype(name.size())), static_cast<int>(kind));
    }
    general->addRow(new SettingsRow(localizable("Service"), std::nullopt, service_, form));
    instructions_ = new QPushButton(localizedText("Open in Browser"), form);
    instructions_->setAutoDefault(false);
    connect(instructions_, &QPushButton::clicked, this,
        [this] { QDesktopServices::openUrl(QUrl(setupInstructionsAddress(profile_.kind))); });
    general->addRow(new SettingsRow(localizable("Setup Instructions"), std::nullopt, instructions_, form));
    sections->addWidget(general);

    auto* connection = new SettingsSection(
        localizable("Connection"), localizable("Credentials are stored in this computer's keyring."), form);
    for (const EditorRow& row : connectionRows) {
        addRow(connection, row);
    }
    sections->addWidget(connection);

    auto* preferences = new SettingsSection(localizable("Upload Preferences"), std::nullopt, form);
    encoding_ = new QComboBox(form);
    preferences->addRow(new SettingsRow(localizable("Upload Format"), std::nullopt, encoding_, form));
    qualityRow_ = new QWidget(form);
    auto* qualityLayout = new QHBoxLayout(qualityRow_);
    qualityLayout->setContentsMargins(12, 6, 12, 6);
    auto* qualityTitle = new QLabel(localizedText("Quality"), qualityRow_);
    labels_.emplace_back("Quality", qualityTitle);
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
    constexpr std::string_view formatNote
        = localizable("Original pixel dimensions are preserved. Smart Lossless chooses "
                      "the smaller supported file. Original files and animations may "
                      "retain metadata.");
    labels_.emplace_back(formatNote, editorNote(formatNote, form));
    preferences->addRow(labels_.back().second);
    linkFormat_ = new QComboBox(form);
    for (ImageLinkFormat format : allImageLinkFormats) {
        const std::string_view title = linkFormatTitle(format);
        linkFormat_->addItem(
            QString::fromUtf8(title.data(), qsizetype(title.size())), static_cast<int>(format));
    }
    preferences->addRow(new SettingsRow(localizable("Link Format"), std::nullopt, linkFormat_, form));
    sections->addWidget(preferences);

    auto* test = new SettingsSection(std::nullopt, std::nullopt, form);
    auto* testBox = new QWidget(form);
    testSection_ = testBox;
    auto* testColumn = new QVBoxLayout(testBox);
    testColumn->setContentsMargins(12, 8, 12, 8);
    testColumn->setSpacing(6);
    auto* testLine = new QHBoxLayout;
    testButton_ = new QPushButton(testBox);
    testButton_->setAutoDefault(false);
    // The test's outcome stays in the sheet: it answers what its person asked, and the upload
    // history behind the sheet is out of sight.
    feedback_ = new ImageUploadFeedback(coordinator_, testJobKey(), std::nullopt, testBox, true);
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
    constexpr std::string_view testNote
        = localizable("Uploads a small sample image to your host. It remains there until "
                      "you delete it on the host's website.");
    labels_.emplace_back(testNote, editorNote(testNote, testBox));
    testColumn->addWidget(labels_.back().second);
    errorLabel_ = new QLabel(testBox);
    errorLabel_->setTextFormat(Qt::PlainText);
    errorLabel_->setWordWrap(true);
    testColumn->addWidget(errorLabel_);
    test->addRow(testBox);
    sections->addWidget(test);
    sections->addStretch(1);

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
    const auto show = [this](const EditorRow& row) {
        if (row.kind != EditorRowKind::text && row.kind != EditorRowKind::secret) {
            return;
        }
        QLineEdit* edit = field(row.name);
        const QString value = QString::fromStdString(row.text(profile_, credentials_));
        if (edit->text() != value) {
            edit->setText(value);
        }
    };
    show(nameRow);
    for (const EditorRow& row : connectionRows) {
        show(row);
    }
    pathStyle_->setChecked(profile_.pathStyle);
    service_->setCurrentIndex(service_->findData(static_cast<int>(profile_.kind)));
    linkFormat_->setCurrentIndex(linkFormat_->findData(static_cast<int>(profile_.linkFormat)));
    showKind();
}

void ImageHostEditor::showKind()
{
    const ImageHostKind kind = profile_.kind;
    for (const auto& [widget, shownFor] : kindRows_) {
        widget->setVisible(shownFor(kind));
    }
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
        editor.revealTestSection();
    });
}

void ImageHostEditor::revealTestSection()
{
    // The section ends a form that is taller than the sheet for the S3 hosts, and its lines
    // appear below the button as the test goes on: what the test says is shown where the
    // person who pressed it looks, however the form was scrolled.
    QTimer::singleShot(0, this, [this] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // With room for the frame of the section around it.
        scroll_->ensureWidgetVisible(testSection_, 0, 24);
    });
}

void ImageHostEditor::showTestJob()
{
    const std::shared_ptr<ImageUploadJob> job = testJob_ ? testJob_->job() : nullptr;
    const bool running = job && job->running();
    testButton_->setText(running ? localizedText("Cancel Upload") : localizedText("Save and Test Upload"));
    if (std::exchange(testRunning_, running) && !running) {
        revealTestSection();
    }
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
    if (error_ && errorLabel_->isHidden()) {
        revealTestSection();
    }
    errorLabel_->setVisible(error_.has_value());
    errorLabel_->setText(error_ ? QString::fromStdString(*error_) : QString());
    QPalette palette = errorLabel_->palette();
    const QColor red = editorFailureColor(this->palette());
    if (palette.color(QPalette::WindowText) != red) {
        palette.setColor(QPalette::WindowText, red);
        errorLabel_->setPalette(palette);
    }
}

void ImageHostEditor::retranslate()
{
    setWindowTitle(localizedText("Image Host"));
    for (const auto& [key, label] : labels_) {
        label->setText(localizedText(key));
    }
    cancelButton_->setText(localizedText("Cancel"));
    saveButton_->setText(localizedText("Save"));
    instructions_->setText(localizedText("Open in Browser"));
    pathStyle_->setAccessibleName(localizedText("Path-style URLs"));
    quality_->setAccessibleName(localizedText("Quality"));
    // The formats' titles are in the current language; the services' and link formats' names
    // are names, shown as they are.
    showEncodings();
    showTestJob();
}

void ImageHostEditor::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        showTestJob();
    } else if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

} // namespace quillarbor::imagehosting
