#include "app/shell/ExportedStatusMenu.h"

#include "app/ui/AppAppearance.h"
#include "app/ui/SymbolIcons.h"

#include <QBuffer>
#include <QColor>
#include <QPixmap>

namespace quillarbor {

namespace {

QIcon fixedColourIcon(std::string_view symbol, const QColor& color)
{
    QIcon icon;
    for (int pixels : { 16, 32 }) {
        const QPixmap pixmap = QPixmap::fromImage(symbolImage(symbol, pixels, color));
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(pixmap, QIcon::Disabled);
    }
    return icon;
}

} // namespace

ExportedStatusMenu::ExportedStatusMenu(StatusNotifierItem& item, std::function<QImage()> headerImage)
    : item_(item), headerImage_(std::move(headerImage))
{ }

QIcon ExportedStatusMenu::statusIcon(const StatusMenuItem& item)
{
    return item.warning
        ? fixedColourIcon(item.symbol, warningColor())
        : fixedColourIcon("circle.fill", item.active ? QColor(0x34, 0xc7, 0x59) : QColor(0x8e, 0x8e, 0x93));
}

const std::pair<StatusMenuAction, std::string>* ExportedStatusMenu::action(int id) const
{
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : &found->second;
}

void ExportedStatusMenu::exportIcon(StatusNotifierItem::Row& row, const StatusMenuItem& item)
{
    std::string key;
    switch (item.kind) {
    case StatusMenuItem::Kind::headerTitle:
        key = isDarkAppearance() ? "header dark" : "header light";
        break;
    case StatusMenuItem::Kind::headerStatus:
        key = item.warning ? "warning " + item.symbol : item.active ? "dot active" : "dot inactive";
        break;
    case StatusMenuItem::Kind::headerDetail:
    case StatusMenuItem::Kind::separator:
        return;
    case StatusMenuItem::Kind::item:
        if (item.symbol.empty()) {
            return;
        }
        key = item.symbol;
        break;
    }
    auto found = icons_.find(key);
    if (found == icons_.end()) {
        QIcon icon;
        switch (item.kind) {
        case StatusMenuItem::Kind::headerTitle:
            icon = QIcon(QPixmap::fromImage(headerImage_()));
            break;
        case StatusMenuItem::Kind::headerStatus:
            icon = statusIcon(item);
            break;
        default:
            icon = symbolIcon(item.symbol);
            break;
        }
        // A theme icon goes by its name, which the panel finds in the same theme; any other
        // as the pixels of its 16-pixel form.
        std::pair<QString, QByteArray> exported;
        if (!icon.name().isEmpty()) {
            exported.first = icon.name();
        } else if (!icon.isNull()) {
            QBuffer png(&exported.second);
            png.open(QIODevice::WriteOnly);
            icon.pixmap(16).save(&png, "PNG");
        }
        found = icons_.emplace(std::move(key), std::move(exported)).first;
    }
    row.iconName = found->second.first;
    row.iconPng = found->second.second;
}

std::vector<StatusNotifierItem::Row> ExportedStatusMenu::rowsOf(const std::vector<StatusMenuItem>& items)
{
    std::vector<StatusNotifierItem::Row> rows;
    rows.reserve(items.size());
    for (const StatusMenuItem& item : items) {
        StatusNotifierItem::Row& row = rows.emplace_back();
        if (item.kind == StatusMenuItem::Kind::separator) {
            row.separator = true;
            continue;
        }
        exportIcon(row, item);
        row.label = QString::fromStdString(item.title);
        if (item.kind != StatusMenuItem::Kind::item) {
            row.enabled = false;
        } else if (!item.submenu.empty()) {
            row.submenu = true;
            row.children = rowsOf(item.submenu);
        } else {
            if (!item.shortcutText.empty()) {
                row.label += QLatin1Char('\t') + QString::fromStdString(item.shortcutText);
            }
            row.enabled = item.enabled && item.action != StatusMenuAction::none;
        }
    }
    return rows;
}

void ExportedStatusMenu::update(const std::vector<StatusMenuItem>& items)
{
    std::vector<StatusNotifierItem::Row> made = rowsOf(items);
    if (made == exported_) {
        return;
    }
    exported_ = std::move(made);
    const std::vector<int> ids = item_.setMenu(exported_);
    // The ids come depth first in the rows' order; only rows that can be chosen do something.
    actions_.clear();
    std::size_t next = 0;
    const std::function<void(const std::vector<StatusMenuItem>&)> walk
        = [&](const std::vector<StatusMenuItem>& level) {
              for (const StatusMenuItem& item : level) {
                  const int id = ids.at(next++);
                  if (item.kind == StatusMenuItem::Kind::item && item.submenu.empty() && item.enabled
                      && item.action != StatusMenuAction::none) {
                      actions_.emplace(id, std::pair(item.action, item.representedObject));
                  }
                  walk(item.submenu);
              }
          };
    walk(items);
}

} // namespace quillarbor
