#include "app/imagehosting/ImageHosting.h"

#include "base/ClaimedTemporaryFolder.h"
#include "base/Settings.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"

#include <QSslConfiguration>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace quillarbor::imagehosting {
namespace {

// The temporary folder of the process, pointed at a private one for the test.
class ScopedTemporaryRoot {
public:
    explicit ScopedTemporaryRoot(const std::filesystem::path& root)
    {
        if (const char* previous = std::getenv("TMPDIR")) {
            previous_ = previous;
        }
        ::setenv("TMPDIR", root.c_str(), 1);
    }
    ~ScopedTemporaryRoot()
    {
        if (previous_) {
            ::setenv("TMPDIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

private:
    std::optional<std::string> previous_;
};

class ImageHostingLaunchTest : public ::testing::Test {
protected:
    std::unique_ptr<ImageHosting> make(
        std::function<std::optional<std::string>(std::string_view)> environment = {})
    {
        return makeImageHosting({ .settings = settings_,
            .keychain = keychain_,
            .mainThread = mainThread_,
            .scheduler = scheduler_,
            .copyText =
                [this](const std::string& text) {
                    copied_.push_back(text);
                    return true;
                },
            .clipboardChangeCount = [] { return std::int64_t { 7 }; },
            .openImageHostingSettings = [this] { ++settingsOpened_; },
            .background = [this](std::function<void()> work) { background_.push_back(std::move(work)); },
            .testMode = true,
            .environment = std::move(environment) });
    }

    base::Settings settings_;
    platform::FakeMainThread mainThread_;
    platform::FakeKeychain keychain_ { mainThread_ };
    testing::ManualScheduler scheduler_;
    std::vector<std::string> copied_;
    int settingsOpened_ = 0;
    std::vector<std::function<void()>> background_;
};

TEST_F(ImageHostingLaunchTest, LeftoverUploadFoldersGoOffTheMainThreadAndNothingElseDoes)
{
    testing::TemporaryDirectory root;
    const ScopedTemporaryRoot scoped(root.path());
    // What a crash left: folders whose lock file nobody holds.
    for (const char* folder : { "Quillarbor-ImageUpload-1E6C", "Quillarbor-UploadBody-77AA",
             "Quillarbor-Export-12", "Other-ImageUpload-1" }) {
        testing::writeFile(root / folder / base::ClaimedTemporaryFolder::ownerFileName, "");
        testing::writeFile(root / folder / "image.png", "png");
    }
    // A file with our prefix is not one of our folders.
    testing::writeFile(root / "Quillarbor-ImageUpload-note", "keep");

    const std::unique_ptr<ImageHosting> hosting = make();
    ASSERT_EQ(background_.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(root / "Quillarbor-ImageUpload-1E6C")) << "swept on the main thread";
    background_.front()();

    EXPECT_EQ(testing::namesIn(root.path()),
        (std::vector<std::string> {
            "Other-ImageUpload-1", "Quillarbor-Export-12", "Quillarbor-ImageUpload-note" }));
}

TEST_F(ImageHostingLaunchTest, TheCoordinatorCopiesThroughTheApplicationAndOpensItsSettings)
{
    const std::unique_ptr<ImageHosting> hosting = make();
    ASSERT_TRUE(hosting->coordinator().copyText);
    EXPECT_TRUE(hosting->coordinator().copyText("![image](https://images.example.com/a.png)"));
    EXPECT_EQ(copied_, (std::vector<std::string> { "![image](https://images.example.com/a.png)" }));

    // No host yet: an upload opens the Image Hosting page and makes no job.
    hosting->coordinator().startImageUpload(
        ImageUploadSource::test(), "test", "Test Image", std::nullopt, true);
    EXPECT_EQ(settingsOpened_, 1);
    EXPECT_TRUE(hosting->coordinator().jobs().empty());
}

TEST(ImageUploadOptionsTest, OnlyTestModeReplacesTheHostsAndAuthorities)
{
    testing::TemporaryDirectory folder;
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    ASSERT_FALSE(system.isEmpty());
    testing::writeFile(folder / "authority.pem", system.front().toPem().toStdString());
    testing::writeFile(folder / "garbage.pem", "not a certificate");
    const ImageUploadOptions real;

    struct Case {
        const char* name;
        bool testMode;
        std::string authorityFile;
        bool replaced;
        qsizetype authorities;
    };
    for (const Case& c : { Case { "outside test mode", false, "authority.pem", false, 0 },
             Case { "test mode", true, "authority.pem", true, 1 },
             Case { "unreadable authority", true, "garbage.pem", true, 0 },
             Case { "missing authority", true, "missing.pem", true, 0 } }) {
        SCOPED_TRACE(c.name);
        const std::map<std::string, std::string, std::less<>> values { { "QUILLARBOR_IMGBB_ENDPOINT",
                                                                           "https://127.0.0.1:4443/imgbb" },
            { "QUILLARBOR_NODEIMAGE_ENDPOINT", "https://127.0.0.1:4443/nodeimage" },
            { "QUILLARBOR_IMAGE_HOSTING_CA_FILE", (folder / c.authorityFile).string() } };
        const ImageUploadOptions options
            = imageUploadOptions(c.testMode, [&values](std::string_view name) -> std::optional<std::string> {
                  if (auto found = values.find(name); found != values.end()) {
                      return found->second;
                  }
                  return std::nullopt;
              });
        EXPECT_EQ(options.imgBBEndpoint, c.replaced ? "https://127.0.0.1:4443/imgbb" : real.imgBBEndpoint);
        EXPECT_EQ(options.nodeImageEndpoint,
            c.replaced ? "https://127.0.0.1:4443/nodeimage" : real.nodeImageEndpoint);
        EXPECT_EQ(options.extraAuthorities.size(), c.authorities);
    }
}

} // namespace
} // namespace quillarbor::imagehosting
