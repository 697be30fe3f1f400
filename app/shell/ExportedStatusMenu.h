#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>

#ifndef Q_MOC_RUN
#include "app/shell/StatusMenu.h"
#include "app/shell/StatusNotifierItem.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#endif

namespace quillarbor {

// The status menu as a StatusNotifierItem exports it: the rows the panel has, what their ids
// do, and the rows' icons, made once per symbol and scheme. Main thread; the item must
// outlive it.
class ExportedStatusMenu {
public:
    // `headerImage` draws the header row's glyph in the scheme of the moment.
    ExportedStatusMenu(StatusNotifierItem& item, std::function<QImage()> headerImage);

    // Hands the rows to the item when they differ from those it has.
    void update(const std::vector<StatusMenuItem>& items);
    // What the row with this id does; none for rows that do nothing.
    const std::pair<StatusMenuAction, std::string>* action(int id) const;
    // After the scheme changed: the icons are made again at the next update.
    void forgetIcons() { icons_.clear(); }

    // The icon of a header's status row: a warning's own symbol, else a dot that is green
    // while copies are recorded.
    static QIcon statusIcon(const StatusMenuItem& item);

private:
    std::vector<StatusNotifierItem::Row> rowsOf(const std::vector<StatusMenuItem>& items);
    void exportIcon(StatusNotifierItem::Row& row, const StatusMenuItem& item);

    StatusNotifierItem& item_;
    std::function<QImage()> headerImage_;
    // What the item has, and what its rows' ids do.
    std::vector<StatusNotifierItem::Row> exported_;
    std::unordered_map<int, std::pair<StatusMenuAction, std::string>> actions_;
    // Theme icon names or PNGs of the exported rows, by symbol; emptied when the scheme changes.
    std::unordered_map<std::string, std::pair<QString, QByteArray>> icons_;
};

} // namespace quillarbor
