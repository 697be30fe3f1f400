#include "app/screenshot/scroll/ScrollCapturePanel.h"

#include "app/localization/Localization.h"
#include "app/screenshot/scroll/ScrollCaptureSession.h"
#include "app/ui/SymbolIcons.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace quillarbor {

namespace {

constexpr int gap = 10;
constexpr int margin = 10;

QString text(std::string_view key)
{
    return QString::fromStdString(localized(key));
}

QToolButton* iconButton(std::string_view symbol, std::string_view title, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(symbolIcon(symbol));
    button->setIconSize(QSize(14, 14));
    button->setFixedSize(24, 28);
    button->setAutoRaise(true);
    button->setToolTip(text(title));
    button->setAccessibleName(text(title));
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// The status wraps onto a second line rather than lose its end: its advice ("Review the
// image, continue, or finish.") is in its last words. The tooltip holds it whole too.
class ScrollStatusLine final : public QLabel {
public:
    explicit ScrollStatusLine(QWidget* parent) : QLabel(parent)
    {
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
};

} // namespace

QRect ScrollCapturePanel::placement(const QRect& region, const QRect& visibleFrame)
{
    // Top-down coordinates: "below" has the larger y.
    const int regionRight = region.x() + region.width();
    const int regionBottom = region.y() + region.height();
    const int centreX = region.x() + region.width() / 2 - panelWidth / 2;
    const std::array<QPoint, 4> candidates {
        QPoint(centreX, regionBottom + gap),
        QPoint(centreX, region.y() - panelHeight - gap),
        QPoint(regionRight + gap, regionBottom - panelHeight),
        QPoint(region.x() - panelWidth - gap, regionBottom - panelHeight),
    };
    const auto clamped = [&](QPoint origin) {
        const int x = std::min(std::max(origin.x(), visibleFrame.x() + margin),
            visibleFrame.x() + visibleFrame.width() - panelWidth - margin);
        // Across, the trailing margin wins when the area is too narrow; down, the top one,
        // so that a panel that cannot fit keeps its upper edge on the screen.
        const int y
            = std::max(std::min(origin.y(), visibleFrame.y() + visibleFrame.height() - panelHeight - margin),
                visibleFrame.y() + margin);
        return QRect(x, y, panelWidth, panelHeight);
    };
    const auto overlap = [&](const QRect& frame) {
        const QRect shared = frame.intersected(region);
        return shared.isEmpty() ? 0LL : static_cast<long long>(shared.width()) * shared.height();
    };
    QRect best = clamped(candidates[0]);
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const QRect frame = clamped(candidates[i]);
        if (overlap(frame) < overlap(best)) {
            best = frame;
        }
    }
    return best;
}

ScrollCapturePanel::ScrollCapturePanel(ScrollCaptureSession& session,
    const platform::DesktopCapabilities* capabilities, std::function<void(bool)> onAutomaticChosen,
    QWidget* parent)
    : FloatingPanel(12, capabilities, parent), session_(session),
      onAutomaticChosen_(std::move(onAutomaticChosen))
{
    // Above the region's outline and every ordinary window, placed by us, and never taking the
    // focus from the window being scrolled when shown.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint
        | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(text(localizable("Scrolling Capture")));
    const QMargins shadow = contentsMargins();
    setFixedSize(panelWidth + shadow.left() + shadow.right(), panelHeight + shadow.top() + shadow.bottom());

    auto* column = new QVBoxLayout(this);
    // Inside the shadow margins already: the layout works in the contents rectangle.
    column->setContentsMargins(12, 9, 12, 9);
    column->setSpacing(5);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    dot_ = new QLabel(this);
    dot_->setFixedSize(6, 6);
    length_ = new QLabel(this);
    length_->setMinimumWidth(56);
    QFont lengthFont = length_->font();
    lengthFont.setPixelSize(11);
    lengthFont.setWeight(QFont::Medium);
    lengthFont.setStyleHint(QFont::Monospace);
    length_->setFont(lengthFont);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(14);
    automatic_ = new QCheckBox(text(localizable("Auto Scroll")), this);
    automatic_->setToolTip(text(localizable("Automatic Scrolling")));
    reverse_ = iconButton(session.horizontal() ? "arrow.left.and.right" : "arrow.up.and.down",
        localizable("Reverse Direction"), this);
    reverse_->setCheckable(true);
    undo_ = iconButton("arrow.uturn.backward", localizable("Undo Section"), this);
    preview_ = iconButton("photo", localizable("Preview"), this);
    // Tool buttons: as wide as their text, where push buttons take 80 pixels at least.
    start_ = new QToolButton(this);
    start_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    start_->setIconSize(QSize(12, 12));
    start_->setFixedHeight(28);
    finish_ = new QToolButton(this);
    finish_->setText(text(localizable("Finish")));
    finish_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    finish_->setFixedHeight(28);
    QFont finishFont = finish_->font();
    finishFont.setWeight(QFont::Medium);
    finish_->setFont(finishFont);
    cancel_ = iconButton("xmark", localizable("Cancel"), this);
    top->addWidget(dot_);
    top->addWidget(length_);
    top->addWidget(divider);
    top->addWidget(automatic_);
    top->addWidget(reverse_);
    top->addWidget(undo_);
    top->addWidget(preview_);
    top->addStretch(1);
    top->addWidget(start_);
    top->addWidget(finish_);
    top->addWidget(cancel_);
    column->addLayout(top);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    status_ = new ScrollStatusLine(this);
    status_->setMinimumWidth(1);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont small = status_->font();
    small.setPixelSize(10);
    status_->setFont(small);
    auto* seamTitle = new QLabel(text(localizable("Seam")), this);
    seamTitle->setFont(small);
    seam_ = new QSlider(Qt::Horizontal, this);
    seam_->setRange(-ScrollCaptureSession::seamReach, ScrollCaptureSession::seamReach);
    seam_->setFixedWidth(82);
    seam_->setAccessibleName(text(localizable("Seam")));
    seamValue_ = new QLabel(this);
    seamValue_->setFont(small);
    seamValue_->setFixedWidth(26);
    seamValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottom->addWidget(status_, 1);
    bottom->addWidget(seamTitle);
    bottom->addWidget(seam_);
    bottom->addWidget(seamValue_);
    column->addLayout(bottom);

    connect(automatic_, &QCheckBox::toggled, this, [this](bool on) {
        session_.setAutomatic(on);
        if (onAutomaticChosen_) {
            onAutomaticChosen_(on);
        }
    });
    connect(reverse_, &QToolButton::clicked, this, [this] { session_.setReverse(!session_.reverse()); });
    connect(undo_, &QToolButton::clicked, this, [this] { session_.undo(); });
    connect(preview_, &QToolButton::clicked, this, [this] { showPreview(); });
    connect(start_, &QToolButton::clicked, this, [this] {
        if (session_.running()) {
            session_.stopCapture();
        } else {
            session_.start();
        }
    });
    connect(finish_, &QToolButton::clicked, this, [this] { session_.finish(); });
    connect(cancel_, &QToolButton::clicked, this, [this] { session_.cancel(); });
    connect(seam_, &QSlider::valueChanged, this, [this](int value) { session_.setSeamAdjustment(value); });

    for (auto signal : { &ScrollCaptureSession::automaticChanged, &ScrollCaptureSession::reverseChanged,
             &ScrollCaptureSession::runningChanged, &ScrollCaptureSession::statusChanged,
             &ScrollCaptureSession::frameCountChanged, &ScrollCaptureSession::lengthChanged,
             &ScrollCaptureSession::seamAdjustmentChanged, &ScrollCaptureSession::previewChanged }) {
        connect(&session_, signal, this, &ScrollCapturePanel::refresh);
    }
    refresh();
}

void ScrollCapturePanel::placePanel(const QRect& frame)
{
    const QMargins shadow = contentsMargins();
    move(frame.x() - shadow.left(), frame.y() - shadow.top());
}

void ScrollCapturePanel::refresh()
{
    const bool running = session_.running();
    const int count = session_.frameCount();
    const QColor dot = running ? QColor(52, 199, 89) : palette().color(QPalette::PlaceholderText);
    dot_->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(dot.name()));
    length_->setText(QString::fromStdString(localizedFormat("%lld px", { session_.length() })));

    const QSignalBlocker blockAutomatic(automatic_);
    automatic_->setChecked(session_.automatic());
    automatic_->setEnabled(!running);
    reverse_->setChecked(session_.reverse());
    reverse_->setEnabled(!running && session_.automatic());
    undo_->setEnabled(count >= 2);
    preview_->setEnabled(count >= 1);
    start_->setText(text(running ? localizable("Pause") : localizable("Start")));
    start_->setIcon(symbolIcon(running ? "pause.circle" : "play.fill"));
    finish_->setEnabled(count >= 1);

    QString status = QString::fromStdString(session_.status());
    status_->setToolTip(status);
    if (status.isEmpty()) {
        status = text(session_.automatic() ? localizable("Click Start to capture automatically.")
                                           : localizable("Select Start, then scroll inside the outline"));
    }
    status_->setText(status);

    const QSignalBlocker blockSeam(seam_);
    seam_->setValue(static_cast<int>(session_.seamAdjustment()));
    seam_->setEnabled(!running && count >= 2);
    seamValue_->setText(QString::asprintf("%+.0f", session_.seamAdjustment()));

    if (previewImage_) {
        const QImage& image = session_.preview();
        if (image.isNull()) {
            previewImage_->setPixmap({});
            previewImage_->setText(text(localizable("Preparing image…")));
        } else {
            previewImage_->setPixmap(QPixmap::fromImage(
                image.scaled(previewImage_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        }
    }
}

void ScrollCapturePanel::showPreview()
{
    session_.stopCapture();
    session_.refreshPreview();
    if (!previewPopup_) {
        previewPopup_ = new QFrame(this, Qt::Popup);
        previewPopup_->setFixedSize(280, 340);
        auto* layout = new QVBoxLayout(previewPopup_);
        layout->setContentsMargins(10, 10, 10, 10);
        previewImage_ = new QLabel(previewPopup_);
        previewImage_->setAlignment(Qt::AlignCenter);
        previewImage_->setFixedSize(260, 320);
        layout->addWidget(previewImage_);
    }
    const QPoint below = preview_->mapToGlobal(QPoint(preview_->width() / 2 - 140, preview_->height() + 4));
    previewPopup_->move(below);
    previewPopup_->show();
    refresh();
}

void ScrollCapturePanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        session_.cancel();
        return;
    }
    FloatingPanel::keyPressEvent(event);
}

void ScrollCapturePanel::mousePressEvent(QMouseEvent* event)
{
    // Dragged by its background.
    dragOffset_ = event->globalPosition().toPoint() - pos();
    FloatingPanel::mousePressEvent(event);
}

void ScrollCapturePanel::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        move(event->globalPosition().toPoint() - dragOffset_);
    }
    FloatingPanel::mouseMoveEvent(event);
}

} // namespace quillarbor

#include "moc_ScrollCapturePanel.cpp"
