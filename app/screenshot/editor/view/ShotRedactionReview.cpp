#include "app/screenshot/editor/view/ShotRedactionReview.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace quillarbor {

namespace {

// A found text on one line, cut with an ellipsis where the row ends. Painted as plain text:
// what the recognizer read is never markup.
class ReviewSuggestionLabel : public QWidget {
public:
    ReviewSuggestionLabel(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text))
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setAccessibleName(text_);
    }

    QSize sizeHint() const override
    {
        return QSize(fontMetrics().horizontalAdvance(text_), fontMetrics().height());
    }
    QSize minimumSizeHint() const override { return QSize(0, fontMetrics().height()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        // Line breaks in the found text would otherwise stack lines in one row.
        QString oneLine = text_;
        oneLine.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
            fontMetrics().elidedText(oneLine, Qt::ElideRight, width()));
    }

private:
    QString text_;
};

} // namespace

std::optional<std::vector<ShotObject>> shotRemovingSuggestion(
    const std::optional<std::vector<ShotObject>>& suggestions, const base::Uuid& id)
{
    if (!suggestions) {
        return std::nullopt;
    }
    std::vector<ShotObject> kept;
    kept.reserve(suggestions->size());
    std::ranges::copy_if(
        *suggestions, std::back_inserter(kept), [&id](const ShotObject& s) { return s.id != id; });
    return kept;
}

std::vector<ShotObject> shotSuggestionsToApply(const std::optional<std::vector<ShotObject>>& suggestions)
{
    return suggestions.value_or(std::vector<ShotObject> {});
}

QPoint shotRedactionReviewPosition(const QRect& editorFrame, const QSize& review, const QRect& room)
{
    constexpr int gap = 12;
    int x = editorFrame.right() + 1 + gap;
    if (x + review.width() > room.right() + 1) {
        x = editorFrame.left() - gap - review.width();
        if (x < room.left()) {
            x = editorFrame.right() + 1 - gap - review.width();
        }
    }
    x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - review.width()));
    const int y = std::clamp(
        editorFrame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - review.height()));
    return { x, y };
}

ShotRedactionReview::ShotRedactionReview(ScreenshotEditorState& state, QWidget* parent)
    : QDialog(parent), state_(state)
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(localizedText("Review Suggested Redactions"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto* title = new QLabel(localizedText("Review Suggested Redactions"), this);
    title->setTextFormat(Qt::PlainText);
    QFont headline = title->font();
    headline.setWeight(QFont::DemiBold);
    headline.setPointSizeF(headline.pointSizeF() * 1.1);
    title->setFont(headline);
    column->addWidget(title);

    auto* explanation = new QLabel(
        localizedText("Review the image before sharing. Detection can miss sensitive information."), this);
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    explanation->setForegroundRole(QPalette::PlaceholderText);
    explanation->setFixedWidth(460);
    column->addWidget(explanation);

    auto* list = new QScrollArea(this);
    list->setFixedSize(460, 220);
    list->setWidgetResizable(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setBackgroundRole(QPalette::Base);
    rows_ = new QWidget(list);
    rows_->setBackgroundRole(QPalette::Base);
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setContentsMargins(10, 6, 10, 6);
    rowsLayout_->setSpacing(2);
    rowsLayout_->addStretch(1);
    list->setWidget(rows_);
    column->addWidget(list);

    auto* buttons = new QHBoxLayout;
    cancel_ = new QPushButton(localizedText("Cancel"), this);
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    apply_ = new QPushButton(localizedText("Apply Redactions"), this);
    apply_->setDefault(true);
    connect(apply_, &QPushButton::clicked, this, &ShotRedactionReview::applyRedactions);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    buttons->addWidget(apply_);
    column->addLayout(buttons);

    // Escape, the window's close button and Cancel all drop the list; the document keeps as it is.
    connect(this, &QDialog::finished, this, [this] { state_.setSensitiveRegions(std::nullopt); });
    connect(&state_, &ScreenshotEditorState::sensitiveRegionsChanged, this, &ShotRedactionReview::follow);
    follow();
}

void ShotRedactionReview::follow()
{
    const bool shows = state_.sensitiveRegions().has_value();
    if (shows) {
        rebuildRows();
        if (!isVisible()) {
            placeBesideEditor();
            open();
            apply_->setFocus();
        }
    } else if (isVisible()) {
        reject();
    }
}

void ShotRedactionReview::placeBesideEditor()
{
    QWidget* editor = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = editor ? editor->screen() : nullptr;
    if (!editor || !screen || !editor->isVisible()) {
        return;
    }
    adjustSize();
    // The window manager's frame is not known before the first showing: the editor's own
    // frame stands in for its size.
    const QSize frameMargins = editor->frameGeometry().size() - editor->geometry().size();
    move(shotRedactionReviewPosition(
        editor->frameGeometry(), size() + frameMargins, screen->availableGeometry()));
}

void ShotRedactionReview::rebuildRows()
{
    while (rowsLayout_->count() > 1) {
        QLayoutItem* item = rowsLayout_->takeAt(0);
        delete item->widget();
        delete item;
    }
    removes_.clear();
    const std::vector<ShotObject> suggestions = shotSuggestionsToApply(state_.sensitiveRegions());
    for (const ShotObject& suggestion : suggestions) {
        auto* row = new QWidget(rows_);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->setSpacing(8);
        layout->addWidget(new ReviewSuggestionLabel(suggestion.text, row), 1);
        auto* removeButton = new QPushButton(localizedText("Remove"), row);
        removeButton->setAutoDefault(false);
        removeButton->setAccessibleDescription(suggestion.text);
        // Queued: the clicked button goes with the rows it rebuilds.
        connect(
            removeButton, &QPushButton::clicked, this, [this, id = suggestion.id] { remove(id); },
            Qt::QueuedConnection);
        layout->addWidget(removeButton);
        rowsLayout_->insertWidget(rowsLayout_->count() - 1, row);
        removes_.push_back(removeButton);
    }
}

void ShotRedactionReview::remove(const base::Uuid& id)
{
    if (state_.sensitiveRegions()) {
        state_.setSensitiveRegions(shotRemovingSuggestion(state_.sensitiveRegions(), id));
    }
}

void ShotRedactionReview::applyRedactions()
{
    const std::vector<ShotObject> suggestions = shotSuggestionsToApply(state_.sensitiveRegions());
    // The list goes first, so that the sheet never shows redactions that are already applied.
    state_.setSensitiveRegions(std::nullopt);
    state_.applySuggestedRedactions(suggestions);
}

QString shotPresetNameToSave(const QString& typed)
{
    return typed.isEmpty() ? localizedText("My Preset") : typed;
}

ShotPresetNamePrompt::ShotPresetNamePrompt(
    ScreenshotEditorState& state, ScreenshotWorkspaceOperations* workspace, QWidget* parent)
    : QDialog(parent), state_(state), workspace_(workspace)
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(localizedText("Save Preset"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(14);
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto* title = new QLabel(localizedText("Save Preset"), this);
    title->setTextFormat(Qt::PlainText);
    QFont headline = title->font();
    headline.setWeight(QFont::DemiBold);
    title->setFont(headline);
    column->addWidget(title);

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    name_ = new QLineEdit(this);
    name_->setPlaceholderText(localizedText("My Preset"));
    name_->setMinimumWidth(260);
    form->addRow(localizedText("Name"), name_);
    column->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(localizedText("Cancel"), this);
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    save_ = new QPushButton(localizedText("Save"), this);
    save_->setDefault(true);
    save_->setEnabled(workspace_ && workspace_->supports(ShotWorkspaceOperation::savePreset));
    connect(save_, &QPushButton::clicked, this, &ShotPresetNamePrompt::save);
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    column->addLayout(buttons);
}

void ShotPresetNamePrompt::prompt()
{
    if (isVisible()) {
        return;
    }
    open();
    name_->selectAll();
    name_->setFocus();
}

void ShotPresetNamePrompt::save()
{
    if (!save_->isEnabled()) {
        return;
    }
    const QString name = shotPresetNameToSave(name_->text());
    accept();
    workspace_->savePreset(name, state_);
}

} // namespace quillarbor

#include "moc_ShotRedactionReview.cpp"
