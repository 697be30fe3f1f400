#include "app/screenshot/editor/view/ShotCropBar.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/ui/FloatingChrome.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

#include <cmath>

namespace quillarbor {

QRectF shotCropOutward(const QRectF& draft)
{
    const QRectF rect = draft.normalized();
    const double left = std::floor(rect.left());
    const double top = std::floor(rect.top());
    return QRectF(QPointF(left, top), QPointF(std::ceil(rect.right()), std::ceil(rect.bottom())));
}

QString shotPixelSizeText(long long width, long long height)
{
    QString text = localizedText("%lld × %lld px");
    const QString marker = QStringLiteral("%lld");
    const QString first = QString::number(width);
    const qsizetype at = text.indexOf(marker);
    if (at >= 0) {
        text.replace(at, marker.size(), first);
        const qsizetype next = text.indexOf(marker, at + first.size());
        if (next >= 0) {
            text.replace(next, marker.size(), QString::number(height));
        }
    }
    return text;
}

QString shotCropSizeText(const QRectF& draft)
{
    const QRectF outward = shotCropOutward(draft);
    return shotPixelSizeText(
        static_cast<long long>(outward.width()), static_cast<long long>(outward.height()));
}

QRectF shotCropCommitRect(const QRectF& draft, QSizeF canvasSize)
{
    return shotCropOutward(draft).intersected(QRectF(QPointF(0, 0), canvasSize));
}

ShotCropBar::ShotCropBar(ScreenshotEditorState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setAttribute(Qt::WA_TranslucentBackground);
    QFont barFont = font();
    barFont.setPixelSize(12);
    setFont(barFont);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    size_ = new QLabel(this);
    size_->setTextFormat(Qt::PlainText);
    size_->setForegroundRole(QPalette::PlaceholderText);
    QFont digits = size_->font();
    size_->setFont(digits);
    reset_ = new QPushButton(localizedText("Reset Crop"), this);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    divider->setFixedHeight(16);
    cancel_ = new QPushButton(localizedText("Cancel"), this);
    done_ = new QPushButton(localizedText("Done"), this);
    done_->setDefault(true);
    for (QWidget* child : { static_cast<QWidget*>(size_), static_cast<QWidget*>(reset_),
             static_cast<QWidget*>(divider), static_cast<QWidget*>(cancel_), static_cast<QWidget*>(done_) }) {
        row->addWidget(child, 0, Qt::AlignVCenter);
    }
    connect(reset_, &QPushButton::clicked, this, &ShotCropBar::resetCrop);
    connect(cancel_, &QPushButton::clicked, this, &ShotCropBar::cancel);
    connect(done_, &QPushButton::clicked, this, &ShotCropBar::done);
    // Escape and Return belong to the bar while it shows, wherever the window's focus is.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &ShotCropBar::cancel);
    escape->setContext(Qt::WindowShortcut);
    for (int key : { Qt::Key_Return, Qt::Key_Enter }) {
        auto* commit = new QShortcut(QKeySequence(key), this, this, &ShotCropBar::done);
        commit->setContext(Qt::WindowShortcut);
    }
    connect(&state_, &ScreenshotEditorState::cropDraftChanged, this, &ShotCropBar::refresh);
    refresh();
}

void ShotCropBar::refresh()
{
    const OptionalRect& draft = state_.cropDraft();
    setVisible(draft.has_value());
    if (draft) {
        size_->setText(shotCropSizeText(*draft));
    }
}

void ShotCropBar::resetCrop()
{
    state_.resetCropDraft();
}

void ShotCropBar::cancel()
{
    state_.setTool(ShotTool::select);
}

void ShotCropBar::done()
{
    const OptionalRect draft = state_.cropDraft();
    if (!draft) {
        return;
    }
    // Computed first: ending the session clears the draft.
    const QRectF rect = shotCropCommitRect(*draft, state_.document().canvasSize);
    state_.setTool(ShotTool::select);
    state_.applyCrop(rect);
}

void ShotCropBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FloatingPanelStyle style { .cornerRadius = 12, .dark = editorIsDark() };
    style.paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), false);
}

} // namespace quillarbor

#include "moc_ShotCropBar.cpp"
