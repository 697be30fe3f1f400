#include "app/screenshot/editor/view/ShotRecognizedTextCard.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/text/RecognizedTextEditor.h"
#include "app/text/TextTranslationModel.h"
#include "app/text/TextTranslationPane.h"
#include "app/text/TranslationSettings.h"
#include "base/Settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillarbor {

namespace {

constexpr double cardTranslationCap = 300;
constexpr double cardSharedHeight = 480;
constexpr double cardLeastTextWithTranslation = 240;
constexpr double cardTextCap = 420;

int wholePoints(double height)
{
    return static_cast<int>(std::lround(std::ceil(height)));
}

QLabel* cardCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont caption = label->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    label->setFont(caption);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

double shotCardTranslationHeight(const QString& text, const std::optional<QString>& error)
{
    const double height = error ? recognizedTextHeight(*error, shotRecognizedTextCardWidth, 1) + 44
                                : recognizedTextHeight(text, shotRecognizedTextCardWidth, 2);
    return std::min(height, cardTranslationCap);
}

double shotCardTextHeight(const QString& recognized, std::optional<double> translationHeight)
{
    if (!translationHeight) {
        return std::min(recognizedTextHeight(recognized, shotRecognizedTextCardWidth, 3), cardTextCap);
    }
    const double available = std::max(cardSharedHeight - *translationHeight, cardLeastTextWithTranslation);
    const double least = recognizedTextHeight(QStringLiteral(" "), shotRecognizedTextCardWidth, 2);
    return std::max(
        std::min(recognizedTextHeight(recognized, shotRecognizedTextCardWidth, 2), available), least);
}

ShotRecognizedTextCard::ShotRecognizedTextCard(ScreenshotEditorState& state, const base::Settings* settings,
    std::function<void()> openTranslationSettings, QWidget* parent)
    : QDialog(parent), state_(state), settings_(settings),
      openTranslationSettings_(std::move(openTranslationSettings))
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(localizedText("Recognized Text"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    // The card takes the size its rows ask for, growing and shrinking with the text.
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto* title = new QLabel(localizedText("Recognized Text"), this);
    title->setTextFormat(Qt::PlainText);
    QFont headline = title->font();
    headline.setWeight(QFont::DemiBold);
    headline.setPointSizeF(headline.pointSizeF() * 1.1);
    title->setFont(headline);
    column->addWidget(title);

    editor_ = new RecognizedTextEditor(this);
    editor_->setFixedWidth(static_cast<int>(shotRecognizedTextCardWidth));
    editor_->setAccessibleName(localizedText("Recognized Text"));
    editor_->onCopy = [this](const QString& text) { copyAndClose(text); };
    connect(editor_, &RecognizedTextEditor::edited, this,
        [this](const QString& text) { state_.setOcrResult(text); });
    // The translation pane goes between the editor and the row, built for each opening.
    column->addWidget(editor_);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    note_ = cardCaption(localizedText("Processed on this computer"), this);
    // Hidden while a service translates, without moving the row.
    QSizePolicy notePolicy = note_->sizePolicy();
    notePolicy.setRetainSizeWhenHidden(true);
    note_->setSizePolicy(notePolicy);
    row->addWidget(note_);
    row->addStretch(1);
    hint_ = cardCaption(QString::fromStdString(localizedKeyChord({ "Ctrl", "C" }) + " / "
                            + localizedKeyChord({ "Ctrl", "Return" })),
        this);
    row->addWidget(hint_);
    done_ = new QPushButton(localizedText("Done"), this);
    done_->setAutoDefault(false);
    connect(done_, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(done_);
    translate_ = new QPushButton(localizedText("Translate"), this);
    translate_->setAutoDefault(false);
    translate_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(translate_, &QPushButton::clicked, this, [this] {
        if (translate_->isVisible() && translate_->isEnabled()) {
            state_.translateRecognizedText();
        }
    });
    row->addWidget(translate_);
    copyText_ = new QPushButton(localizedText("Copy Text"), this);
    connect(copyText_, &QPushButton::clicked, this,
        [this] { copyAndClose(state_.ocrResult().value_or(QString())); });
    row->addWidget(copyText_);
    copyTranslation_ = new QPushButton(localizedText("Copy Translation"), this);
    connect(copyTranslation_, &QPushButton::clicked, this, [this] {
        if (model_) {
            copyAndClose(model_->text());
        }
    });
    row->addWidget(copyTranslation_);
    for (QPushButton* button : { done_, translate_, copyText_, copyTranslation_ }) {
        // Room either side of the label, as the style gives none to a long one.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 28);
    }
    column->addLayout(row);

    // Reached only when no editor has the focus: each editor hands Ctrl+Return its own text.
    for (const QKeySequence& keys :
        { QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter) }) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            QPushButton* prominent = copyTranslation_->isVisible() ? copyTranslation_ : copyText_;
            if (prominent->isEnabled()) {
                prominent->click();
            }
        });
    }

    connect(this, &QDialog::finished, this, &ShotRecognizedTextCard::closed);
    connect(&state_, &ScreenshotEditorState::ocrResultChanged, this, &ShotRecognizedTextCard::follow);
    follow();
}

ShotRecognizedTextCard::~ShotRecognizedTextCard()
{
    for (const QMetaObject::Connection& connection : std::as_const(modelConnections_)) {
        disconnect(connection);
    }
}

void ShotRecognizedTextCard::buildPane()
{
    for (const QMetaObject::Connection& connection : std::as_const(modelConnections_)) {
        disconnect(connection);
    }
    modelConnections_.clear();
    delete pane_;
    pane_ = nullptr;
    model_ = &state_.translation();
    if (model_->isAvailable()) {
        pane_ = new TextTranslationPane(*model_,
            { .copy = [this](const QString& text) { copyAndClose(text); },
                .retry = [this] { state_.translateRecognizedText(); },
                .openSettings = openTranslationSettings_,
                .targetLanguage =
                    [this] {
                        return settings_ ? TranslationSettings::load(*settings_).targetLanguage : QString();
                    } },
            this);
        pane_->setFixedWidth(static_cast<int>(shotRecognizedTextCardWidth));
        static_cast<QVBoxLayout*>(layout())->insertWidget(2, pane_);
    }
    for (auto signal : { &TextTranslationModel::textChanged, &TextTranslationModel::isTranslatingChanged,
             &TextTranslationModel::isActiveChanged, &TextTranslationModel::errorChanged }) {
        modelConnections_.append(connect(model_, signal, this, &ShotRecognizedTextCard::refresh));
    }
}

void ShotRecognizedTextCard::follow()
{
    const bool shows = state_.ocrResult().has_value();
    if (shows && !isVisible()) {
        buildPane();
        refresh();
        open();
        editor_->setFocus();
    } else if (!shows && isVisible()) {
        reject();
    } else if (shows) {
        refresh();
    }
}

void ShotRecognizedTextCard::refresh()
{
    if (!model_) {
        return;
    }
    const QString recognized = state_.ocrResult().value_or(QString());
    editor_->setTextIfChanged(recognized);
    const bool hasText = !recognized.isEmpty();
    const bool active = pane_ && model_->isActive();
    if (pane_) {
        pane_->refresh();
        pane_->setVisible(active);
    }
    std::optional<double> translationHeight;
    if (active) {
        translationHeight = shotCardTranslationHeight(model_->text(), model_->error());
        pane_->setFixedHeight(wholePoints(*translationHeight + shotCardPaneExtra));
    }
    editor_->setFixedHeight(wholePoints(shotCardTextHeight(recognized, translationHeight)));

    const TranslationProvider provider
        = settings_ ? TranslationSettings::load(*settings_).provider : TranslationSettings::defaultProvider();
    note_->setVisible(!(active && provider == TranslationProvider::openAICompatible));
    // Three buttons leave the row no room for the hint at the card's width.
    hint_->setVisible(!active);

    translate_->setVisible(pane_ && !active);
    translate_->setEnabled(hasText);
    copyText_->setEnabled(hasText);
    copyText_->setDefault(!active);
    copyTranslation_->setVisible(active);
    copyTranslation_->setEnabled(active && !model_->isTranslating() && !model_->text().isEmpty());
    copyTranslation_->setDefault(active);
}

void ShotRecognizedTextCard::copyAndClose(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    if (!state_.onCopyRecognizedText || !state_.onCopyRecognizedText(text)) {
        // The card stays, with the text the user may have edited.
        state_.setError(localizedText("Could not copy recognized text. Try again."));
        return;
    }
    state_.setOcrResult(std::nullopt);
    state_.showNotification(localizedText("Copied"));
}

void ShotRecognizedTextCard::closed()
{
    state_.setOcrResult(std::nullopt);
    if (model_) {
        model_->reset();
    }
}

} // namespace quillarbor

#include "moc_ShotRecognizedTextCard.cpp"
