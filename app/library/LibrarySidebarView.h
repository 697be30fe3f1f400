#pragma once

#ifndef Q_MOC_RUN
#include "app/core/ClipboardEntry.h"
#include "app/core/LibraryFilter.h"

#include <array>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>
#endif

#include <QTreeWidget>

namespace quillarbor {

class AppModel;

// The library's left-hand column: the categories with the number of entries in each, which
// set the model's category filter. The counts cover the whole history (not the search or
// the source filter) and are taken in one pass when the history changes, not at every
// selection change.
class LibrarySidebarView final : public QTreeWidget {
    Q_OBJECT
public:
    explicit LibrarySidebarView(AppModel& model, QWidget* parent = nullptr);

    static std::string_view systemImage(LibraryFilter filter);
    // Every filter's count over these entries, in one walk.
    static std::map<LibraryFilter, std::int64_t> counts(const std::vector<ClipboardEntry>& entries);

    std::int64_t count(LibraryFilter filter) const;
    // The filters of the rows, in order.
    std::vector<LibraryFilter> rowFilters() const;
    LibraryFilter selectedFilter() const;
    // Selects the row of that filter as the user would.
    void choose(LibraryFilter filter);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();
    using Tally = std::array<std::int64_t, std::size(allLibraryFilters)>;
    static std::map<LibraryFilter, std::int64_t> fromTally(const Tally& tally);
    static void countEntry(Tally& tally, const ClipboardEntry& entry, ClipboardKind kind);
    // An entry's effective kind is decided by parsing its text; it changes only with its
    // content, so it is remembered per entry and fingerprint across recounts.
    ClipboardKind kindOf(const ClipboardEntry& entry);
    void recount();
    void applyFilter();
    QTreeWidgetItem* itemOf(LibraryFilter filter) const;

    AppModel& model_;
    std::map<LibraryFilter, std::int64_t> counts_;
    std::map<LibraryFilter, QTreeWidgetItem*> items_;
    struct KnownKind {
        std::string fingerprint;
        std::int64_t revision = 0;
        ClipboardKind kind = ClipboardKind::other;
    };
    std::unordered_map<Uuid, KnownKind> kinds_;
    bool applying_ = false;
};

} // namespace quillarbor
