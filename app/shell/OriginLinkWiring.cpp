#include "app/settings/SettingsDestination.h"
#include "app/settings/SettingsNavigation.h"
#include "app/shell/AgentPagesHosting.h"
#include "app/shell/LaunchWiring.h"
#include "app/shell/OriginLinkHosting.h"
#include "app/update/AppUpdater.h"

namespace quillarbor::launch {

void wireStorageAndUpdates(ShellComponents& components, HistoryOpening& history, PlatformServices& platform,
    base::Settings& settings, AppDelegate*& launched)
{
    components.originLink = originLinkServiceHost();
    components.openedStorage = [&storage = history.storage] { return storage.get(); };
    components.makeUpdateController = AppUpdater::applicationControllerFactory(
        platform.scheduler, platform.mainThread, settings, processEnvironment, [&launched] {
            if (launched) {
                launched->requestQuit(QuitRequest::user);
            } else {
                QCoreApplication::quit();
            }
        });
}

// The Agents page and the pairing store are built with the model; the page host is the
// settings window's too, so the Agents settings page shows the same connections.
void wireOriginLink(ShellComponents& components, AgentConnections& agents, const LaunchObjects& launch)
{
    components.makePairingStore = [&agents, &agentPagesHost = launch.settingsAndHosting.agentPagesHost,
                                      &launched = launch.launched](AppModel& model) {
        agentPagesHost = std::make_unique<AppModelAgentPagesHost>(model);
        agents.agentsPage = std::make_unique<AgentsPageWindow>(*agentPagesHost, model.settings(),
            [&launched] { return launched ? launched->pairingStore() : nullptr; });
        agents.agentsPage->setPresenter([] { openSettings(SettingsDestination::agents); });
        return pairingStoreFactory(
            { .notifications = agents.notifications, .prompt = agents.agentsPage.get() })(model);
    };
}

} // namespace quillarbor::launch
