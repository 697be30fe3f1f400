#include "app/text/ScreenTextRecognitionView.h"

#include "app/localization/LocalizedText.h"
#include "app/text/RecognizedTextEditor.h"
#include "app/text/ScreenTextRecognitionController.h"
#include "app/text/TextTranslationPane.h"
#include "app/text/TranslationSettings.h"
#include "base/Settings.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    QPalette palette = line->palette();
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(0.12f);
    palette.setColor(QPalette::WindowText, color);
    line->setPalette(palette);
    return line;
}

QLabel* secondaryLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

ScreenTextRecognitionView::ScreenTextRecognitionView(ScreenTextRecognitionController& controller)
    : QWidget(nullptr, Qt::Window), controller_(controller)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    content_ = new QStackedWidget(this);
    // Recognising.
    auto* progress = new QWidget(content_);
    auto* progressRow = new QHBoxLayout(progress);
    progressRow->addStretch(1);
    auto* spinner = new QProgressBar(progress);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(60, 6);
    progressRow->addWidget(spinner);
    progressRow->addSpacing(10);
    progressRow->addWidget(secondaryLabel(localizedText("Recognizing text…"), progress));
    progressRow->addStretch(1);
    content_->addWidget(progress);
    // Failed.
    auto* failure = new QWidget(content_);
    auto* failureColumn = new QVBoxLayout(failure);
    failureColumn->setContentsMargins(14, 14, 14, 14);
    failureColumn->setSpacing(12);
    failureColumn->addStretch(1);
    error_ = secondaryLabel(QString(), failure);
    failureColumn->addWidget(error_);
    auto* tryAgain = new QPushButton(localizedText("Try Again"), failure);
    failureColumn->addWidget(tryAgain, 0, Qt::AlignHCenter);
    failureColumn->addStretch(1);
    connect(tryAgain, &QPushButton::clicked, this, [this] {
        controller_.feedback().dismiss(false);
        controller_.startRecognition();
    });
    content_->addWidget(failure);
    // Nothing found.
    content_->addWidget(secondaryLabel(localizedText("No text found in this region"), content_));
    // The text, and its translation while one is shown.
    auto* textPage = new QWidget(content_);
    auto* textColumn = new QVBoxLayout(textPage);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(0);
    editor_ = new RecognizedTextEditor(textPage);
    editor_->setContentsMargins(0, 0, 0, 0);
    auto* editorBox = new QWidget(textPage);
    editorBox_ = editorBox;
    auto* editorInsets = new QVBoxLayout(editorBox);
    editorInsets->setContentsMargins(14, 10, 14, 10);
    editorInsets->addWidget(editor_);
    editor_->onCopy = [this](const QString& text) { controller_.copyText(text); };
    connect(editor_, &RecognizedTextEditor::edited, this,
        [this](const QString& text) { controller_.setText(text); });
    textColumn->addWidget(editorBox, 1);
    translationArea_ = new QWidget(textPage);
    auto* translationColumn = new QVBoxLayout(translationArea_);
    translationColumn->setContentsMargins(0, 0, 0, 0);
    translationColumn->setSpacing(0);
    translationColumn->addWidget(divider(translationArea_));
    auto* paneBox = new QWidget(translationArea_);
    auto* paneInsets = new QVBoxLayout(paneBox);
    paneInsets->setContentsMargins(14, 8, 14, 10);
    pane_ = new TextTranslationPane(controller_.translation(),
        { .copy = [this](const QString& text) { controller_.copyTranslation(text); },
            .retry = [this] { controller_.startTranslation(); },
            .openSettings = [this] { controller_.openSettings(); },
            .targetLanguage = [this] { return controller_.translationTarget(); } },
        paneBox);
    paneInsets->addWidget(pane_);
    translationColumn->addWidget(paneBox, 1);
    textColumn->addWidget(translationArea_, 1);
    content_->addWidget(textPage);
    column->addWidget(content_, 1);
    column->addWidget(divider(this));

    auto* footer = new QWidget(this);
    footer->setFixedHeight(44);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(12, 0, 12, 0);
    auto* selectAgain = new QPushButton(localizedText("Select Another Region"), footer);
    selectAgain->setFlat(true);
    selectAgain->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    connect(selectAgain, &QPushButton::clicked, this, [this] { controller_.selectAnotherRegion(); });
    row->addWidget(selectAgain);
    row->addStretch(1);
    hint_ = new QLabel(QString::fromStdString(localizedKeyChord({ "Ctrl", "C" }) + " / "
                           + localizedKeyChord({ "Ctrl", "Enter" })),
        footer);
    QFont caption = hint_->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    hint_->setFont(caption);
    hint_->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(hint_);
    auto* close = new QPushButton(localizedText("Close"), footer);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QPushButton::clicked, this, [this] { controller_.close(); });
    row->addWidget(close);
    translate_ = new QPushButton(localizedText("Translate"), footer);
    translate_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(translate_, &QPushButton::clicked, this, [this] { controller_.startTranslation(); });
    row->addWidget(translate_);
    copyText_ = new QPushButton(footer);
    connect(copyText_, &QPushButton::clicked, this, [this] { controller_.copyText(); });
    row->addWidget(copyText_);
    copyTranslation_ = new QPushButton(footer);
    connect(copyTranslation_, &QPushButton::clicked, this, [this] { controller_.copyTranslation(); });
    row->addWidget(copyTranslation_);
    column->addWidget(footer);
    // Reached only when no editor has the focus: an editor takes Ctrl+Return itself.
    for (const QKeySequence& keys :
        { QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter) }) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (controller_.translation().isActive()) {
                controller_.copyTranslation();
            } else {
                controller_.copyText();
            }
        });
    }

    connect(
        &controller_, &ScreenTextRecognitionController::changed, this, &ScreenTextRecognitionView::refresh);
    for (auto signal : { &TextTranslationModel::textChanged, &TextTranslationModel::isTranslatingChanged,
             &TextTranslationModel::isActiveChanged, &TextTranslationModel::didCopyChanged,
             &TextTranslationModel::errorChanged }) {
        connect(&controller_.translation(), signal, this, &ScreenTextRecognitionView::refresh);
    }
    refresh();
}

void ScreenTextRecognitionView::refresh()
{
    setWindowTitle(controller_.windowTitle());
    const TextTranslationModel& translation = controller_.translation();
    if (controller_.isRecognizing()) {
        content_->setCurrentIndex(0);
    } else if (controller_.error()) {
        error_->setText(*controller_.error());
        content_->setCurrentIndex(1);
    } else if (controller_.text().isEmpty()) {
        content_->setCurrentIndex(2);
    } else {
        editor_->setTextIfChanged(controller_.text());
        translationArea_->setVisible(translation.isActive());
        content_->setCurrentIndex(3);
    }
    // Four buttons leave no room for the hint at the window's width.
    hint_->setVisible(!translation.isActive());
    sizeEditor();
    const bool hasText = !controller_.isRecognizing() && !controller_.text().isEmpty();
    const QString copied = localizedText("Copied");
    translate_->setVisible(!translation.isActive());
    translate_->setEnabled(hasText);
    copyText_->setText(controller_.didCopy() ? copied : localizedText("Copy Text"));
    copyText_->setEnabled(hasText);
    copyText_->setDefault(!translation.isActive());
    copyTranslation_->setVisible(translation.isActive());
    copyTranslation_->setText(translation.didCopy() ? copied : localizedText("Copy Translation"));
    copyTranslation_->setEnabled(!translation.isTranslating() && !translation.text().isEmpty());
    copyTranslation_->setDefault(translation.isActive());
}

void ScreenTextRecognitionView::sizeEditor()
{
    const TextTranslationModel& translation = controller_.translation();
    if (!translation.isActive()) {
        editorBox_->setMinimumHeight(0);
        editorBox_->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    constexpr double padding = 14;
    const double textWidth = content_->width() - 2 * padding;
    const double available = content_->height() - 41 - 20;
    const double translated = translation.error()
        ? recognizedTextHeight(*translation.error(), textWidth, 1) + 44
        : recognizedTextHeight(translation.text(), textWidth, 2);
    const double least = recognizedTextHeight(QStringLiteral(" "), textWidth, 2);
    const double recognized = recognizedTextHeight(controller_.text(), textWidth, 2);
    const double editor
        = std::max(least, std::min(recognized, std::max(available * 0.5, available - translated)));
    editorBox_->setFixedHeight(static_cast<int>(std::lround(editor)) + 20);
}

void ScreenTextRecognitionView::closeEvent(QCloseEvent* event)
{
    // The window's close button: the controller removes the window itself.
    event->ignore();
    controller_.close();
}

void ScreenTextRecognitionView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeEditor();
    if (!sizingByController && isVisible() && event->spontaneous() && event->oldSize().isValid()
        && event->oldSize() != event->size()) {
        Q_EMIT resizedByUser();
    }
}

} // namespace quillarbor

#include "moc_ScreenTextRecognitionView.cpp"
