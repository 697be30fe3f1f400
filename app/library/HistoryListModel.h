#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"

#include <cstdint>
#include <optional>
#include <vector>
#endif

#include <QAbstractListModel>

namespace quillarbor {

class AppModel;

// The library list's rows: AppModel::libraryEntries() cut to the result limit, pointing into
// the history's own entries rather than copying them (a listed entry may be a text of
// hundreds of megabytes or a list of 100,000 files). The pointers hold for the history
// generation they were read at; once it moves on a row reads as empty until the next
// refresh, so a row never points into a history that changed under it. A refresh that only added rows
// at the front (a new capture), removed rows (deletion) or added rows at the end (a raised
// limit) becomes row inserts and removes, which keeps the scroll position and the selection;
// the same rows with changed content become a data change; anything else resets.
class HistoryListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { EntryIdRole = Qt::UserRole + 1 };

    explicit HistoryListModel(AppModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The listed entries, empty while the history changed since the last refresh.
    std::vector<const ClipboardEntry*> entries() const;
    const ClipboardEntry* entryAt(int row) const;
    int rowOf(const Uuid& id) const;
    std::vector<Uuid> entryIDs() const;

    // Reads the model's list again; the list view calls it when anything it depends on changed.
    void refresh();

Q_SIGNALS:
    // After a refresh that changed the list of identifiers (order counts).
    void entryIDsChanged();

private:
    struct Row {
        Uuid id;
        const ClipboardEntry* entry = nullptr;
    };
    bool current() const;

    AppModel& model_;
    std::vector<Row> rows_;
    // The history generation the rows' pointers were read at.
    std::optional<std::uint64_t> generation_;
};

} // namespace quillarbor
