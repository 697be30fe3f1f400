#include "app/model/ShellNotifications.h"

namespace quillarbor {

ShellNotifications& ShellNotifications::instance()
{
    static ShellNotifications notifications;
    return notifications;
}

} // namespace quillarbor

#include "moc_ShellNotifications.cpp"
