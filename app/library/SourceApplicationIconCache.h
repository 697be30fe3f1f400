#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#endif

#include <QIcon>
#include <QObject>

namespace quillarbor::platform {
class Workspace;
} // namespace quillarbor::platform

namespace quillarbor {

// Icons of the applications entries were copied from, shared by the library rows and the
// Quick Panel cards. An application is found by its identifier (the desktop-file id) and its
// desktop file's Icon, a theme name or a file; the icon is kept under the identifier, else
// the name. An application without identifier, not installed or without an icon is a miss,
// remembered until forgetMisses() (the installed applications changed) so no paint asks
// the desktop again. Bound to the main thread.
class SourceApplicationIconCache final : public QObject {
    Q_OBJECT
public:
    explicit SourceApplicationIconCache(
        const platform::Workspace* workspace = nullptr, QObject* parent = nullptr);

    // The instance of the process; it finds nothing until setWorkspace() is called.
    static SourceApplicationIconCache& shared();
    void setWorkspace(const platform::Workspace* workspace);

    // A null icon for none.
    QIcon icon(const std::optional<SourceApplication>& application);
    QIcon icon(const SourceApplication& application);

    void forgetMisses();
    // The icon theme changed.
    void clear();

private:
    const platform::Workspace* workspace_;
    std::unordered_map<std::string, QIcon> icons_;
    std::set<std::string> misses_;
};

} // namespace quillarbor
