#include "app/library/SourceApplicationIconCache.h"

#include "platform/Workspace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace quillarbor {

SourceApplicationIconCache::SourceApplicationIconCache(const platform::Workspace* workspace, QObject* parent)
    : QObject(parent), workspace_(workspace)
{ }

SourceApplicationIconCache& SourceApplicationIconCache::shared()
{
    static QPointer<SourceApplicationIconCache> instance;
    if (!instance) {
        instance = new SourceApplicationIconCache(nullptr, QCoreApplication::instance());
    }
    return *instance;
}

void SourceApplicationIconCache::setWorkspace(const platform::Workspace* workspace)
{
    workspace_ = workspace;
    icons_.clear();
    misses_.clear();
}

QIcon SourceApplicationIconCache::icon(const std::optional<SourceApplication>& application)
{
    return application ? icon(*application) : QIcon();
}

QIcon SourceApplicationIconCache::icon(const SourceApplication& application)
{
    bool hasIdentifier = application.bundleIdentifier && !application.bundleIdentifier->empty();
    const std::string& key = hasIdentifier ? *application.bundleIdentifier : application.name;
    if (auto found = icons_.find(key); found != icons_.end()) {
        return found->second;
    }
    if (misses_.contains(key)) {
        return {};
    }
    QIcon found;
    if (hasIdentifier && workspace_ != nullptr) {
        if (std::optional<std::string> name
            = workspace_->applicationIconName(*application.bundleIdentifier)) {
            QString text = QString::fromStdString(*name);
            if (QFileInfo(text).isAbsolute()) {
                if (QFileInfo::exists(text)) {
                    found = QIcon(text);
                }
            } else {
                found = QIcon::fromTheme(text);
            }
        }
    }
    if (found.isNull()) {
        misses_.insert(key);
        return {};
    }
    icons_.emplace(key, found);
    return found;
}

void SourceApplicationIconCache::forgetMisses()
{
    misses_.clear();
}

void SourceApplicationIconCache::clear()
{
    icons_.clear();
    misses_.clear();
}

} // namespace quillarbor

#include "moc_SourceApplicationIconCache.cpp"
