#include "app/shell/GlobalHotKey.h"

#include "platform/HotKeys.h"

namespace quillarbor {

GlobalHotKey::GlobalHotKey(platform::HotKeys& hotKeys, std::uint32_t identifier, std::function<void()> action)
    : hotKeys_(hotKeys), identifier_(identifier), action_(std::move(action))
{ }

GlobalHotKey::~GlobalHotKey()
{
    unregister();
}

bool GlobalHotKey::registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers)
{
    unregister();
    registered_ = !hotKeys_.registerHotKey(identifier_, keyCode, modifiers, action_).has_value();
    return registered_;
}

void GlobalHotKey::unregister()
{
    if (registered_) {
        hotKeys_.unregisterHotKey(identifier_);
        registered_ = false;
    }
}

} // namespace quillarbor
