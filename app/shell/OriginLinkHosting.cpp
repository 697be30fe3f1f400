#include "app/shell/OriginLinkHosting.h"

#include "app/model/AppModel.h"
#include "app/originlink/OriginLinkService.h"

namespace quillarbor {

namespace {

class ServiceHost final : public OriginLinkHost {
public:
    explicit ServiceHost(AppModel& model)
        : service_(model.history(), model.baseURL(), model.settings(), model.mainThread())
    { }

    base::Result<void> start(const std::filesystem::path& socketFile) override
    {
        return service_.start(socketFile);
    }
    void stop() override { service_.stop(); }
    OriginBroker* broker() override { return &service_.broker(); }

private:
    OriginLinkService service_;
};

} // namespace

OriginLinkHostFactory originLinkServiceHost()
{
    return [](AppModel& model) { return std::make_unique<ServiceHost>(model); };
}

} // namespace quillarbor
