#include "app/text/TextTranslationPane.h"

#include "app/localization/LocalizedText.h"
#include "app/text/RecognizedTextEditor.h"
#include "app/text/TextTranslationModel.h"
#include "app/text/TranslationSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillarbor {

QString targetLanguageName(const QString& identifier)
{
    const QString id = identifier.isEmpty() ? TranslationLanguage::systemLanguageID() : identifier;
    const QLocale locale(id);
    if (locale.language() == QLocale::C
        || QLocale::languageToCode(locale.language())
                .compare(id.section(QLatin1Char('-'), 0, 0), Qt::CaseInsensitive)
            != 0) {
        return id;
    }
    const QString name = QLocale().languageToString(locale.language());
    if (id == QLatin1String("zh-Hans") || id == QLatin1String("zh-Hant") || id == QLatin1String("pt-BR")) {
        return TranslationLanguage::englishName(id);
    }
    return name.isEmpty() ? id : name;
}

TextTranslationPane::TextTranslationPane(TextTranslationModel& model, Actions actions, QWidget* parent)
    : QWidget(parent), model_(model), actions_(std::move(actions))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* header = new QWidget(this);
    header->setFixedHeight(16);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(6);
    auto* title = new QLabel(localizedText("Translation"), header);
    QFont caption = title->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    QFont captionBold = caption;
    captionBold.setWeight(QFont::DemiBold);
    title->setFont(captionBold);
    title->setForegroundRole(QPalette::PlaceholderText);
    busy_ = new QProgressBar(header);
    busy_->setRange(0, 0);
    busy_->setTextVisible(false);
    busy_->setFixedSize(48, 6);
    language_ = new QLabel(header);
    language_->setFont(caption);
    language_->setForegroundRole(QPalette::PlaceholderText);
    headerRow->addWidget(title);
    headerRow->addWidget(busy_);
    headerRow->addStretch(1);
    headerRow->addWidget(language_);
    layout->addWidget(header);

    body_ = new QStackedWidget(this);
    auto* failure = new QWidget(body_);
    auto* failureColumn = new QVBoxLayout(failure);
    failureColumn->setSpacing(10);
    failureColumn->addStretch(1);
    error_ = new QLabel(failure);
    error_->setWordWrap(true);
    error_->setAlignment(Qt::AlignCenter);
    error_->setForegroundRole(QPalette::PlaceholderText);
    error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    failureColumn->addWidget(error_);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    openSettings_ = new QPushButton(localizedText("Open Settings"), failure);
    auto* retry = new QPushButton(localizedText("Try Again"), failure);
    buttons->addWidget(openSettings_);
    buttons->addWidget(retry);
    buttons->addStretch(1);
    failureColumn->addLayout(buttons);
    failureColumn->addStretch(1);
    connect(openSettings_, &QPushButton::clicked, this, [this] {
        if (actions_.openSettings) {
            actions_.openSettings();
        }
    });
    connect(retry, &QPushButton::clicked, this, [this] {
        if (actions_.retry) {
            actions_.retry();
        }
    });

    placeholder_ = new QLabel(localizedText("Translating…"), body_);
    placeholder_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeholder_->setContentsMargins(9, 4, 0, 0);
    placeholder_->setForegroundRole(QPalette::PlaceholderText);

    editor_ = new RecognizedTextEditor(body_);
    editor_->onCopy = [this](const QString& text) {
        if (actions_.copy) {
            actions_.copy(text);
        }
    };
    connect(editor_, &RecognizedTextEditor::edited, this, [this](const QString& text) {
        // Editing a finished translation takes back "Copied"; text streaming in does not.
        if (!model_.isTranslating()) {
            model_.setDidCopy(false);
        }
        model_.setEditedText(text);
    });
    body_->addWidget(failure);
    body_->addWidget(placeholder_);
    body_->addWidget(editor_);
    layout->addWidget(body_, 1);

    for (auto signal : { &TextTranslationModel::textChanged, &TextTranslationModel::isTranslatingChanged,
             &TextTranslationModel::errorChanged, &TextTranslationModel::needsSetupChanged }) {
        connect(&model_, signal, this, &TextTranslationPane::refresh);
    }
    refresh();
}

void TextTranslationPane::refresh()
{
    language_->setText(targetLanguageName(actions_.targetLanguage ? actions_.targetLanguage() : QString()));
    busy_->setVisible(model_.isTranslating());
    if (model_.error()) {
        error_->setText(*model_.error());
        openSettings_->setVisible(model_.needsSetup());
        body_->setCurrentIndex(0);
    } else if (model_.text().isEmpty() && model_.isTranslating()) {
        body_->setCurrentIndex(1);
    } else {
        editor_->setTextIfChanged(model_.text());
        body_->setCurrentIndex(2);
    }
}

} // namespace quillarbor

#include "moc_TextTranslationPane.cpp"
