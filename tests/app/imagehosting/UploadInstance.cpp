// One instance's image hosting in a process of its own, for the tests of instances that run side
// by side on one temporary folder (TMPDIR), as two sessions of a user or two tests do. It says
// each step on its standard output, a line each:
//
//   hold <purpose>            claims a temporary folder of that purpose ("held <folder>") and
//                             keeps it until its standard input ends;
//   launch <base folder>      makes the image hosting over the settings in the base folder, as
//                             the application's launch does ("swept" once the launch's sweep of
//                             leftover upload folders is done), and ends;
//   upload <base folder> <image file>
//                             launches so, then uploads the file, unchanged, to the imgBB
//                             stand-in that QUILLARBOR_IMGBB_ENDPOINT and
//                             QUILLARBOR_IMAGE_HOSTING_CA_FILE name. Once the file is prepared
//                             ("prepared <folder>") the upload waits for a line on its standard
//                             input; then "phase <final phase>", "url <link>" or
//                             "error <message>", and the exit status is 0 for a complete upload.

#include "app/imagehosting/ImageHosting.h"

#include "base/ClaimedTemporaryFolder.h"
#include "base/Settings.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace quillarbor::imagehosting {
namespace {

// The key upload_standin.py takes.
constexpr const char* standInKey = "api-key-for-tests";

void say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::optional<std::string> environment(std::string_view name)
{
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

int hold(const std::string& purpose)
{
    auto folder = base::ClaimedTemporaryFolder::create(purpose);
    if (!folder) {
        say("error " + folder.error().message);
        return 1;
    }
    std::ofstream(folder->path() / "part") << "bytes of an upload";
    say("held " + folder->path().string());
    char ignored[64];
    while (::read(STDIN_FILENO, ignored, sizeof ignored) > 0) { }
    return 0;
}

// The image hosting of one launch over the settings in `base`, with the launch's sweep on a
// thread of its own as the application runs it off the main thread; `swept` runs on the main
// thread once the sweep is done.
class Launch {
public:
    Launch(const std::filesystem::path& base, std::function<void()> swept)
        : settings_(base / "settings.json"),
          hosting_(makeImageHosting({ .settings = settings_,
              .keychain = keychain_,
              .mainThread = mainThread_,
              .scheduler = scheduler_,
              .copyText = [](const std::string&) { return true; },
              .clipboardChangeCount = [] { return std::int64_t { 1 }; },
              .openImageHostingSettings = [] {},
              .background =
                  [this, swept = std::move(swept)](std::function<void()> work) {
                      sweep_ = std::thread([this, work = std::move(work), swept] {
                          work();
                          mainThread_.post([swept] {
                              say("swept");
                              swept();
                          });
                      });
                  },
              .testMode = true,
              .environment = environment }))
    { }
    ~Launch()
    {
        if (sweep_.joinable()) {
            sweep_.join();
        }
    }

    ImageHosting& hosting() { return *hosting_; }
    platform::MainThread& mainThread() { return mainThread_; }
    base::Scheduler& scheduler() { return scheduler_; }

private:
    base::Settings settings_;
    platform::QtMainThread mainThread_;
    platform::QtScheduler scheduler_;
    platform::FakeKeychain keychain_ { mainThread_ };
    std::thread sweep_;
    std::unique_ptr<ImageHosting> hosting_;
};

int launch(const std::filesystem::path& base, int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    Launch launched(base, [] { QCoreApplication::exit(0); });
    return QCoreApplication::exec();
}

// The upload of one file through the coordinator's real steps, the prepared file held until the
// test says "go".
class HeldUpload {
public:
    HeldUpload(Launch& launched, std::filesystem::path image)
        : launched_(launched), image_(std::move(image)), input_(STDIN_FILENO, QSocketNotifier::Read)
    {
        ImageUploadServices services = defaultImageUploadServices(
            launched.mainThread(), {}, imageUploadOptions(true, environment),
            [] { return std::int64_t { 1 }; }, [] {});
        services.prepare = [this, prepare = services.prepare](const ImageUploadSource& source,
                               const ImageHostProfile& profile, std::stop_token stop,
                               std::weak_ptr<void> alive, ImageUploadServices::PrepareCompletion completion) {
            prepare(source, profile, stop, alive,
                [this, completion](ImageUploadOutcome<PreparedImageUpload> prepared) {
                    if (prepared) {
                        say("prepared " + prepared->directory.path().string());
                    }
                    auto kept
                        = std::make_shared<ImageUploadOutcome<PreparedImageUpload>>(std::move(prepared));
                    held_ = [completion, kept] { completion(std::move(*kept)); };
                    releaseWhenTold();
                });
        };
        coordinator_ = std::make_unique<ImageUploadCoordinator>(
            launched.hosting().store(), launched.scheduler(), std::move(services));
        coordinator_->copyText = [](const std::string&) { return true; };
        QObject::connect(&input_, &QSocketNotifier::activated, [this] {
            char buffer[64];
            const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (count <= 0) {
                input_.setEnabled(false);
            }
            told_ = told_ || count > 0;
            releaseWhenTold();
        });
    }

    void start()
    {
        ImageHostProfile profile;
        profile.kind = ImageHostKind::imgBB;
        profile.name = "Instance";
        profile.encoding = ImageUploadEncoding::original;
        profile.linkFormat = ImageLinkFormat::url;
        launched_.hosting().store().saveProfile(
            profile, { standInKey, "", "" }, [this, id = profile.id](ImageHostingResult<void> saved) {
                if (!saved) {
                    say("error the host was not saved");
                    QCoreApplication::exit(1);
                    return;
                }
                coordinator_->startImageUpload(
                    ImageUploadSource::file(image_), "upload", image_.filename().string(), id, false);
                job_ = coordinator_->job("upload");
                job_->observe([this] { finishWhenEnded(); });
                finishWhenEnded();
            });
    }

private:
    void releaseWhenTold()
    {
        if (told_ && held_) {
            std::function<void()> release = std::exchange(held_, {});
            release();
        }
    }

    void finishWhenEnded()
    {
        if (!job_ || job_->running() || reported_) {
            return;
        }
        reported_ = true;
        say("phase " + job_->phase());
        if (job_->result()) {
            say("url " + job_->result()->url);
        }
        if (job_->error()) {
            say("error " + *job_->error());
        }
        QCoreApplication::exit(job_->phase() == uploadPhase::complete ? 0 : 1);
    }

    Launch& launched_;
    const std::filesystem::path image_;
    QSocketNotifier input_;
    std::unique_ptr<ImageUploadCoordinator> coordinator_;
    std::shared_ptr<ImageUploadJob> job_;
    std::function<void()> held_;
    bool told_ = false;
    bool reported_ = false;
};

int upload(const std::filesystem::path& base, const std::filesystem::path& image, int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    Launch launched(base, [] {});
    HeldUpload upload(launched, image);
    upload.start();
    return QCoreApplication::exec();
}

} // namespace
} // namespace quillarbor::imagehosting

int main(int argc, char** argv)
{
    using namespace quillarbor::imagehosting;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "hold" && argc == 3) {
        return hold(argv[2]);
    }
    if (mode == "launch" && argc == 3) {
        return launch(argv[2], argc, argv);
    }
    if (mode == "upload" && argc == 4) {
        return upload(argv[2], argv[3], argc, argv);
    }
    std::fputs("usage: hold <purpose> | launch <base folder> | upload <base folder> <image file>\n", stderr);
    return 2;
}
