#include "app/quickpanel/QuickPanelRootWidget.h"

#include "app/core/Localization.h"
#include "app/quickpanel/QuickPanelCarousel.h"
#include "app/quickpanel/QuickPanelDrawerMotion.h"
#include "app/quickpanel/QuickPanelSearchField.h"
#include "app/quickpanel/QuickPanelShapeLayer.h"
#include "app/quickpanel/QuickPanelView.h"
#include "app/shell/AppAppearance.h"
#include "app/shell/AppModel.h"
#include "app/shell/FloatingChrome.h"
#include "app/shell/HotKeyConfiguration.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

constexpr int barHeight = 36;
constexpr int barBottomPadding = 12;
constexpr int barSidePadding = 16;
constexpr int barSpacing = 12;

QColor secondaryText()
{
    return isDarkAppearance() ? QColor(255, 255, 255, 160) : QColor(0, 0, 0, 150);
}
QColor capsuleFill()
{
    return isDarkAppearance() ? QColor(255, 255, 255, 22) : QColor(0, 0, 0, 12);
}
QColor capsuleStroke()
{
    return isDarkAppearance() ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 22);
}

void paintCapsule(QPainter& painter, const QRectF& rect)
{
    const QPainterPath path = continuousRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 18);
    painter.fillPath(path, capsuleFill());
    painter.setPen(QPen(capsuleStroke(), 1));
    painter.drawPath(path);
}

// The capsule behind the chips and behind search and count, from its layer.
void paintCapsuleLayer(QPainter& painter, const QRect& rect)
{
    paintShapeLayer(painter, QStringLiteral("capsule/%1").arg(isDarkAppearance()), rect,
        [rect](QPainter& shape) { paintCapsule(shape, rect); });
}

void paintMagnifier(QPainter& painter, const QRectF& box, const QColor& color)
{
    painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    const double r = box.width() * 0.3;
    const QPointF centre(box.center().x() - r * 0.3, box.center().y() - r * 0.3);
    painter.drawEllipse(centre, r, r);
    painter.drawLine(centre + QPointF(r * 0.72, r * 0.72), centre + QPointF(r * 1.7, r * 1.7));
}

} // namespace

// The filter chips, painted in one capsule; a click chooses the filter.
class FilterChipRow final : public QWidget {
public:
    FilterChipRow(QuickPanelView& view, QWidget* parent) : QWidget(parent), view_(view)
    {
        setObjectName(QStringLiteral("QuickPanelFilterChips"));
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
    }

    int idealWidth() const
    {
        int total = 8;
        for (LibraryFilter filter : QuickPanelView::filters) {
            total += chipWidth(filter) + 2;
        }
        return total - 2;
    }

    void setScroll(int scroll) { scroll_ = scroll; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintCapsuleLayer(painter, rect());
        painter.setClipRect(rect().adjusted(2, 0, -2, 0));
        int x = 4 - scroll_;
        for (LibraryFilter filter : QuickPanelView::filters) {
            const int w = chipWidth(filter);
            const QRectF chip(x, 4, w, 28);
            const bool selected = view_.model().quickFilter() == filter;
            if (selected || chip.contains(hover_)) {
                QColor fill = selected ? palette().color(QPalette::Highlight) : capsuleFill();
                if (selected) {
                    fill.setAlphaF(isDarkAppearance() ? 0.45f : 0.2f);
                }
                paintShapeLayer(painter, QStringLiteral("chip/") + fill.name(QColor::HexArgb), chip.toRect(),
                    [chip, fill](QPainter& shape) {
                        shape.setPen(Qt::NoPen);
                        shape.setBrush(fill);
                        shape.drawPath(continuousCapsule(chip));
                    });
            }
            QFont chipFont = font();
            chipFont.setBold(selected);
            painter.setFont(chipFont);
            painter.setPen(selected ? palette().color(QPalette::WindowText) : secondaryText());
            painter.drawText(chip, Qt::AlignCenter, QString::fromStdString(title(filter)));
            x += w + 2;
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        hover_ = event->position();
        update();
    }
    void leaveEvent(QEvent*) override
    {
        hover_ = QPointF(-1, -1);
        update();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        int x = 4 - scroll_;
        for (LibraryFilter filter : QuickPanelView::filters) {
            const int w = chipWidth(filter);
            if (event->position().x() >= x && event->position().x() < x + w) {
                view_.chooseFilter(filter);
                update();
                return;
            }
            x += w + 2;
        }
    }
    void wheelEvent(QWheelEvent* event) override
    {
        const int delta = event->angleDelta().x() != 0 ? event->angleDelta().x() : event->angleDelta().y();
        scroll_ = std::clamp(scroll_ - delta / 3, 0, std::max(0, idealWidth() - width()));
        update();
    }

private:
    // Measured once per font and language, not at every drawer frame.
    int chipWidth(LibraryFilter filter) const
    {
        const QString language = QString::fromStdString(title(LibraryFilter::all));
        if (widthsFont_ != font().key() || widthsLanguage_ != language) {
            widthsFont_ = font().key();
            widthsLanguage_ = language;
            widths_.clear();
            QFont bold = font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            for (LibraryFilter each : QuickPanelView::filters) {
                widths_.emplace_back(
                    each, metrics.horizontalAdvance(QString::fromStdString(title(each))) + 24);
            }
        }
        for (const auto& [each, width] : widths_) {
            if (each == filter) {
                return width;
            }
        }
        return 24;
    }

    QuickPanelView& view_;
    mutable QString widthsFont_;
    mutable QString widthsLanguage_;
    mutable std::vector<std::pair<LibraryFilter, int>> widths_;
    QPointF hover_ { -1, -1 };
    int scroll_ = 0;
};

// "Paste", "Copy" and "Preview" with their keys as key caps.
class ShortcutHints final : public QWidget {
public:
    ShortcutHints(QuickPanelView& view, QWidget* parent) : QWidget(parent), view_(view)
    {
        setObjectName(QStringLiteral("QuickPanelShortcutHints"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        refresh();
    }

    // Reads the keys again; drawer frames lay the bar out and paint it without reading settings.
    void refresh()
    {
        hints_ = hints();
        idealWidth_ = 0;
        for (const Hint& hint : hints_) {
            idealWidth_ += hintWidth(hint) + barSpacing;
        }
        idealWidth_ = std::max(0, idealWidth_ - barSpacing);
    }

    int idealWidth() const { return idealWidth_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        int x = 0;
        const QFontMetrics metrics(font());
        for (const Hint& hint : hints_) {
            for (const QString& cap : hint.caps) {
                const int w = std::max(18, metrics.horizontalAdvance(cap) + 10);
                const QRectF box(x, (height() - 18) / 2.0, w, 18);
                // The pen reaches half a pixel outside the box; the layer keeps the box's
                // offset within its pixel.
                const QRect bounds(x - 1, height() / 2 - 10, w + 2, 21);
                paintShapeLayer(painter,
                    QStringLiteral("keycap/%1/%2").arg(isDarkAppearance()).arg(box.top() - bounds.top()),
                    bounds, [box](QPainter& shape) {
                        shape.setPen(QPen(capsuleStroke(), 1));
                        shape.setBrush(capsuleFill());
                        shape.drawRoundedRect(box, 4, 4);
                    });
                painter.setPen(secondaryText());
                painter.drawText(box, Qt::AlignCenter, cap);
                x += w + 2;
            }
            x += 3;
            painter.setPen(secondaryText());
            const int tw = metrics.horizontalAdvance(hint.title);
            painter.drawText(QRectF(x, 0, tw + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, hint.title);
            x += tw + barSpacing;
        }
    }

private:
    struct Hint {
        QStringList caps;
        QString title;
    };

    std::vector<Hint> hints() const
    {
        std::vector<Hint> result;
        const std::pair<ShortcutAction, const char*> slots[] = { { ShortcutAction::paste, "Paste" },
            { ShortcutAction::copyOnly, "Copy" }, { ShortcutAction::preview, "Preview" } };
        for (const auto& [action, name] : slots) {
            const HotKeyConfiguration configuration
                = HotKeyConfiguration::load(view_.model().settings(), action);
            Hint hint;
            for (const std::string& modifier :
                HotKeyConfiguration::modifierNames(configuration.carbonModifiers)) {
                hint.caps << (modifier == "command" ? QStringLiteral("Ctrl")
                        : modifier == "option"      ? QStringLiteral("Alt")
                        : modifier == "control"     ? QStringLiteral("Super")
                                                    : QStringLiteral("Shift"));
            }
            hint.caps << QString::fromStdString(configuration.displayKey);
            hint.title = QString::fromStdString(localized(name));
            result.push_back(hint);
        }
        return result;
    }

    int hintWidth(const Hint& hint) const
    {
        const QFontMetrics metrics(font());
        int w = 0;
        for (const QString& cap : hint.caps) {
            w += std::max(18, metrics.horizontalAdvance(cap) + 10) + 2;
        }
        return w + 3 + metrics.horizontalAdvance(hint.title);
    }

    QuickPanelView& view_;
    std::vector<Hint> hints_;
    int idealWidth_ = 0;
};

QuickPanelRootWidget::QuickPanelRootWidget(QuickPanelView& view, bool translucent, QWidget* parent)
    : QWidget(parent), view_(view), translucent_(translucent)
{
    setObjectName(QStringLiteral("QuickPanelRoot"));
    carousel_ = new QuickPanelCarousel(view_, this);
    chips_ = new FilterChipRow(view_, this);
    hints_ = new ShortcutHints(view_, this);
    capsule_ = new QWidget(this);
    capsule_->setObjectName(QStringLiteral("QuickPanelSearchCapsule"));
    capsule_->installEventFilter(this);
    searchButton_ = new QToolButton(capsule_);
    searchButton_->setObjectName(QStringLiteral("QuickPanelSearchButton"));
    searchButton_->setAutoRaise(true);
    searchButton_->setFocusPolicy(Qt::NoFocus);
    searchButton_->setToolTip(QString::fromStdString(localized("Search clipboard history (Ctrl+F)")));
    searchButton_->setFixedSize(28, 28);
    searchButton_->installEventFilter(this);
    connect(searchButton_, &QToolButton::clicked, this, [this] { view_.presentSearch(); });
    searchField_ = new QuickPanelSearchField(capsule_);
    searchField_->setPlaceholderText(QString::fromStdString(localized("Search clipboard...")));
    QFont searchFont = searchField_->font();
    searchFont.setPixelSize(14);
    searchField_->setFont(searchFont);
    searchField_->hide();
    searchField_->onKeyEvent
        = [this](QKeyEvent* event) { return view_.handleSearchFieldKey(quickPanelKeyEvent(*event)); };
    connect(searchField_, &QLineEdit::textEdited, this,
        [this](const QString& text) { view_.setQuery(text.toStdString()); });
    count_ = new QLabel(capsule_);
    count_->setObjectName(QStringLiteral("QuickPanelCount"));

    connect(&view_, &QuickPanelView::entriesChanged, this, [this] {
        hints_->refresh();
        updateBar();
    });
    connect(&view_, &QuickPanelView::selectionChanged, this, [this] { updateBar(); });
    connect(&view_, &QuickPanelView::searchPresentationChanged, this, [this] { updateBar(); });
    connect(&view_, &QuickPanelView::searchFocusRequested, this, [this] {
        const int request = view_.searchFocusRequest();
        const bool selectAll = view_.selectsAllSearchTextOnFocus();
        // After the key press that asked for it, and only for the latest request.
        QMetaObject::invokeMethod(
            this,
            [this, request, selectAll] {
                if (request == view_.searchFocusRequest() && view_.isSearchPresented()) {
                    searchField_->focusSelectingAll(selectAll);
                }
            },
            Qt::QueuedConnection);
    });
    connect(&view_.model(), &AppModel::quickSearchQueryChanged, this, [this] {
        const QString query = QString::fromStdString(view_.model().quickSearchQuery());
        if (searchField_->text() != query) {
            searchField_->setText(query);
        }
    });
    updateBar();
}

bool QuickPanelRootWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == capsule_ && event->type() == QEvent::Paint) {
        QPainter painter(capsule_);
        painter.setRenderHint(QPainter::Antialiasing);
        paintCapsuleLayer(painter, capsule_->rect());
        return true;
    }
    if (watched == searchButton_ && event->type() == QEvent::Paint) {
        QPainter painter(searchButton_);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool hovered = searchButton_->underMouse();
        const QRect bounds = searchButton_->rect();
        paintShapeLayer(painter, QStringLiteral("search/%1/%2").arg(isDarkAppearance()).arg(hovered), bounds,
            [hovered, bounds](QPainter& shape) {
                if (hovered) {
                    shape.setPen(Qt::NoPen);
                    shape.setBrush(capsuleFill());
                    shape.drawEllipse(bounds);
                }
                paintMagnifier(shape, QRectF(7, 7, 14, 14), secondaryText());
            });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QuickPanelRootWidget::setDrawerState(double openness, double visibility)
{
    openness_ = openness;
    visibility_ = visibility;
    const QuickPanelDrawerMotion::Shape shape = QuickPanelDrawerMotion::shape(openness, width(), height());
    const double offset = -shape.contentOffsetY;
    if (offset != drawerOffset_) {
        drawerOffset_ = offset;
        layoutChildren();
    }
    update();
}

void QuickPanelRootWidget::updateBar()
{
    const int w = width();
    const bool searching = view_.isSearchPresented();
    searchButton_->setVisible(!searching);
    searchField_->setVisible(searching);
    const int threshold = 1050;
    hints_->setVisible(w >= threshold && !searching && !view_.entries().empty());
    count_->setVisible(w >= 650);
    const std::size_t selected = view_.selection().size();
    count_->setText(QString::fromStdString(selected >= 2
            ? localizedFormat("%lld selected", { std::int64_t(selected) })
            : localizedFormat("%lld items", { std::int64_t(view_.entries().size()) })));
    QPalette countPalette = count_->palette();
    countPalette.setColor(QPalette::WindowText, secondaryText());
    count_->setPalette(countPalette);
    layoutChildren();
    update();
}

void QuickPanelRootWidget::layoutChildren()
{
    const int w = width();
    const int offset = int(drawerOffset_);
    const int barTop = height() - barBottomPadding - barHeight + offset;
    carousel_->setGeometry(0, offset, w, std::max(0, barTop - offset));

    // Capsule on the trailing side: search control and count.
    const bool searching = view_.isSearchPresented();
    int capsuleWidth = 4;
    capsuleWidth += searching ? 208 : 28;
    if (count_->isVisible()) {
        capsuleWidth += 2 + count_->sizeHint().width() + 20;
    }
    capsuleWidth += 4;
    const int capsuleX = w - barSidePadding - capsuleWidth;
    capsule_->setGeometry(capsuleX, barTop, capsuleWidth, barHeight);
    int x = 4;
    if (searching) {
        searchField_->setGeometry(x + 8, 4, 200, 28);
        x += 208;
    } else {
        searchButton_->setGeometry(x, 4, 28, 28);
        x += 28;
    }
    if (count_->isVisible()) {
        count_->setGeometry(x + 12, 4, count_->sizeHint().width() + 2, 28);
    }

    int right = capsuleX - barSpacing;
    if (hints_->isVisible()) {
        const int hintsWidth = hints_->idealWidth();
        hints_->setGeometry(right - hintsWidth, barTop, hintsWidth, barHeight);
        right -= hintsWidth + barSpacing;
    }
    const int available = std::max(0, right - barSidePadding);
    const int chipsWidth = w >= 900 ? chips_->idealWidth() : std::min(chips_->idealWidth(), available);
    chips_->setGeometry(barSidePadding, barTop, std::min(chipsWidth, available), barHeight);
}

void QuickPanelRootWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    hints_->refresh();
    updateBar();
}

void QuickPanelRootWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor background = palette().color(QPalette::Window);
    background.setAlphaF(float((translucent_ ? 0.9 : 1.0) * visibility_));
    // The motion's outline has y growing upward from the bottom edge.
    const QuickPanelDrawerMotion::Shape shape = QuickPanelDrawerMotion::shape(openness_, width(), height());
    const QTransform flip(1, 0, 0, -1, 0, height());
    const QPainterPath outline = flip.map(QuickPanelDrawerMotion::path(shape));
    QColor rim = isDarkAppearance() ? QColor(255, 255, 255, 46) : QColor(0, 0, 0, 46);
    rim.setAlphaF(rim.alphaF() * float(visibility_));

    // Inside the straight edges the outline is plain background: one fill of that cross. The
    // path itself is filled and stroked only along the edge, where its antialiasing and the
    // rim fall; filling and stroking it over the whole panel cost most of a drawer frame.
    const QRectF frame = flip.mapRect(shape.frame);
    const int radius = int(std::ceil(std::max(shape.topRadius, shape.bottomRadius))) + 1;
    const int left = int(std::ceil(frame.left())) + 1;
    const int top = int(std::ceil(frame.top())) + 1;
    const int right = int(std::floor(frame.right())) - 1;
    const int bottom = int(std::floor(frame.bottom())) - 1;
    const QRect across(left, top + radius, right - left, bottom - top - 2 * radius);
    const QRect down(left + radius, top, right - left - 2 * radius, bottom - top);
    QRegion edge(rect());
    if (!across.isEmpty() && !down.isEmpty()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(across, background);
        painter.fillRect(down, background);
        // One pixel of overlap, so no seam opens where the clip's edges round at odd ratios.
        edge -= QRegion(across.adjusted(1, 1, -1, -1)) + QRegion(down.adjusted(1, 1, -1, -1));
        painter.setClipRegion(edge);
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillPath(outline, background);
    painter.setPen(QPen(rim, 1));
    painter.drawPath(outline);
}

} // namespace quillarbor
