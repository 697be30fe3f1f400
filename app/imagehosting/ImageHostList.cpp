#include "app/imagehosting/ImageHostList.h"

#include "app/localization/LocalizedText.h"
#include "app/ui/SettingsComponents.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>

namespace quillarbor::imagehosting {

namespace {

QString hostListText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

class HostRowDelegate final : public QStyledItemDelegate {
public:
    explicit HostRowDelegate(ImageHostListView& view) : QStyledItemDelegate(&view), view_(view) { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        view_.paintRow(*painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return { option.rect.width(), view_.rowPitch() };
    }

private:
    ImageHostListView& view_;
};

constexpr std::array hostActions { ImageHostAction::makeDefault, ImageHostAction::edit,
    ImageHostAction::remove };

// A line break in a stored name would otherwise draw a second line into the row below.
QString singleLine(QString text)
{
    for (QChar& character : text) {
        if (character == QChar::LineFeed || character == QChar::CarriageReturn
            || character == QChar::LineSeparator || character == QChar::ParagraphSeparator) {
            character = QChar::Space;
        }
    }
    return text;
}

} // namespace

// A button that can say how it would draw itself, so the rows without real controls draw
// their buttons from the very options the real ones use.
class ImageHostRowButton final : public QPushButton {
public:
    ImageHostRowButton(QWidget* parent, QWidget& list) : QPushButton(parent), list_(list) { }

    QStyleOptionButton styleOption() const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        return option;
    }

    // What QPushButton asks for a text-only button; measured afresh, as a new style or font
    // changes it.
    QSize measuredSize() const
    {
        QStyleOptionButton option = styleOption();
        const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
        option.rect.setSize(text);
        return style()->sizeFromContents(QStyle::CT_PushButton, &option, text, this);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // The list's own keys: they choose another host, and the focus stays on the same
            // button of that host's row.
            QCoreApplication::sendEvent(&list_, event);
            return;
        default:
            QPushButton::keyPressEvent(event);
        }
    }

private:
    QWidget& list_;
};

// The current row's real labels and buttons. The view places them and paints every other row
// from the same places, fonts, colours and button options, so the two cannot be told apart.
class ImageHostRowControls final : public QWidget {
public:
    ImageHostRowControls(QWidget* parent, QWidget& list) : QWidget(parent)
    {
        // The labels read their colours as the page's other labels do, from the window's
        // roles, not from the list's base roles they would inherit here.
        setBackgroundRole(QPalette::Window);
        name = new QLabel(this);
        name->setTextFormat(Qt::PlainText);
        kind = new QLabel(this);
        kind->setTextFormat(Qt::PlainText);
        makeSecondaryLabel(kind, 0.85);
        marker = new QLabel(this);
        marker->setTextFormat(Qt::PlainText);
        marker->setObjectName(QStringLiteral("defaultMarker"));
        makeSecondaryLabel(marker, 0.85);
        // In the order Tab reaches them.
        makeDefault = new ImageHostRowButton(this, list);
        makeDefault->setObjectName(QStringLiteral("makeDefault"));
        edit = new ImageHostRowButton(this, list);
        edit->setObjectName(QStringLiteral("edit"));
        remove = new ImageHostRowButton(this, list);
        remove->setObjectName(QStringLiteral("remove"));
    }

    ImageHostRowButton* button(ImageHostAction action) const
    {
        switch (action) {
        case ImageHostAction::makeDefault:
            return makeDefault;
        case ImageHostAction::edit:
            return edit;
        case ImageHostAction::remove:
            return remove;
        }
        return edit;
    }

    QLabel* name;
    QLabel* kind;
    QLabel* marker;
    ImageHostRowButton* makeDefault;
    ImageHostRowButton* edit;
    ImageHostRowButton* remove;
    // Measured by the view with the texts of the interface language.
    QSize markerSize;
    std::array<QSize, 3> buttonSizes;
};

ImageHostListModel::ImageHostListModel(const ImageHostingStore& store, QObject* parent)
    : QAbstractListModel(parent), store_(store), count_(int(store.profiles().size())),
      defaultID_(storedDefault())
{ }

int ImageHostListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count_;
}

QVariant ImageHostListModel::data(const QModelIndex& index, int role) const
{
    const ImageHostProfile* host = index.isValid() ? profile(index.row()) : nullptr;
    if (!host) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(host->displayName());
    case Qt::AccessibleTextRole: {
        QString text = QString::fromStdString(host->displayName()) + QStringLiteral(", ")
            + hostListText(displayName(host->kind));
        if (defaultID_ == host->id) {
            text += QStringLiteral(", ") + localizedText("Default");
        }
        return text;
    }
    default:
        return {};
    }
}

void ImageHostListModel::reload()
{
    beginResetModel();
    count_ = int(store_.profiles().size());
    defaultID_ = storedDefault();
    endResetModel();
}

void ImageHostListModel::defaultChanged()
{
    const std::optional<base::Uuid> now = storedDefault();
    if (now == defaultID_) {
        return;
    }
    defaultID_ = now;
    if (count_ > 0) {
        Q_EMIT dataChanged(index(0), index(count_ - 1), { Qt::AccessibleTextRole });
    }
}

const ImageHostProfile* ImageHostListModel::profile(int row) const
{
    const std::vector<ImageHostProfile>& profiles = store_.profiles();
    if (row < 0 || row >= count_ || std::size_t(row) >= profiles.size()) {
        return nullptr;
    }
    return &profiles[std::size_t(row)];
}

std::optional<int> ImageHostListModel::row(const base::Uuid& id) const
{
    const std::vector<ImageHostProfile>& profiles = store_.profiles();
    const std::size_t end = std::min(profiles.size(), std::size_t(count_));
    for (std::size_t index = 0; index < end; ++index) {
        if (profiles[index].id == id) {
            return int(index);
        }
    }
    return std::nullopt;
}

bool ImageHostListModel::isDefault(int row) const
{
    const ImageHostProfile* host = profile(row);
    return host && defaultID_ == host->id;
}

std::optional<base::Uuid> ImageHostListModel::storedDefault() const
{
    const std::optional<ImageHostProfile> chosen = store_.defaultProfile();
    return chosen ? std::optional<base::Uuid>(chosen->id) : std::nullopt;
}

ImageHostListView::ImageHostListView(const ImageHostingStore& store, QWidget* parent)
    : QListView(parent), hosts_(store)
{
    controls_ = new ImageHostRowControls(viewport(), *this);
    controls_->hide();
    setModel(&hosts_);
    setItemDelegate(new HostRowDelegate(*this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setFrameShape(QFrame::NoFrame);
    setSpacing(0);
    // The section's box shows through, as it did behind the rows before.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);

    for (ImageHostAction action : hostActions) {
        connect(controls_->button(action), &QPushButton::clicked, this, [this, action] {
            if (const ImageHostProfile* host = hosts_.profile(controlsRow_); host && handler_) {
                // A copy: the action may change the store's list.
                const ImageHostProfile chosen = *host;
                handler_(chosen, action);
            }
        });
    }
    connect(&hosts_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        resetting_ = true;
        const QModelIndex current = currentIndex();
        restoreRow_ = current.isValid() ? current.row() : -1;
        restoreSelected_ = current.isValid() && selectionModel()->isSelected(current);
    });
    // After the view's own reset and its selection's, which forget the current row.
    connect(&hosts_, &QAbstractItemModel::modelReset, this, [this] { restoreCurrent(); });
    connect(&hosts_, &QAbstractItemModel::dataChanged, this, [this] { placeControls(); });
    retranslate();
}

ImageHostListView::~ImageHostListView()
{
    // Before the model goes, which the view would otherwise outlive.
    setModel(nullptr);
}

void ImageHostListView::retranslate()
{
    setAccessibleName(localizedText("Image Hosts"));
    controls_->marker->setText(localizedText("Default"));
    controls_->makeDefault->setText(localizedText("Make Default"));
    controls_->edit->setText(localizedText("Edit"));
    controls_->remove->setText(localizedText("Remove"));
    updateMetrics();
}

void ImageHostListView::updateMetrics()
{
    spacing_ = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
    if (spacing_ < 0) {
        spacing_ = style()->layoutSpacing(
            QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal, nullptr, this);
    }
    spacing_ = spacing_ < 0 ? 6 : spacing_;
    nameHeight_ = QFontMetrics(controls_->name->font()).height();
    kindHeight_ = QFontMetrics(controls_->kind->font()).height();
    controls_->markerSize = QFontMetrics(controls_->marker->font()).size(0, controls_->marker->text());
    int tallest = controls_->markerSize.height();
    for (std::size_t index = 0; index < hostActions.size(); ++index) {
        controls_->buttonSizes[index] = controls_->button(hostActions[index])->measuredSize();
        tallest = std::max(tallest, controls_->buttonSizes[index].height());
    }
    contentHeight_ = verticalPadding * 2 + std::max(nameHeight_ + nameSpacing + kindHeight_, tallest);
    // Uniform sizes are measured once; a new height needs a new layout.
    scheduleDelayedItemsLayout();
    updateHeight();
    placeControls();
    viewport()->update();
}

void ImageHostListView::updateHeight()
{
    const int shown = std::min(hosts_.rowCount(), visibleRowLimit);
    setFixedHeight(shown * rowPitch() + 2 * frameWidth());
}

ImageHostListView::RowGeometry ImageHostListView::geometry(const QRect& content, bool isDefault) const
{
    const QRect inner
        = content.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const auto trailing = [&](QSize size, int right) {
        return QRect(right - size.width() + 1, inner.top() + (inner.height() - size.height()) / 2,
            size.width(), size.height());
    };
    RowGeometry parts;
    parts.remove = trailing(controls_->buttonSizes[2], inner.right());
    parts.edit = trailing(controls_->buttonSizes[1], parts.remove.left() - spacing_ - 1);
    parts.trailing = trailing(
        isDefault ? controls_->markerSize : controls_->buttonSizes[0], parts.edit.left() - spacing_ - 1);
    const int textWidth = std::max(0, parts.trailing.left() - spacing_ - inner.left());
    const int top = inner.top() + (inner.height() - (nameHeight_ + nameSpacing + kindHeight_)) / 2;
    parts.name = QRect(inner.left(), top, textWidth, nameHeight_);
    parts.kind = QRect(inner.left(), top + nameHeight_ + nameSpacing, textWidth, kindHeight_);
    return parts;
}

QRect ImageHostListView::rowContent(int row) const
{
    const QRect item = visualRect(hosts_.index(row));
    if (!item.isValid()) {
        return {};
    }
    return { item.left(), item.top(), item.width(), contentHeight_ };
}

QString ImageHostListView::rowText(const QString& text, const QFont& font, int width) const
{
    return QFontMetrics(font).elidedText(singleLine(text), Qt::ElideRight, width);
}

QWidget* ImageHostListView::rowControls(int row) const
{
    return row >= 0 && row == controlsRow_ && !controls_->isHidden() ? controls_ : nullptr;
}

std::optional<QRect> ImageHostListView::actionRect(int row, ImageHostAction action) const
{
    const QRect content = rowContent(row);
    if (content.isNull()) {
        return std::nullopt;
    }
    const bool isDefault = hosts_.isDefault(row);
    const RowGeometry parts = geometry(content, isDefault);
    switch (action) {
    case ImageHostAction::makeDefault:
        return isDefault ? std::nullopt : std::optional<QRect>(parts.trailing);
    case ImageHostAction::edit:
        return parts.edit;
    case ImageHostAction::remove:
        return parts.remove;
    }
    return std::nullopt;
}

void ImageHostListView::placeControls()
{
    if (resetting_) {
        return;
    }
    const QModelIndex current = currentIndex();
    const ImageHostProfile* host = current.isValid() ? hosts_.profile(current.row()) : nullptr;
    const int row = host ? current.row() : -1;
    if (controlsRow_ != row && controlsRow_ >= 0) {
        // The row the controls leave is painted again.
        viewport()->update(rowContent(controlsRow_));
    }
    controlsRow_ = row;
    const QRect content = host ? rowContent(row) : QRect();
    if (!host || content.isNull()) {
        controls_->hide();
        return;
    }
    const bool isDefault = hosts_.isDefault(row);
    const RowGeometry parts = geometry(QRect(QPoint(0, 0), content.size()), isDefault);
    const QString name = QString::fromStdString(host->displayName());
    controls_->name->setGeometry(parts.name);
    controls_->name->setText(rowText(name, controls_->name->font(), parts.name.width()));
    controls_->name->setAccessibleName(name);
    controls_->kind->setGeometry(parts.kind);
    controls_->kind->setText(
        rowText(hostListText(displayName(host->kind)), controls_->kind->font(), parts.kind.width()));
    controls_->marker->setGeometry(parts.trailing);
    controls_->makeDefault->setGeometry(parts.trailing);
    controls_->edit->setGeometry(parts.edit);
    controls_->remove->setGeometry(parts.remove);
    controls_->marker->setVisible(isDefault);
    controls_->makeDefault->setVisible(!isDefault);
    controls_->setGeometry(content);
    controls_->show();
    viewport()->update(content);
}

void ImageHostListView::paintRow(
    QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const ImageHostProfile* host = hosts_.profile(row);
    if (!host) {
        return;
    }
    const QRect content(option.rect.left(), option.rect.top(), option.rect.width(), contentHeight_);
    painter.save();
    if ((option.state & QStyle::State_Selected) || (index == currentIndex() && hasFocus())) {
        QColor fill = palette().color(QPalette::Highlight);
        fill.setAlphaF(0.18f);
        painter.fillRect(content, fill);
    }
    if (row + 1 < hosts_.rowCount()) {
        painter.fillRect(
            QRect(content.left(), content.bottom() + 1, content.width(), 1), QColor(128, 128, 128, 56));
    }
    if (row == controlsRow_ && !controls_->isHidden()) {
        // The real controls draw this row.
        painter.restore();
        return;
    }
    const bool isDefault = hosts_.isDefault(row);
    const RowGeometry parts = geometry(content, isDefault);
    const auto text = [&](const QLabel& label, const QRect& rect, const QString& shown) {
        painter.setFont(label.font());
        painter.setPen(label.palette().color(label.foregroundRole()));
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            rowText(shown, label.font(), rect.width()));
    };
    text(*controls_->name, parts.name, QString::fromStdString(host->displayName()));
    text(*controls_->kind, parts.kind, hostListText(displayName(host->kind)));
    if (isDefault) {
        text(*controls_->marker, parts.trailing, controls_->marker->text());
    }
    for (ImageHostAction action : hostActions) {
        if (action == ImageHostAction::makeDefault && isDefault) {
            continue;
        }
        const ImageHostRowButton& button = *controls_->button(action);
        QStyleOptionButton look = button.styleOption();
        look.rect = action == ImageHostAction::makeDefault ? parts.trailing
            : action == ImageHostAction::edit              ? parts.edit
                                                           : parts.remove;
        look.state
            &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On);
        look.state |= QStyle::State_Raised;
        const Hit here { row, action };
        if (pressed_ == here && pressedInside_) {
            look.state &= ~QStyle::State_Raised;
            look.state |= QStyle::State_Sunken;
        }
        if (hovered_ == here) {
            look.state |= QStyle::State_MouseOver;
        }
        painter.setFont(button.font());
        style()->drawControl(QStyle::CE_PushButton, &look, &painter, &button);
    }
    painter.restore();
}

std::optional<ImageHostListView::Hit> ImageHostListView::hitAt(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid() || (index.row() == controlsRow_ && !controls_->isHidden())) {
        return std::nullopt;
    }
    for (ImageHostAction action : hostActions) {
        if (const std::optional<QRect> rect = actionRect(index.row(), action);
            rect && rect->contains(position)) {
            return Hit { index.row(), action };
        }
    }
    return std::nullopt;
}

void ImageHostListView::updateHit(const std::optional<Hit>& hit)
{
    if (hit) {
        if (const std::optional<QRect> rect = actionRect(hit->row, hit->action)) {
            viewport()->update(*rect);
        }
    }
}

void ImageHostListView::setHovered(std::optional<Hit> hit)
{
    if (hit == hovered_) {
        return;
    }
    updateHit(hovered_);
    hovered_ = hit;
    updateHit(hovered_);
}

void ImageHostListView::trigger(Hit hit)
{
    const ImageHostProfile* host = hosts_.profile(hit.row);
    if (!host) {
        return;
    }
    const ImageHostProfile chosen = *host;
    // As a click on a real button would: the row becomes the current one and its button takes
    // the focus.
    setCurrentIndex(hosts_.index(hit.row));
    if (rowControls(hit.row)) {
        controls_->button(hit.action)->setFocus(Qt::MouseFocusReason);
    }
    if (handler_) {
        handler_(chosen, hit.action);
    }
}

void ImageHostListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    const ImageHostProfile* host = current.isValid() ? hosts_.profile(current.row()) : nullptr;
    currentID_ = host ? std::optional<base::Uuid>(host->id) : std::nullopt;
    placeControls();
}

void ImageHostListView::reset()
{
    QListView::reset();
    hovered_.reset();
    pressed_.reset();
    // The controls stay where they are until the current host is found again, so a button
    // that has the focus keeps it.
    controlsRow_ = -1;
    if (model() == &hosts_) {
        updateHeight();
    } else {
        controls_->hide();
    }
}

void ImageHostListView::restoreCurrent()
{
    // The host that was current stays current where it now is; a removed one leaves its place
    // to the host after it, so the keyboard goes on from there.
    resetting_ = false;
    const int rows = hosts_.rowCount();
    std::optional<int> row = currentID_ ? hosts_.row(*currentID_) : std::nullopt;
    if (!row && restoreRow_ >= 0 && rows > 0) {
        row = std::min(restoreRow_, rows - 1);
    }
    if (row) {
        selectionModel()->setCurrentIndex(hosts_.index(*row),
            restoreSelected_ ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
    }
    restoreRow_ = -1;
    placeControls();
}

void ImageHostListView::updateGeometries()
{
    QListView::updateGeometries();
    placeControls();
}

void ImageHostListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    placeControls();
}

void ImageHostListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    placeControls();
}

void ImageHostListView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // After the buttons and labels have taken the change too.
        QMetaObject::invokeMethod(
            this, [this] { updateMetrics(); }, Qt::QueuedConnection);
    }
}

bool ImageHostListView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave) {
        setHovered(std::nullopt);
    }
    return QListView::viewportEvent(event);
}

void ImageHostListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (const std::optional<Hit> hit = hitAt(event->position().toPoint())) {
            pressed_ = hit;
            pressedInside_ = true;
            updateHit(pressed_);
            event->accept();
            return;
        }
    }
    QListView::mousePressEvent(event);
}

void ImageHostListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A quick second click on a painted button is a second press of it, as on a real one.
    if (event->button() == Qt::LeftButton && hitAt(event->position().toPoint())) {
        mousePressEvent(event);
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void ImageHostListView::mouseMoveEvent(QMouseEvent* event)
{
    const std::optional<Hit> hit = hitAt(event->position().toPoint());
    if (pressed_) {
        const bool inside = hit == pressed_;
        if (inside != pressedInside_) {
            pressedInside_ = inside;
            updateHit(pressed_);
        }
        event->accept();
        return;
    }
    setHovered(hit);
    QListView::mouseMoveEvent(event);
}

void ImageHostListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressed_ && event->button() == Qt::LeftButton) {
        const Hit hit = *pressed_;
        const bool inside = hitAt(event->position().toPoint()) == pressed_;
        pressed_.reset();
        updateHit(hit);
        event->accept();
        if (inside) {
            trigger(hit);
        }
        return;
    }
    QListView::mouseReleaseEvent(event);
}

} // namespace quillarbor::imagehosting
