#pragma once

#include "app/imagehosting/ImageHostingStore.h"

#include <functional>
#include <optional>
#include <utility>

#include <QAbstractListModel>
#include <QListView>

class QPainter;
class QStyleOptionViewItem;

namespace quillarbor::imagehosting {

class ImageHostRowControls;

enum class ImageHostAction { makeDefault, edit, remove };

// The store's hosts as rows of a list, read where the store keeps them: nothing is copied or
// decoded again, so a list of any length costs what its visible rows cost. The default host
// is the store's `defaultProfile`, worked out once per change rather than once per row.
class ImageHostListModel final : public QAbstractListModel {
public:
    explicit ImageHostListModel(const ImageHostingStore& store, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // After the store's profiles changed.
    void reload();
    // After only the default changed.
    void defaultChanged();

    const ImageHostProfile* profile(int row) const;
    std::optional<int> row(const base::Uuid& id) const;
    bool isDefault(int row) const;

private:
    std::optional<base::Uuid> storedDefault() const;

    const ImageHostingStore& store_;
    // The store's list may change before its notice arrives; until then the rows are the old
    // count.
    int count_ = 0;
    std::optional<base::Uuid> defaultID_;
};

// The hosts of the Image Hosting page, each row as it always read: the name over the kind,
// then "Default" or "Make Default", "Edit" and "Remove". Rows are painted, however many hosts
// there are; the list shows at most `visibleRowLimit` of them and scrolls the rest. The
// current row alone carries real labels and buttons, laid exactly over what the others paint,
// so Tab reaches its buttons and assistive technologies read them; the arrows move between
// hosts. A click on another row's painted button does what the button does, on that host.
class ImageHostListView final : public QListView {
public:
    static constexpr int visibleRowLimit = 8;
    using ActionHandler = std::function<void(const ImageHostProfile&, ImageHostAction)>;

    explicit ImageHostListView(const ImageHostingStore& store, QWidget* parent = nullptr);
    ~ImageHostListView() override;

    ImageHostListModel& hosts() { return hosts_; }
    const ImageHostListModel& hosts() const { return hosts_; }

    void setActionHandler(ActionHandler handler) { handler_ = std::move(handler); }
    // The texts again, in the interface language.
    void retranslate();

    // The real controls while `row` is the current row, else none.
    QWidget* rowControls(int row) const;
    // Where a row's button is drawn, in the viewport's coordinates; none for "Make Default" on
    // the default host, which shows "Default" there.
    std::optional<QRect> actionRect(int row, ImageHostAction action) const;
    // One row with the hairline below it.
    int rowPitch() const { return contentHeight_ + 1; }

    // For the row delegate.
    void paintRow(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void reset() override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Hit {
        int row = -1;
        ImageHostAction action = ImageHostAction::edit;
        bool operator==(const Hit&) const = default;
    };
    struct RowGeometry {
        QRect name;
        QRect kind;
        // "Make Default", or "Default" on the default host.
        QRect trailing;
        QRect edit;
        QRect remove;
    };

    // The row's insets, as the page's rows had them.
    static constexpr int horizontalPadding = 12;
    static constexpr int verticalPadding = 8;
    static constexpr int nameSpacing = 1;

    void updateMetrics();
    void updateHeight();
    void placeControls();
    void restoreCurrent();
    RowGeometry geometry(const QRect& content, bool isDefault) const;
    QRect rowContent(int row) const;
    std::optional<Hit> hitAt(const QPoint& position) const;
    void updateHit(const std::optional<Hit>& hit);
    void setHovered(std::optional<Hit> hit);
    void trigger(Hit hit);
    QString rowText(const QString& text, const QFont& font, int width) const;

    ImageHostListModel hosts_;
    ActionHandler handler_;
    ImageHostRowControls* controls_ = nullptr;
    int controlsRow_ = -1;
    // The current host, known while the store's list still matched the rows.
    std::optional<base::Uuid> currentID_;
    int restoreRow_ = -1;
    bool restoreSelected_ = false;
    bool resetting_ = false;
    int contentHeight_ = 0;
    int nameHeight_ = 0;
    int kindHeight_ = 0;
    int spacing_ = 6;
    std::optional<Hit> hovered_;
    std::optional<Hit> pressed_;
    bool pressedInside_ = false;
};

} // namespace quillarbor::imagehosting
