#include "app/imagehosting/ImageHosting.h"

#include "app/screenshot/document/ScreenshotOutput.h"
#include "base/Log.h"

#include <QFile>
#include <QSslCertificate>

namespace quillarbor::imagehosting {

namespace {

class ApplicationImageHosting final : public ImageHosting {
public:
    explicit ApplicationImageHosting(ImageHostingServices& services)
        : store_(services.settings, services.keychain, services.mainThread),
          coordinator_(store_, services.scheduler,
              defaultImageUploadServices(services.mainThread, { .webpEncoder = bundledWebPEncoder() },
                  imageUploadOptions(services.testMode, services.environment),
                  std::move(services.clipboardChangeCount), std::move(services.openImageHostingSettings)))
    {
        coordinator_.copyText = std::move(services.copyText);
    }

    ImageHostingStore& store() override { return store_; }
    ImageUploadCoordinator& coordinator() override { return coordinator_; }

private:
    // The coordinator's jobs read the store: it goes first.
    ImageHostingStore store_;
    ImageUploadCoordinator coordinator_;
};

} // namespace

ImageUploadOptions imageUploadOptions(
    bool testMode, const std::function<std::optional<std::string>(std::string_view name)>& environment)
{
    ImageUploadOptions options;
    if (!testMode || !environment) {
        return options;
    }
    if (auto endpoint = environment("QUILLARBOR_IMGBB_ENDPOINT")) {
        options.imgBBEndpoint = *endpoint;
    }
    if (auto endpoint = environment("QUILLARBOR_NODEIMAGE_ENDPOINT")) {
        options.nodeImageEndpoint = *endpoint;
    }
    if (auto path = environment("QUILLARBOR_IMAGE_HOSTING_CA_FILE")) {
        QFile file(QString::fromStdString(*path));
        if (file.open(QIODevice::ReadOnly)) {
            options.extraAuthorities = QSslCertificate::fromData(file.read(1'000'000), QSsl::Pem);
        }
        if (options.extraAuthorities.isEmpty()) {
            base::log::error(base::LogCategory::Lifecycle, "No test authority could be read from {}", *path);
        }
    }
    return options;
}

std::unique_ptr<ImageHosting> makeImageHosting(ImageHostingServices services)
{
    if (services.background) {
        services.background([] { removeLeftoverUploadFolders(); });
    }
    return std::make_unique<ApplicationImageHosting>(services);
}

} // namespace quillarbor::imagehosting
