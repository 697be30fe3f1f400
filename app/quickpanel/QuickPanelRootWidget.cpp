#include "app/quickpanel/QuickPanelRootWidget.h"

#include "app/localization/Localization.h"
#include "app/model/AppModel.h"
#include "app/quickpanel/QuickPanelBarStyle.h"
#include "app/quickpanel/QuickPanelCarousel.h"
#include "app/quickpanel/QuickPanelDrawerMotion.h"
#include "app/quickpanel/QuickPanelFilterChips.h"
#include "app/quickpanel/QuickPanelSearchField.h"
#include "app/quickpanel/QuickPanelShapeLayer.h"
#include "app/quickpanel/QuickPanelShortcutHints.h"
#include "app/quickpanel/QuickPanelStorageNotice.h"
#include "app/quickpanel/QuickPanelUpdateNotice.h"
#include "app/quickpanel/QuickPanelView.h"
#include "base/Settings.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

constexpr int barHeight = QuickPanelBarStyle::height;
constexpr int barBottomPadding = QuickPanelBarStyle::bottomPadding;
constexpr int barSidePadding = QuickPanelBarStyle::sidePadding;
constexpr int barSpacing = QuickPanelBarStyle::spacing;

// The drawer's shadow for an outline of corner radius r, as nine slices: a black rounded square
// blurred by about 12 points and held at 0.16, whose straight middle rows and columns stretch
// along the edges. Kept per radius and ratio, so a frame only blits it.
constexpr int shadowReach = 24;
QPixmap shadowSlices(int radius, qreal ratio)
{
    const QString key = QStringLiteral("quillarbor-drawer-shadow/%1@%2").arg(radius).arg(ratio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        return cached;
    }
    const int side = 2 * (shadowReach + radius) + 1;
    const int pixels = int(std::ceil(side * ratio));
    QImage alpha(pixels, pixels, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(
            QRectF(shadowReach, shadowReach, 2 * radius + 1, 2 * radius + 1), radius, radius);
    }
    // Three box blurs each way come close to a Gaussian of the shadow's radius.
    const int box = std::max(1, int(std::lround(4 * ratio)));
    std::vector<int> line(static_cast<std::size_t>(pixels));
    for (int pass = 0; pass < 3; ++pass) {
        for (int horizontal = 0; horizontal < 2; ++horizontal) {
            for (int row = 0; row < pixels; ++row) {
                auto at = [&](int i) -> uchar& {
                    return horizontal ? alpha.scanLine(row)[i] : alpha.scanLine(i)[row];
                };
                for (int i = 0; i < pixels; ++i) {
                    line[std::size_t(i)] = at(i);
                }
                int sum = 0;
                for (int i = -box; i <= box; ++i) {
                    sum += line[std::size_t(std::clamp(i, 0, pixels - 1))];
                }
                for (int i = 0; i < pixels; ++i) {
                    at(i) = uchar(sum / (2 * box + 1));
                    sum += line[std::size_t(std::min(i + box + 1, pixels - 1))]
                        - line[std::size_t(std::max(i - box, 0))];
                }
            }
        }
    }
    QImage shadow(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels; ++y) {
        const uchar* from = alpha.constScanLine(y);
        QRgb* to = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < pixels; ++x) {
            to[x] = qRgba(0, 0, 0, int(std::lround(from[x] * 0.16)));
        }
    }
    cached = QPixmap::fromImage(shadow);
    cached.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, cached);
    return cached;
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

QuickPanelBarRules QuickPanelBarRules::at(
    int width, bool searchPresented, bool hasEntries, bool updateOffered)
{
    QuickPanelBarRules rules;
    rules.showsHints = width >= (updateOffered ? 1300 : 1050) && !searchPresented && hasEntries;
    rules.compactNotice = width < 1050;
    rules.showsCount = width >= 650;
    rules.chipsScroll = width < 900;
    return rules;
}

QuickPanelRootWidget::QuickPanelRootWidget(
    QuickPanelView& view, bool translucent, AppUpdater* updater, QWidget* parent)
    : QWidget(parent), view_(view), translucent_(translucent)
{
    setObjectName(QStringLiteral("QuickPanelRoot"));
    QuickPanelBarStyle::setIncreasedContrast(highContrast_);
    carousel_ = new QuickPanelCarousel(view_, this);
    chips_ = new QuickPanelFilterChips(view_, this);
    hints_ = new QuickPanelShortcutHints(view_, this);
    notice_ = new QuickPanelUpdateNotice(
        updater, [this] { view_.showUpdate(); }, this);
    connect(notice_, &QuickPanelUpdateNotice::layoutChanged, this, [this] { updateBar(); });
    storageNotice_ = new QuickPanelStorageNotice(view_.model(), this);
    connect(storageNotice_, &QuickPanelStorageNotice::layoutChanged, this, [this] { updateBar(); });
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
        = [this](QKeyEvent* event) { return view_.handleSearchFieldKey(view_.readKey(*event)); };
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

QWidget& QuickPanelRootWidget::shortcutHints()
{
    return *hints_;
}

bool QuickPanelRootWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == capsule_ && event->type() == QEvent::Paint) {
        QPainter painter(capsule_);
        painter.setOpacity(contentOpacity_);
        painter.setRenderHint(QPainter::Antialiasing);
        QuickPanelBarStyle::current().paintCapsuleLayer(painter, capsule_->rect());
        return true;
    }
    if (watched == searchButton_ && event->type() == QEvent::Paint) {
        QPainter painter(searchButton_);
        painter.setOpacity(contentOpacity_);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool hovered = searchButton_->underMouse();
        const QRect bounds = searchButton_->rect();
        const QuickPanelBarStyle style = QuickPanelBarStyle::current();
        paintShapeLayer(painter, QStringLiteral("search/%1/%2").arg(style.key()).arg(hovered), bounds,
            [hovered, bounds, style](QPainter& shape) {
                if (hovered) {
                    shape.setPen(Qt::NoPen);
                    shape.setBrush(style.capsuleFill());
                    shape.drawEllipse(bounds);
                }
                paintMagnifier(shape, QRectF(7, 7, 14, 14), style.secondaryText());
            });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QuickPanelRootWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // The bar's colours are worked out from the scheme, not read from the palette: a
        // switch between light and dark while the panel is built repaints every part.
        updateBar();
        for (QWidget* part : findChildren<QWidget*>()) {
            part->update();
        }
    }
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
    const double opacity = double(shape.contentOpacity) * visibility;
    if (opacity != contentOpacity_) {
        contentOpacity_ = opacity;
        carousel_->setContentOpacity(opacity);
        notice_->setContentOpacity(opacity);
        storageNotice_->setContentOpacity(opacity);
        // A palette change restyles the label: only in steps of a twentieth.
        if (const int step = int(std::lround(opacity * 20)); step != countOpacityStep_) {
            countOpacityStep_ = step;
            QPalette countPalette = count_->palette();
            QColor text = QuickPanelBarStyle::current().secondaryText();
            text.setAlphaF(text.alphaF() * float(step) / 20);
            countPalette.setColor(QPalette::WindowText, text);
            count_->setPalette(countPalette);
        }
        for (QWidget* part : { static_cast<QWidget*>(chips_), static_cast<QWidget*>(hints_), capsule_ }) {
            part->update();
        }
    }
    carousel_->setDrawerOpenness(openness);
    applyWindowShape();
    // The content shows only inside the outline: the parts are masked to its rectangle while
    // the drawer is not fully open (a rectangle clips for free, a curved region would cost every
    // part's paint; the corners' curves lie where the content is still faded or inset), and
    // unmasked at rest.
    if (openness < 1) {
        const QTransform flip(1, 0, 0, -1, 0, height());
        clipContent(flip.mapRect(shape.frame).toAlignedRect());
    } else if (!contentClip_.isNull()) {
        contentClip_ = QRect();
        for (QWidget* part :
            { static_cast<QWidget*>(carousel_), static_cast<QWidget*>(chips_), static_cast<QWidget*>(hints_),
                capsule_, static_cast<QWidget*>(notice_), static_cast<QWidget*>(storageNotice_) }) {
            part->clearMask();
        }
    }
    update();
}

void QuickPanelRootWidget::clipContent(const QRect& outline)
{
    // The parts move with the content's slide, so their masks are set even when the outline
    // kept its rectangle.
    contentClip_ = outline.isNull() ? QRect(-1, -1, 1, 1) : outline;
    for (QWidget* part :
        { static_cast<QWidget*>(carousel_), static_cast<QWidget*>(chips_), static_cast<QWidget*>(hints_),
            capsule_, static_cast<QWidget*>(notice_), static_cast<QWidget*>(storageNotice_) }) {
        if (!part->isVisible()) {
            continue;
        }
        const QRect mask = outline.translated(-part->pos()) & part->rect();
        // An empty mask would mean no mask at all: a pixel outside the part hides all of it.
        const QRegion region(mask.isEmpty() ? QRect(-1, -1, 1, 1) : mask);
        if (part->mask() != region) {
            part->setMask(region);
        }
    }
}

void QuickPanelRootWidget::captureCards()
{
    // The panel gets its frame while hidden, and a hidden widget hears of its new size only
    // when shown: lay the strip out for the frame now, as the pile is taken from it.
    if (QWidget* parent = parentWidget(); parent && geometry() != parent->rect()) {
        setGeometry(parent->rect());
        layoutChildren();
    }
    carousel_->gatherCards();
}

void QuickPanelRootWidget::restoreCards()
{
    carousel_->releaseCards();
}

void QuickPanelRootWidget::setHighContrast(bool on)
{
    if (on == highContrast_) {
        return;
    }
    highContrast_ = on;
    QuickPanelBarStyle::setIncreasedContrast(on);
    carousel_->setHighContrast(on);
    updateBar();
    for (QWidget* part : findChildren<QWidget*>()) {
        part->update();
    }
}

QColor QuickPanelRootWidget::background() const
{
    QColor color = palette().color(QPalette::Window);
    // Increased contrast keeps the panel opaque, as does the user's choice: nothing behind it
    // shows through.
    const bool seeThrough = translucent_ && !highContrast_
        && view_.model().settings().boolean(
            quickPanelTranslucencyKey, quickPanelSettings::defaultTranslucency);
    color.setAlphaF(float((seeThrough ? 0.9 : 1.0) * visibility_));
    return color;
}

void QuickPanelRootWidget::updateBar()
{
    const bool searching = view_.isSearchPresented();
    searchButton_->setVisible(!searching);
    searchField_->setVisible(searching);
    const QuickPanelBarRules rules
        = QuickPanelBarRules::at(width(), searching, !view_.entries().empty(), notice_->isOffered());
    // A failing history matters more than the keys: the notice takes the hints' room.
    hints_->setVisible(rules.showsHints && !storageNotice_->isShown());
    notice_->setCompact(rules.compactNotice);
    count_->setVisible(rules.showsCount);
    const std::size_t selected = view_.selection().size();
    count_->setText(QString::fromStdString(selected >= 2
            ? localizedFormat("%lld selected", { std::int64_t(selected) })
            : localizedFormat("%lld items", { std::int64_t(view_.entries().size()) })));
    QPalette countPalette = count_->palette();
    QColor countText = QuickPanelBarStyle::current().secondaryText();
    countText.setAlphaF(countText.alphaF() * float(contentOpacity_));
    countPalette.setColor(QPalette::WindowText, countText);
    count_->setPalette(countPalette);
    // The parts repaint themselves as they change, move or show; the panel's own drawing (its
    // outline and shadow) does not follow the bar, and drawn again it would draw the card strip
    // over it again too, at every keystroke and every answer of a search.
    layoutChildren();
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
    if (notice_->isOffered()) {
        const QSize size = notice_->sizeHint();
        notice_->setGeometry(
            right - size.width(), barTop + (barHeight - size.height()) / 2, size.width(), size.height());
        right -= size.width() + barSpacing;
    }
    if (hints_->isVisible()) {
        const int hintsWidth = hints_->idealWidth();
        hints_->setGeometry(right - hintsWidth, barTop, hintsWidth, barHeight);
        right -= hintsWidth + barSpacing;
    }
    const bool chipsScroll = QuickPanelBarRules::at(w, false, false, false).chipsScroll;
    if (storageNotice_->isShown()) {
        // It says as much as the room beside the whole row of chips holds, so that it says
        // more on a wider panel, never less.
        storageNotice_->fit(right - barSidePadding - chips_->idealWidth() - barSpacing);
        const QSize size = storageNotice_->sizeHint();
        storageNotice_->setGeometry(
            right - size.width(), barTop + (barHeight - size.height()) / 2, size.width(), size.height());
        right -= size.width() + barSpacing;
    }
    const int available = std::max(0, right - barSidePadding);
    const int chipsWidth = !chipsScroll ? chips_->idealWidth() : std::min(chips_->idealWidth(), available);
    chips_->setGeometry(barSidePadding, barTop, std::min(chipsWidth, available), barHeight);
}

void QuickPanelRootWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWindowShape();
    hints_->refresh();
    updateBar();
}

void QuickPanelRootWidget::setShapesWindow(bool shapes)
{
    shapesWindow_ = shapes;
    windowShape_ = QRegion();
    if (!shapes && window()) {
        window()->clearMask();
    }
    applyWindowShape();
}

void QuickPanelRootWidget::applyWindowShape()
{
    QWidget* top = window();
    if (!shapesWindow_ || !top || top == this || width() <= 0 || height() <= 0) {
        return;
    }
    const QuickPanelDrawerMotion::Shape shape = QuickPanelDrawerMotion::shape(openness_, width(), height());
    const QTransform flip(1, 0, 0, -1, 0, height());
    QRegion region(flip.map(QuickPanelDrawerMotion::path(shape)).toFillPolygon().toPolygon());
    region.translate(mapTo(top, QPoint(0, 0)));
    // An empty mask would be no mask at all: the closed drawer keeps one pixel at the bottom
    // middle, which shows the panel's own colour.
    if (region.isEmpty()) {
        region = QRegion(mapTo(top, QPoint(width() / 2, height() - 1)).x(),
            mapTo(top, QPoint(width() / 2, height() - 1)).y(), 1, 1);
    }
    // The server is told only of a change: one request, no reply waited for.
    if (region != windowShape_) {
        windowShape_ = region;
        top->setMask(region);
    }
}

void QuickPanelRootWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = background();
    // The motion's outline has y growing upward from the bottom edge.
    const QuickPanelDrawerMotion::Shape shape = QuickPanelDrawerMotion::shape(openness_, width(), height());
    const QTransform flip(1, 0, 0, -1, 0, height());
    const QPainterPath outline = flip.map(QuickPanelDrawerMotion::path(shape));
    QColor rim = QuickPanelBarStyle::current().rim();
    rim.setAlphaF(rim.alphaF() * float(visibility_));

    if (!translucent_) {
        // Nothing blends this window: a pixel left clear, or partly clear, is black or darkened
        // on the screen. The window takes the outline's shape instead (setShapesWindow()), so
        // everything inside is the panel's own opaque colour, and no shadow falls outside.
        QColor opaque = fill;
        opaque.setAlpha(255);
        painter.fillRect(rect(), opaque);
        painter.setPen(QPen(rim, 0));
        painter.drawPath(outline);
        return;
    }

    // Inside the straight edges the outline is plain background: one fill of that cross. The
    // path itself is filled and stroked only along the edge, where its antialiasing, the rim
    // and the shadow fall; filling and stroking it over the whole panel cost most of a frame.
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
        painter.fillRect(across, fill);
        painter.fillRect(down, fill);
        // One pixel of overlap, so no seam opens where the clip's edges round at odd ratios.
        edge -= QRegion(across.adjusted(1, 1, -1, -1)) + QRegion(down.adjusted(1, 1, -1, -1));
        painter.setClipRegion(edge);
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // The soft shadow, 3 points above the outline, fading with the drawer. The outline's fill
    // then replaces it inside, so the translucent background is never darkened by it.
    if (visibility_ > 0 && !frame.isEmpty()) {
        const int corner = std::max(1, int(std::lround(shape.topRadius)));
        const qreal ratio = paintedPixelRatio(painter);
        const QPixmap slices = shadowSlices(corner, ratio);
        const int reach = shadowReach + corner;
        const QRect around = frame.toAlignedRect().translated(0, -3).adjusted(
            -shadowReach, -shadowReach, shadowReach, shadowReach);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setOpacity(visibility_);
        // Eight slices, no middle: the outline's fill covers it. Each edge slice is one row or
        // column stretched, which nearest sampling reproduces exactly.
        const QRectF source(QPointF(0, 0), QSizeF(slices.size()) / slices.devicePixelRatio());
        const double middle = reach + 1;
        const QRect visible = around & rect();
        const double x[] = { double(around.left()), double(around.left() + reach),
            double(around.right() + 1 - reach), double(around.right() + 1) };
        const double y[] = { double(around.top()), double(around.top() + reach),
            double(around.bottom() + 1 - reach), double(around.bottom() + 1) };
        const double sx[] = { 0, double(reach), middle, source.width() };
        const double sy[] = { 0, double(reach), middle, source.height() };
        const qreal pixels = slices.devicePixelRatio();
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const QRectF target(QPointF(x[column], y[row]), QPointF(x[column + 1], y[row + 1]));
                if ((row == 1 && column == 1) || target.width() <= 0 || target.height() <= 0
                    || !target.intersects(visible)) {
                    continue;
                }
                const QRectF from(
                    QPointF(sx[column], sy[row]) * pixels, QPointF(sx[column + 1], sy[row + 1]) * pixels);
                painter.drawPixmap(target, slices, from);
            }
        }
        painter.restore();
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillPath(outline, fill);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The hairline rim: one device pixel at any ratio.
    painter.setPen(QPen(rim, 0));
    painter.drawPath(outline);
}

} // namespace quillarbor

#include "moc_QuickPanelRootWidget.cpp"
