#include "app/shell/AgentPagesHosting.h"

#include "app/model/AppModel.h"
#include "base/ChildProcess.h"

namespace quillarbor {

bool AppModelAgentPagesHost::copyText(std::string_view text)
{
    return model_.copyText(text, model_.pasteboard());
}

void AppModelAgentPagesHost::setTransientMessage(std::string message)
{
    model_.setTransientMessage(std::move(message));
}

std::filesystem::path applicationHelpersFolder()
{
    auto folder = base::executableDirectory();
    if (!folder) {
        return {};
    }
    return (*folder / ".." / "libexec" / "quillarbor").lexically_normal();
}

std::function<std::unique_ptr<PairingRequestStore>(AppModel&)> pairingStoreFactory(
    PairingStoreServices services)
{
    return [services](AppModel& model) {
        return std::make_unique<PairingRequestStore>(PairingRequestStore::Services {
            .settings = model.settings(),
            .scheduler = model.scheduler(),
            .mainThread = model.mainThread(),
            .notifications = services.notifications,
            .baseFolder = model.baseURL(),
            .helpersFolder = services.helpersFolder,
            .prompt = services.prompt,
        });
    };
}

} // namespace quillarbor
