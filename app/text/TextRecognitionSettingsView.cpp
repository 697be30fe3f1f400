#include "app/text/TextRecognitionSettingsView.h"

#include "app/localization/LocalizedText.h"
#include "app/text/ScreenTextRecognitionController.h"
#include "app/text/TextTranslationModel.h"
#include "app/text/TextTranslationPane.h"
#include "app/text/TextTranslator.h"
#include "app/text/TranslationSettings.h"
#include "app/ui/SettingsComponents.h"
#include "base/Settings.h"
#include "platform/Keychain.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

namespace quillarbor {

namespace {

namespace keys = translationSettingsKeys;

const QString customPreset = QStringLiteral("custom");

QLabel* noteLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    makeSecondaryLabel(label, 0.92);
    return label;
}

QLineEdit* field(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMinimumWidth(260);
    return edit;
}

const QColor failureRed(215, 58, 73);

// `text` cut to at most `lines` lines of `width` pixels, the last one ending in an ellipsis
// when anything was cut.
QString elidedToLines(const QString& text, const QFont& font, int width, int lines)
{
    if (width <= 0) {
        return text;
    }
    QTextLayout layout(text, font);
    layout.beginLayout();
    QString shown;
    for (int line = 0; line < lines; ++line) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid()) {
            break;
        }
        textLine.setLineWidth(width);
        const QString part = text.mid(textLine.textStart(), textLine.textLength());
        if (line == lines - 1 && textLine.textStart() + textLine.textLength() < text.size()) {
            const QFontMetrics metrics(font);
            shown += metrics.elidedText(text.mid(textLine.textStart()).simplified(), Qt::ElideRight, width);
        } else {
            shown += part;
        }
    }
    layout.endLayout();
    return shown;
}

// The test's answer: a long one is cut to two lines, with the whole text as its tool tip.
class TestResultLabel final : public QLabel {
public:
    explicit TestResultLabel(QWidget* parent) : QLabel(parent)
    {
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    void setFullText(const QString& text)
    {
        full_ = text;
        setToolTip(text);
        refit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        refit();
    }

private:
    void refit()
    {
        const QString shown = elidedToLines(full_, font(), contentsRect().width(), 2);
        if (text() != shown) {
            setText(shown);
        }
    }

    QString full_;
};

} // namespace

TranslationSettingsSection::TranslationSettingsSection(
    base::Settings& settings, platform::Keychain& keychain, QWidget* parent)
    : QWidget(parent), settings_(settings), keychain_(keychain)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* section = new SettingsSection(std::string(localizable("Translation")), std::nullopt, this);
    column->addWidget(section);

    provider_ = new QComboBox(this);
    // The only translator on this desktop; a stored on-device choice shows no option.
    provider_->addItem(localizedText("OpenAI-Compatible API"), QStringLiteral("openai"));
    section->addRow(new SettingsRow(localizable("Translation Service"), std::nullopt, provider_));
    unavailable_
        = noteLabel(localizedText("On-device translation is not available on this computer. Choose the "
                                  "OpenAI-compatible API, for example the Ollama preset on this computer."),
            this);
    section->addRow(unavailable_);
    connect(provider_, &QComboBox::activated, this, [this](int index) {
        (void)settings_.setText(keys::provider, provider_->itemData(index).toString().toStdString());
        reload();
    });

    preset_ = new QComboBox(this);
    for (const TranslationServicePreset& preset : TranslationServicePreset::all()) {
        preset_->addItem(preset.displayName(), preset.id);
    }
    preset_->addItem(localizedText("Custom"), customPreset);
    baseURL_ = field(this);
    model_ = field(this);
    apiKey_ = field(this);
    apiKey_->setEchoMode(QLineEdit::Password);
    apiKey_->setPlaceholderText(localizedText("Paste the service's API key"));
    baseURL_->setPlaceholderText(QStringLiteral("https://"));
    keyFailure_ = noteLabel(localizedText("Could not save the API key to the keyring."), this);
    QPalette red = keyFailure_->palette();
    red.setColor(QPalette::WindowText, failureRed);
    keyFailure_->setPalette(red);
    auto* serviceNote
        = noteLabel(localizedText("Recognized text is sent to this service only when you translate. "
                                  "The API key stays in this computer's keyring."),
            this);
    const std::vector<SettingsRow*> serviceRows { new SettingsRow(
                                                      localizable("Preset"), std::nullopt, preset_),
        new SettingsRow(localizable("API Base URL"), std::nullopt, baseURL_),
        new SettingsRow(localizable("Model"), std::nullopt, model_),
        new SettingsRow(localizable("API Key"), std::nullopt, apiKey_) };
    for (SettingsRow* row : serviceRows) {
        section->addRow(row);
    }
    section->addRow(keyFailure_);
    section->addRow(serviceNote);
    serviceRows_ = serviceNote;
    connect(preset_, &QComboBox::activated, this, [this](int index) {
        const QString id = preset_->itemData(index).toString();
        for (const TranslationServicePreset& preset : TranslationServicePreset::all()) {
            if (preset.id == id) {
                (void)settings_.setText(keys::baseURL, preset.baseURL.toStdString());
                (void)settings_.setText(keys::model, preset.model.toStdString());
            }
        }
        reload();
    });
    connect(baseURL_, &QLineEdit::textEdited, this, [this](const QString& text) {
        (void)settings_.setText(keys::baseURL, text.toStdString());
        reload();
    });
    connect(model_, &QLineEdit::textEdited, this,
        [this](const QString& text) { (void)settings_.setText(keys::model, text.toStdString()); });
    connect(apiKey_, &QLineEdit::textEdited, this, &TranslationSettingsSection::storeKey);

    target_ = new QComboBox(this);
    target_->addItem(localizedText("System Language"), QString());
    for (const QString& id : TranslationLanguage::all()) {
        target_->addItem(targetLanguageName(id), id);
    }
    section->addRow(new SettingsRow(localizable("Translate Into"), std::nullopt, target_));
    connect(target_, &QComboBox::activated, this, [this](int index) {
        (void)settings_.setText(keys::targetLanguage, target_->itemData(index).toString().toStdString());
    });
    copies_ = new SettingsToggleRow(localizable("Copy Translation Automatically"), std::nullopt,
        TranslationSettings::load(settings_).copiesTranslation,
        [this](bool on) { (void)settings_.setBoolean(keys::copyResult, on); });
    section->addRow(copies_);

    auto* testRow = new QWidget(this);
    auto* testLayout = new QHBoxLayout(testRow);
    testLayout->setContentsMargins(0, 0, 0, 0);
    testLayout->setSpacing(10);
    testButton_ = new QPushButton(localizedText("Test Translation"), testRow);
    // As wide as its title whether or not an answer stands beside it.
    testButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    testProgress_ = new QProgressBar(testRow);
    testProgress_->setRange(0, 0);
    testProgress_->setTextVisible(false);
    testProgress_->setFixedSize(48, 6);
    testText_ = new TestResultLabel(testRow);
    makeSecondaryLabel(testText_, 0.92);
    testLayout->addWidget(testButton_, 0, Qt::AlignVCenter);
    testLayout->addWidget(testProgress_, 0, Qt::AlignVCenter);
    testLayout->addWidget(testText_, 1, Qt::AlignVCenter);
    testLayout->addStretch(0);
    section->addRow(testRow);
    connect(testButton_, &QPushButton::clicked, this, &TranslationSettingsSection::startTestTranslation);
    showTestState();

    for (QWidget* row : serviceRows) {
        row->setProperty("serviceRow", true);
    }
    reload();
}

void TranslationSettingsSection::reload()
{
    const TranslationSettings loaded = TranslationSettings::load(settings_);
    const bool onDevice = loaded.provider == TranslationProvider::appleIntelligence;
    provider_->setCurrentIndex(onDevice ? -1 : 0);
    unavailable_->setVisible(onDevice);
    for (QWidget* row : findChildren<QWidget*>()) {
        if (row->property("serviceRow").toBool()) {
            row->setVisible(!onDevice);
        }
    }
    serviceRows_->setVisible(!onDevice);
    const std::optional<TranslationServicePreset> preset = TranslationServicePreset::preset(loaded.baseURL);
    preset_->setCurrentIndex(preset_->findData(preset ? preset->id : customPreset));
    if (baseURL_->text() != loaded.baseURL) {
        baseURL_->setText(loaded.baseURL);
    }
    if (model_->text() != loaded.model) {
        model_->setText(loaded.model);
    }
    target_->setCurrentIndex(target_->findData(loaded.targetLanguage));
    if (TranslationSettings::keychainAccount(loaded.baseURL) != keyAccount_) {
        loadKey();
    }
}

void TranslationSettingsSection::loadKey()
{
    keyAccount_ = TranslationSettings::keychainAccount(TranslationSettings::load(settings_).baseURL);
    apiKey_->clear();
    keyFailure_->hide();
    apiKey_->setEnabled(keyAccount_.has_value());
    if (!keyAccount_) {
        return;
    }
    const int read = ++keyReads_;
    keychain_.read(std::string(TranslationSettings::keychainService), *keyAccount_,
        [self = QPointer(this), read](platform::Keychain::ReadResult key) {
            // Only the answer for the address shown now, and only while nothing was typed.
            if (!self || read != self->keyReads_ || !self->apiKey_->text().isEmpty()) {
                return;
            }
            if (key && key->has_value()) {
                self->apiKey_->setText(QString::fromStdString(**key));
            }
        });
}

void TranslationSettingsSection::storeKey(const QString& text)
{
    if (!keyAccount_) {
        return;
    }
    ++keyReads_; // a read still under way no longer fills the field
    pendingKey_ = { *keyAccount_, text.trimmed().toStdString() };
    if (!keyInFlight_) {
        writeNextKey();
    }
}

void TranslationSettingsSection::writeNextKey()
{
    if (!pendingKey_) {
        keyInFlight_ = false;
        return;
    }
    keyInFlight_ = true;
    const auto [account, key] = *std::exchange(pendingKey_, std::nullopt);
    auto done = [self = QPointer(this)](platform::Keychain::WriteResult result) {
        if (!self) {
            return;
        }
        self->keyFailure_->setVisible(!result.has_value());
        self->writeNextKey();
    };
    const std::string service(TranslationSettings::keychainService);
    if (key.empty()) {
        keychain_.remove(service, account, std::move(done));
    } else {
        keychain_.save(service, account, key, std::move(done));
    }
}

void TranslationSettingsSection::startTestTranslation()
{
    if (testRun_) {
        return;
    }
    testResult_.reset();
    testFailed_ = false;
    TranslationSettings loaded = TranslationSettings::load(settings_);
    // The provider as the section shows it: only the exact stored word picks the on-device one.
    loaded.provider = settings_.optionalText(keys::provider) == "apple"
        ? TranslationProvider::appleIntelligence
        : TranslationProvider::openAICompatible;
    auto translator = makeTranslator(loaded, apiKey_->text());
    if (!translator) {
        testResult_ = translator.error().localizedDescription();
        testFailed_ = true;
        showTestState();
        return;
    }
    const QString target
        = loaded.targetLanguage.isEmpty() ? TranslationLanguage::systemLanguageID() : loaded.targetLanguage;
    auto kept = std::make_shared<QString>();
    // The translator lives as long as its run: the run is owned here, the translator with it.
    std::shared_ptr<TextTranslator> owner(std::move(*translator));
    testRun_ = owner->translate(
        QStringLiteral("Screenshots stay on this Mac."), target,
        [kept](const QString& visible) { *kept = visible; },
        [self = QPointer(this), kept, owner](std::expected<void, TranslationError> outcome) {
            if (!self) {
                return;
            }
            if (outcome) {
                self->testResult_ = kept->trimmed();
                self->testFailed_ = false;
            } else {
                self->testResult_ = outcome.error().localizedDescription();
                self->testFailed_ = true;
            }
            self->testRun_.reset(); // a run may be destroyed from its last callback
            self->showTestState();
        });
    showTestState();
}

void TranslationSettingsSection::cancelTestTranslation()
{
    testRun_.reset();
    showTestState();
}

void TranslationSettingsSection::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A minimized settings window keeps its page; only leaving the page ends the test.
    if (!event->spontaneous()) {
        cancelTestTranslation();
        testResult_.reset();
        testFailed_ = false;
        showTestState();
    }
}

void TranslationSettingsSection::showTestState()
{
    testButton_->setEnabled(testRun_ == nullptr);
    testProgress_->setVisible(testRun_ != nullptr);
    testText_->setVisible(testResult_.has_value());
    static_cast<TestResultLabel*>(testText_)->setFullText(testResult_.value_or(QString()));
    // A style sheet rather than the palette: the secondary colour follows the appearance by
    // rewriting the palette.
    testText_->setStyleSheet(testFailed_ ? QStringLiteral("color: %1;").arg(failureRed.name()) : QString());
}

TextRecognitionSettingsView::TextRecognitionSettingsView(
    base::Settings& settings, platform::Keychain& keychain, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* page = new SettingsPage(this);
    column->addWidget(page);
    auto* recognition = new SettingsSection(std::string(localizable("Text Recognition")), std::nullopt, page);
    recognition->addRow(new SettingsToggleRow(localizable("Show Recognized Text Window"),
        std::string(localizable(
            "Recognized text is copied automatically with a brief notification. Turn this on to also "
            "review and edit the result.")),
        settings.optionalBoolean(showRecognizedTextWindowKey).value_or(false),
        [&settings](bool on) { (void)settings.setBoolean(showRecognizedTextWindowKey, on); }));
    recognition->addRow(
        noteLabel(localizedText("Recognition runs on this computer. Shortcuts can be changed in Shortcuts."),
            recognition));
    page->add(recognition);
    translation_ = new TranslationSettingsSection(settings, keychain, page);
    page->add(translation_);
}

} // namespace quillarbor

#include "moc_TextRecognitionSettingsView.cpp"
