#include "app/model/AppModel.h"

#include "app/history/StoredPayloadText.h"
#include "app/localization/LocalizedContent.h"
#include "app/originlink/OriginBroker.h"
#include "app/originlink/OriginHistoryAccess.h"
#include "app/originlink/OriginPasteboardSnapshot.h"
#include "app/originlink/OriginalImageReference.h"
#include "app/pasteboard/CapturePolicy.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "app/shell/OriginLinkHosting.h"
#include "app/ui/FileManager.h"
#include "base/Sha256.h"
#include "base/Url.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/history/RawConnection.h"
#include "tests/app/model/ShellTestEnvironment.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TestImages.h"

#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <future>
#include <thread>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using testing::RecordingOriginLinkHost;

// A text entry as a capture makes it: its own fingerprint, created now.
ClipboardEntry captured(std::string text)
{
    ClipboardEntry entry = testing::textEntry(text);
    entry.fingerprint = contentFingerprint({ fingerprintPart(0, "public.utf8-plain-text", text) });
    entry.createdAt = std::chrono::system_clock::now();
    return entry;
}

class AppModelTest : public ::testing::Test {
protected:
    std::unique_ptr<AppModel> makeModel(OriginLinkHostFactory originLink = {})
    {
        auto model = AppModel::create(env.services(std::move(originLink)));
        EXPECT_TRUE(model) << (model ? "" : model.error());
        return model ? std::move(*model) : nullptr;
    }

    // Runs the watcher's timers and what its processing queue hands back until `done` holds.
    static bool pump(testing::ShellTestEnvironment& env, const std::function<bool()>& done)
    {
        for (int round = 0; round < 400; ++round) {
            env.scheduler.advance(50ms);
            env.mainThread.runPending();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // Runs the watcher until it has settled on what the pasteboard holds now.
    static bool pumpUntilSettled(testing::ShellTestEnvironment& env, AppModel& model)
    {
        return pump(env, [&] {
            const PasteboardPollState& state = model.watcher()->pollState();
            return state.lastChangeCount() == env.pasteboard.changeCount() && !state.hasPendingChange();
        });
    }

    static std::string pasteboardText(const platform::FakePasteboard& pasteboard)
    {
        return pasteboard.itemString(0, pasteboardTypes::string).value_or("<none>");
    }

    testing::ShellTestEnvironment env;
};

TEST_F(AppModelTest, ConstructionBuildsTheStorageAndStartsNothing)
{
    std::unique_ptr<AppModel> model = makeModel();
    ASSERT_TRUE(model);
    const std::filesystem::path base = env.baseFolder();
    EXPECT_EQ(model->baseURL(), base);
    for (const char* path : { "Assets/originals", "Assets/Thumbnails", "Database/history.sqlite" }) {
        EXPECT_TRUE(std::filesystem::exists(base / path)) << path;
    }
    EXPECT_EQ(testing::modeOf(base) & 0777, 0700);
    EXPECT_FALSE(model->watcher()->isWatching());
    EXPECT_FALSE(model->isServingOriginLink());
    EXPECT_FALSE(std::filesystem::exists(base / "Runtime"));
    EXPECT_EQ(model->screenshots(), nullptr);
    EXPECT_EQ(model->libraryResultLimit(), 100);
    EXPECT_FALSE(env.settings.value(captureSettings::captureEnabled))
        << "construction writes no capture switch";
}

TEST_F(AppModelTest, ABaseFolderOpenToOthersIsMadeOwnerOnly)
{
    const std::filesystem::path base = env.baseFolder();
    std::filesystem::create_directories(base);
    ::chmod(base.c_str(), 0755);
    std::unique_ptr<AppModel> model = makeModel();
    ASSERT_TRUE(model);
    EXPECT_EQ(testing::modeOf(base) & 0777, 0700);
}

TEST_F(AppModelTest, PreviewAutoHideDefaultTellsAFirstRunFromAnExistingInstallation)
{
    EXPECT_EQ(makeModel()->baseURL(), env.baseFolder());
    EXPECT_EQ(env.settings.optionalInteger("screenshot.previewAutoHideSeconds"), 30) << "first run";

    (void)env.settings.remove("screenshot.previewAutoHideSeconds");
    makeModel();
    EXPECT_EQ(env.settings.optionalInteger("screenshot.previewAutoHideSeconds"), 0) << "existing database";

    (void)env.settings.setInteger("screenshot.previewAutoHideSeconds", 12);
    makeModel();
    EXPECT_EQ(env.settings.optionalInteger("screenshot.previewAutoHideSeconds"), 12)
        << "a stored value stays";
}

TEST_F(AppModelTest, StorageThatCannotBeSetUpGivesTheExitMessage)
{
    struct Case {
        std::string name;
        std::function<void(const std::filesystem::path& base)> prepare;
        std::string expected;
    };
    const std::vector<Case> cases {
        { "base folder is a file", [](const auto& base) { testing::writeFile(base, "not a folder"); }, "" },
        { "database is a folder",
            [](const auto& base) { std::filesystem::create_directories(base / "Database/history.sqlite"); },
            "Could not open history database" },
        { "assets folder is a file", [](const auto& base) { testing::writeFile(base / "Assets", "x"); }, "" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        testing::ShellTestEnvironment failing;
        test.prepare(failing.baseFolder());
        auto model = AppModel::create(failing.services());
        ASSERT_FALSE(model);
        EXPECT_FALSE(model.error().empty());
        EXPECT_NE(model.error().find(test.expected), std::string::npos) << model.error();
        EXPECT_EQ(AppModel::storageFailureMessage(model.error()),
            "Quillarbor could not initialize local storage: " + model.error());
    }
}

// The launch opens the storage on a thread of its own and hands it over: the model starts the
// same history as one that opens it itself, with the repairs and limits applied at its start.
TEST_F(AppModelTest, StorageOpenedAheadOnAnotherThreadStartsTheSameHistory)
{
    const std::filesystem::path base = env.baseFolder();
    const auto now = std::chrono::system_clock::now();
    {
        auto database = HistoryDatabase::open(base / "Database/history.sqlite");
        ASSERT_TRUE(database);
        std::vector<ClipboardEntry> entries;
        for (int i = 0; i < 4; ++i) {
            ClipboardEntry entry = testing::textEntry("entry " + std::to_string(i));
            entry.createdAt = now - std::chrono::minutes(i);
            entries.push_back(std::move(entry));
        }
        // Past the default 30 days: the limits move it to the trash when the store starts.
        entries.back().createdAt = now - std::chrono::days(40);
        ASSERT_TRUE(database->saveEntries(entries));
    }
    auto listing = [](AppModel& model) {
        std::vector<std::pair<std::string, bool>> listed;
        for (const ClipboardEntry& entry : model.history().entries()) {
            listed.emplace_back(
                entry.items.at(0).representations.at(0).inlineText.value_or(""), entry.isInTrash());
        }
        return listed;
    };

    AppModel::Services services = env.services();
    auto opening = std::async(std::launch::async, [&] { return AppModel::openStorage(base, env.settings); });
    services.openedStorage = [&opening] { return opening.get(); };
    auto model = AppModel::create(std::move(services));
    ASSERT_TRUE(model) << model.error();
    const std::vector<std::pair<std::string, bool>> expected { { "entry 0", false }, { "entry 1", false },
        { "entry 2", false }, { "entry 3", true } };
    EXPECT_EQ(listing(**model), expected);
    EXPECT_FALSE((*model)->history().storageError());
    EXPECT_EQ(env.settings.optionalInteger("screenshot.previewAutoHideSeconds"), 0) << "an existing database";
    model->reset();

    // What the file now holds, as a model opening it itself reads it.
    EXPECT_EQ(listing(*makeModel()), expected);

    // A failure found ahead is the model's failure, with the same text.
    testing::ShellTestEnvironment failing;
    std::filesystem::create_directories(failing.baseFolder() / "Database/history.sqlite");
    AppModel::Services failingServices = failing.services();
    failingServices.openedStorage
        = [&] { return AppModel::openStorage(failing.baseFolder(), failing.settings); };
    auto refused = AppModel::create(std::move(failingServices));
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("Could not open history database"), std::string::npos) << refused.error();
}

TEST(BaseFolderTest, TestModeAloneLetsTheEnvironmentNameTheFolder)
{
    struct Case {
        std::string name;
        std::map<std::string, std::string, std::less<>> variables;
        std::optional<std::filesystem::path> expected; // nothing: an error
    };
    const std::filesystem::path working = std::filesystem::current_path();
    const std::vector<Case> cases {
        { "test mode",
            { { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_APP_SUPPORT", "/tmp/qa" }, { "HOME", "/home/u" } },
            "/tmp/qa" },
        { "relative folder", { { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_APP_SUPPORT", "data/qa" } },
            working / "data/qa" },
        { "true is not test mode",
            { { "QUILLARBOR_TESTING", "true" }, { "QUILLARBOR_APP_SUPPORT", "/tmp/qa" },
                { "HOME", "/home/u" } },
            "/home/u/.local/share/Quillarbor" },
        { "01 is not test mode",
            { { "QUILLARBOR_TESTING", "01" }, { "QUILLARBOR_APP_SUPPORT", "/tmp/qa" },
                { "XDG_DATA_HOME", "/d" } },
            "/d/Quillarbor" },
        { "empty is not test mode",
            { { "QUILLARBOR_TESTING", "" }, { "QUILLARBOR_APP_SUPPORT", "/tmp/qa" },
                { "XDG_DATA_HOME", "/d" } },
            "/d/Quillarbor" },
        { "test mode without a folder", { { "QUILLARBOR_TESTING", "1" }, { "XDG_DATA_HOME", "/d" } },
            "/d/Quillarbor" },
        { "relative XDG_DATA_HOME is ignored", { { "XDG_DATA_HOME", "rel" }, { "HOME", "/home/u" } },
            "/home/u/.local/share/Quillarbor" },
        { "no home at all", {}, std::nullopt },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto result = resolveBaseFolder([&](std::string_view name) -> std::optional<std::string> {
            auto found = test.variables.find(name);
            return found == test.variables.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
        if (test.expected) {
            ASSERT_TRUE(result) << result.error().message;
            EXPECT_EQ(result->lexically_normal(), test.expected->lexically_normal());
        } else {
            EXPECT_FALSE(result);
        }
    }
}

TEST_F(AppModelTest, StartAndStopBringTheServicesUpAndDown)
{
    RecordingOriginLinkHost::Log log;
    std::unique_ptr<AppModel> model = makeModel(testing::recordingOriginLink(log));
    int serverChanges = 0;
    QObject::connect(model.get(), &AppModel::originSocketServerChanged, [&] { ++serverChanges; });

    model->start();
    EXPECT_EQ(env.settings.optionalBoolean(captureSettings::captureEnabled), true);
    EXPECT_TRUE(model->watcher()->isWatching());
    EXPECT_TRUE(model->isServingOriginLink());
    model->startOriginLink();
    EXPECT_EQ(log.calls,
        std::vector<std::string> { "start " + (env.baseFolder() / "Runtime/quillarbor.sock").string() })
        << "a second start creates no second server";

    model->stop();
    EXPECT_FALSE(model->watcher()->isWatching());
    EXPECT_FALSE(model->isServingOriginLink());
    EXPECT_EQ(log.calls.back(), "stop");
    EXPECT_EQ(serverChanges, 2);

    model->startOriginLink();
    EXPECT_TRUE(model->isServingOriginLink()) << "a stopped model may serve again";
    EXPECT_EQ(log.calls.size(), 3u);
}

TEST_F(AppModelTest, AStoredCaptureSwitchSurvivesStartAndAFailedServerBecomesAMessage)
{
    (void)env.settings.setBoolean(captureSettings::captureEnabled, false);
    RecordingOriginLinkHost::Log log { {}, "bind: Address already in use" };
    std::unique_ptr<AppModel> model = makeModel(testing::recordingOriginLink(log));
    model->start();
    EXPECT_EQ(env.settings.optionalBoolean(captureSettings::captureEnabled), false);
    EXPECT_TRUE(model->watcher()->isWatching()) << "the rest of start goes on";
    EXPECT_FALSE(model->isServingOriginLink());
    EXPECT_EQ(model->transientMessage(), "Origin Link could not start: bind: Address already in use");

    log.failure.reset();
    model->startOriginLink();
    EXPECT_TRUE(model->isServingOriginLink()) << "the next start tries again";
    model->stop();
}

TEST_F(AppModelTest, OnlyRecordedCapturesAreAnnounced)
{
    std::unique_ptr<AppModel> model = makeModel();
    int announced = 0;
    model->onSuccessfulCapture = [&] { ++announced; };
    ClipboardEntry entry = captured("first copy");
    model->handleCapturedPayload(entry);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(model->history().entries().size(), 1u);

    // The same text again right away merges into the first entry.
    ClipboardEntry again = captured("first copy");
    again.createdAt = entry.createdAt;
    model->handleCapturedPayload(again);
    EXPECT_EQ(model->history().entries().size(), 1u);
    EXPECT_EQ(announced, 1);
}

TEST_F(AppModelTest, OwnTextCopiesAreRecordedOnceUnderTheApplicationsName)
{
    std::unique_ptr<AppModel> model = makeModel();
    int announced = 0;
    model->onSuccessfulCapture = [&] { ++announced; };
    model->start();

    ASSERT_TRUE(model->copyText("https://example.org/upload/1", env.pasteboard));
    EXPECT_EQ(pasteboardText(env.pasteboard), "https://example.org/upload/1");
    ASSERT_EQ(model->history().entries().size(), 1u);
    const ClipboardEntry& recorded = model->history().entries()[0];
    ASSERT_TRUE(recorded.sourceApplication);
    EXPECT_EQ(recorded.sourceApplication->name, "Quillarbor");
    EXPECT_EQ(recorded.sourceApplication->bundleIdentifier, "wynmora.Quillarbor");
    EXPECT_EQ(announced, 1);

    // The watcher sees our write settle and drops it; a copy of another application after
    // it arrives through the same serial queue, so once that is in, ours would be too.
    env.pasteboard.copy(
        { { { platform::PasteboardFlavour::text("public.utf8-plain-text", "from another app") } } });
    ASSERT_TRUE(pump(env, [&] { return model->history().entries().size() >= 2; }));
    EXPECT_EQ(model->history().entries().size(), 2u);
    EXPECT_EQ(model->history().entries()[0].items[0].representations[0].inlineText, "from another app");
    EXPECT_EQ(announced, 2);
    model->stop();
}

TEST_F(AppModelTest, OwnCopiesWhileCaptureIsPausedReachOnlyThePasteboard)
{
    std::unique_ptr<AppModel> model = makeModel();
    const double inAnHour
        = std::chrono::duration<double>((std::chrono::system_clock::now() + 1h).time_since_epoch()).count();
    (void)env.settings.setReal(captureSettings::capturePausedUntil, inAnHour);
    EXPECT_TRUE(model->copyText("paused", env.pasteboard));
    EXPECT_EQ(pasteboardText(env.pasteboard), "paused");
    EXPECT_TRUE(model->history().entries().empty());

    env.pasteboard.setRefusesWrites(true);
    EXPECT_FALSE(model->copyText("refused", env.pasteboard));
    EXPECT_EQ(model->transientMessage(), std::nullopt) << "callers report a failed write";
}

TEST_F(AppModelTest, CopyActionsReportTheirOutcome)
{
    std::unique_ptr<AppModel> model = makeModel();
    const ClipboardEntry first = captured("one");
    const ClipboardEntry second = captured("two");
    model->handleCapturedPayload(first);
    model->handleCapturedPayload(second);
    PasteboardWriteResult written { 7, Uuid::random(), "fingerprint", std::chrono::system_clock::now() };

    struct Case {
        std::string name;
        std::optional<PasteboardWriteResult> result;
        std::vector<ClipboardEntry> entries;
        bool plain;
        bool announce;
        std::optional<std::string> message;
        bool succeeds;
    };
    const std::vector<Case> cases {
        { "nothing written", std::nullopt, { first }, false, true,
            "The item could not be placed on the clipboard.", false },
        { "one entry", written, { first }, false, true, "Copied", true },
        { "one entry as plain text", written, { first }, true, true, "Copied as plain text", true },
        { "two entries", written, { first, second }, false, true, "Copied 2 items", true },
        { "two entries as plain text", written, { first, second }, true, true, "Copied 2 items as plain text",
            true },
        { "no entries", written, {}, false, true, "Copied 0 items", true },
        { "not announced", written, { first, second }, false, false, std::nullopt, true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        model->setTransientMessage(std::nullopt);
        EXPECT_EQ(model->finishCopy(test.result, test.entries, test.plain, test.announce), test.succeeds);
        EXPECT_EQ(model->transientMessage(), test.message);
    }
    // Every successful copy counted one use of each entry it copied and recorded its write;
    // the failed one did neither.
    std::map<std::string, std::int64_t> uses;
    for (const ClipboardEntry& entry : model->history().entries()) {
        uses[entry.items[0].representations[0].inlineText.value()] = entry.useCount;
    }
    EXPECT_EQ(uses, (std::map<std::string, std::int64_t> { { "one", 5 }, { "two", 3 } }));
    EXPECT_EQ(model->watcher()->pendingSelfWrites().writes().size(), 6u);
}

TEST_F(AppModelTest, CopiesOfEntriesPutTheirContentOnThePasteboard)
{
    std::unique_ptr<AppModel> model = makeModel();
    model->start();
    const ClipboardEntry text = captured("copied back");
    model->handleCapturedPayload(text);
    EXPECT_TRUE(model->copy(text, false));
    EXPECT_EQ(pasteboardText(env.pasteboard), "copied back");
    EXPECT_EQ(model->transientMessage(), "Copied");

    std::vector<std::string> paths;
    std::vector<ClipboardRepresentation> urls;
    for (const char* name : { "a.txt", "b c.txt", "d.txt" }) {
        paths.push_back((env.folder / name).string());
        urls.push_back(testing::fileUrlRepresentation(base::fileUrlFromPath(paths.back())));
    }
    ClipboardEntry files = testing::entryWithItems(ClipboardKind::file, { urls });
    model->copyOriginalPaths(files);
    EXPECT_EQ(pasteboardText(env.pasteboard), paths[0] + "\n" + paths[1] + "\n" + paths[2]);
    EXPECT_EQ(model->transientMessage(), "Original path copied");

    model->copyOriginalPaths(testing::textEntry("no file here"));
    EXPECT_EQ(model->transientMessage(), "No local source file is available.");
    model->copyImageFile(testing::textEntry("no image here"));
    EXPECT_EQ(model->transientMessage(), "No local file is available.");

    ClipboardEntry image = testing::entryWithItems(
        ClipboardKind::image, { { testing::imageRepresentation("public.png", 40, 30) } });
    image.createdAt = std::chrono::system_clock::now();
    EXPECT_TRUE(model->copyOriginalImageReferences({ image }, true));
    EXPECT_EQ(model->transientMessage(), "Original image references copied");
    EXPECT_NE(
        pasteboardText(env.pasteboard).find("quillarbor://image/" + std::string(64, 'a')), std::string::npos)
        << pasteboardText(env.pasteboard);
    EXPECT_TRUE(env.pasteboard.itemString(0, pasteboardTypes::internalHandoff)) << "never recorded";
    model->setTransientMessage(std::nullopt);
    EXPECT_FALSE(model->copyOriginalImageReferences({ text }, false));
    EXPECT_EQ(model->transientMessage(), "No full-quality image file is available.");

    env.pasteboard.setRefusesWrites(true);
    EXPECT_FALSE(model->copy(text, true));
    EXPECT_EQ(model->transientMessage(), "The item could not be placed on the clipboard.");
    model->stop();
}

TEST_F(AppModelTest, OneFolderChooserServesTheWorkspaceSettingAndCopyToWorkspace)
{
    std::unique_ptr<AppModel> model = makeModel();
    std::vector<std::string> titles;
    std::function<void(std::optional<std::filesystem::path>)> answer;
    // The chooser answers later, as the dialog does once closed: nothing waits for it.
    model->folderChooser = [&](QWidget*, const std::string& title, auto done) {
        titles.push_back(title);
        answer = std::move(done);
    };

    const std::filesystem::path original = env.folder / "original.png";
    ASSERT_TRUE(QImage(8, 8, QImage::Format_ARGB32).save(QString::fromStdString(original.string()), "PNG"));
    ClipboardEntry image = testing::entryWithItems(
        ClipboardKind::image, { { testing::imageRepresentation("public.png", 8, 8) } });
    image.items[0].representations[0].setStoragePath(original.string());
    std::ifstream file(original, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    image.items[0].representations[0].sha256 = base::sha256HexString(bytes);
    const std::filesystem::path workspace = env.folder / "workspace";
    std::filesystem::create_directories(workspace);

    model->copyToWorkspace(image);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(pasteboardText(env.pasteboard), "<none>") << "the copy waits for the folder";
    answer(std::nullopt);
    EXPECT_FALSE(model->settings().optionalText("copyToWorkspace.folder")) << "cancelled: nothing kept";
    EXPECT_EQ(pasteboardText(env.pasteboard), "<none>");

    model->copyToWorkspace(image);
    ASSERT_EQ(titles.size(), 2u);
    answer(workspace);
    EXPECT_EQ(model->settings().optionalText("copyToWorkspace.folder"), workspace.string());
    EXPECT_EQ(model->transientMessage(), "Copied to workspace");
    const std::string relative = pasteboardText(env.pasteboard);
    EXPECT_TRUE(std::filesystem::is_regular_file(workspace / relative)) << relative;

    model->copyToWorkspace(image);
    EXPECT_EQ(titles.size(), 2u) << "the kept folder is not asked for again";

    // The settings page's chooser is the same one, with its own title and key.
    std::optional<std::filesystem::path> chosen;
    model->chooseWorkspace(
        true, nullptr, [&](std::optional<std::filesystem::path> folder) { chosen = folder; });
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles.back(), "Choose Workspace");
    answer(workspace);
    EXPECT_EQ(chosen, workspace);
    EXPECT_EQ(model->defaultWorkspacePath(), workspace.string());
    EXPECT_EQ(model->transientMessage(), "Workspace updated");
}

TEST_F(AppModelTest, MessagesFollowTheInterfaceLanguage)
{
    installAppLanguage(env.settings);
    (void)env.settings.setText(appLanguageKey, "de");
    std::unique_ptr<AppModel> model = makeModel();
    const ClipboardEntry text = testing::textEntry("Grüße");
    PasteboardWriteResult written { 1, Uuid::random(), "f", std::chrono::system_clock::now() };
    model->finishCopy(written, { text, text, text }, false, true);
    EXPECT_EQ(model->transientMessage(), "3 Einträge kopiert");
    (void)env.settings.setText(appLanguageKey, "en");
    model->finishCopy(written, { text }, false, true);
    EXPECT_EQ(model->transientMessage(), "Copied");
    uninstallAppLanguage();
}

TEST_F(AppModelTest, OnlyConnectedAgentsApplicationsReceiveOriginalReferences)
{
    std::unique_ptr<AppModel> model = makeModel();
    const std::string cursorApp = "com.todesktop.230313mzl4w4u92";
    EXPECT_FALSE(model->shouldAttachOriginalReferences(cursorApp)) << "no manifest: not connected";
    testing::writeFile(env.baseFolder() / "Integrations/Agents/cursor.json", "{}");
    testing::writeFile(env.baseFolder() / "Integrations/Agents/claude-code.json", "{}");
    EXPECT_TRUE(model->shouldAttachOriginalReferences(cursorApp));
    EXPECT_FALSE(model->shouldAttachOriginalReferences(std::nullopt));
    EXPECT_FALSE(model->shouldAttachOriginalReferences("org.gnome.TextEditor"));
    EXPECT_FALSE(model->agentAllowsOriginalReferences(AgentKind::claudeCode(), "com.anthropic.claude"))
        << "an agent without an application of its own never qualifies";

    struct Case {
        std::string key;
        bool stored;
    };
    for (const Case& test : { Case { "agentPermission.cursor.workspace", false },
             Case { "agentPermission.cursor.currentPrompt", false },
             Case { "agentOriginalReferences.cursor", false } }) {
        SCOPED_TRACE(test.key);
        ASSERT_TRUE(env.settings.setBoolean(test.key, test.stored));
        EXPECT_FALSE(model->agentAllowsOriginalReferences(AgentKind::cursor(), cursorApp));
        ASSERT_TRUE(env.settings.remove(test.key));
    }
    ASSERT_TRUE(env.settings.setText("agentOriginalReferences.cursor", "no"));
    EXPECT_TRUE(model->agentAllowsOriginalReferences(AgentKind::cursor(), cursorApp))
        << "a text counts as true";
}

TEST_F(AppModelTest, TheTaggerMarksARecordedImageForAConnectedAgentAndTheWatcherLeavesItAlone)
{
    const std::string registration = "0B7E6C1A-2F44-4E0B-8C1D-5A9F3E7B2C64";
    testing::writeFile(env.baseFolder() / "Integrations/Agents/cursor.json",
        R"({"agent":"cursor","clientID":"cursor-client","credentialHash":")" + std::string(64, 'c')
            + R"(","installedAt":"2026-01-01T00:00:00Z","registrationID":")" + registration + R"("})");
    std::unique_ptr<AppModel> model = makeModel(originLinkServiceHost());
    EXPECT_FALSE(model->originTagger()) << "the launch creates the tagger";
    model->start();
    ASSERT_TRUE(model->originTagger());
    EXPECT_TRUE(model->originTagger()->isStarted());
    OriginBroker* broker = model->originBroker();
    ASSERT_TRUE(broker);

    // Another application copies an image, and the watcher records it.
    const std::string png
        = testing::encodeImage(testing::patternPixels(8, 6, 3), testing::TestImageFormat::png);
    const std::string hash = base::sha256HexString(png);
    env.pasteboard.copy({ { { platform::PasteboardFlavour::data("public.png", png) } } });
    ASSERT_TRUE(pump(env, [&] { return model->history().entries().size() == 1; }));
    const ClipboardEntry recorded = model->history().entries()[0];

    // Cursor, named as its Linux package names it, comes to the front.
    const platform::RunningApplication cursor { "Cursor", "cursor", 4200 };
    env.workspace.bringToFront(cursor);
    ASSERT_TRUE(
        pump(env, [&] { return env.pasteboard.itemString(0, "com.quillarbor.asset-id").has_value(); }));
    EXPECT_EQ(env.pasteboard.itemString(0, "com.quillarbor.asset-id"), hash);
    // Acknowledged as the application's own write, which keeps the watcher away even when
    // another program strips the operation marker.
    const std::vector<PasteboardWriteResult>& ownWrites = model->watcher()->pendingSelfWrites().writes();
    ASSERT_FALSE(ownWrites.empty());
    EXPECT_EQ(ownWrites.back().changeCount, env.pasteboard.changeCount());
    EXPECT_EQ(ownWrites.back().expectedFingerprint, recorded.fingerprint);
    EXPECT_EQ(ownWrites.back().operationID.upperString(),
        env.pasteboard.itemString(0, pasteboardTypes::operationID));

    // The watcher passes over the republication without even reading it: a read of the
    // promised image while Cursor is in front would count as Cursor's paste.
    ASSERT_TRUE(pumpUntilSettled(env, *model));
    EXPECT_EQ(env.pasteboard.providerCalls(), 0);
    EXPECT_TRUE(broker->tickets().empty());

    // Cursor pastes: the hosted broker registers the agent and records a candidate ticket.
    EXPECT_EQ(env.pasteboard.itemData(0, "public.png"), png);
    ASSERT_EQ(broker->registrations().size(), 1u);
    EXPECT_EQ(broker->registrations()[0].id, *Uuid::parse(registration));
    ASSERT_EQ(broker->tickets().size(), 1u);
    EXPECT_EQ(broker->tickets()[0].targetAgentID, *Uuid::parse(registration));
    EXPECT_EQ(broker->tickets()[0].targetBundleID, "cursor");
    EXPECT_EQ(broker->tickets()[0].targetProcessID, cursor.processIdentifier);
    EXPECT_EQ(broker->tickets()[0].assetHashes, std::vector<std::string> { hash });

    // A later copy arrives through the same serial queue, so the republication would be in
    // by now had the watcher taken it: the image entry is untouched.
    env.pasteboard.copy({ { { platform::PasteboardFlavour::text("public.utf8-plain-text", "after") } } });
    ASSERT_TRUE(pump(env, [&] { return model->history().entries().size() >= 2; }));
    ASSERT_EQ(model->history().entries().size(), 2u);
    EXPECT_EQ(model->history().entries()[1], recorded);

    model->stop();
    EXPECT_FALSE(model->originTagger()->isStarted());
    EXPECT_FALSE(model->originBroker());
    env.pasteboard.copy({ { { platform::PasteboardFlavour::data("public.png", png) } } });
    env.workspace.bringToFront(cursor);
    env.mainThread.runPending();
    EXPECT_FALSE(env.pasteboard.itemString(0, "com.quillarbor.asset-id")) << "a stopped tagger hears nothing";
}

// The model keeps the tagger's image candidates from one activation to the next, taking them
// over from the previous list as the history changes: each activation still finds the image
// the history holds at that moment.
TEST_F(AppModelTest, TheTaggerFindsTheImagesTheHistoryHoldsAtEachActivation)
{
    testing::writeFile(env.baseFolder() / "Integrations/Agents/cursor.json",
        R"({"agent":"cursor","clientID":"cursor-client","credentialHash":")" + std::string(64, 'c')
            + R"(","installedAt":"2026-01-01T00:00:00Z","registrationID":"0B7E6C1A-2F44-4E0B-8C1D-5A9F3E7B2C64"})");
    std::unique_ptr<AppModel> model = makeModel();
    model->start();
    const platform::RunningApplication cursor { "Cursor", "cursor", 4200 };
    const platform::RunningApplication editor { "Text Editor", "org.gnome.TextEditor", 4300 };
    constexpr std::string_view assetID = "com.quillarbor.asset-id";

    // Another application copies the image, the watcher records it (or takes it over), and
    // Cursor comes to the front after the editor: the hash the republication carries.
    auto copyThenSwitchToCursor = [&](const std::string& png, std::size_t entries) {
        env.pasteboard.copy({ { { platform::PasteboardFlavour::data("public.png", png) } } });
        const std::string fingerprint = OriginPasteboardSnapshot::take(env.pasteboard)->fingerprint();
        EXPECT_TRUE(pump(env, [&] {
            const HistoryStore::EntryView& recorded = model->history().entries();
            return recorded.size() == entries
                && std::ranges::count(recorded, base::DigestText(fingerprint), &ClipboardEntry::fingerprint)
                == 1;
        }));
        EXPECT_TRUE(pumpUntilSettled(env, *model));
        env.workspace.bringToFront(editor);
        env.workspace.bringToFront(cursor);
        EXPECT_TRUE(pump(env, [&] { return env.pasteboard.itemString(0, assetID).has_value(); }));
        return env.pasteboard.itemString(0, assetID);
    };
    std::vector<std::string> images;
    for (int k = 0; k < 3; ++k) {
        images.push_back(
            testing::encodeImage(testing::patternPixels(8 + k, 6, 3), testing::TestImageFormat::png));
    }
    const std::string note = "a note between the images";

    EXPECT_EQ(copyThenSwitchToCursor(images[0], 1), base::sha256HexString(images[0]));
    EXPECT_EQ(copyThenSwitchToCursor(images[1], 2), base::sha256HexString(images[1])) << "a new image";
    env.pasteboard.copy({ { { platform::PasteboardFlavour::text("public.utf8-plain-text", note) } } });
    ASSERT_TRUE(pumpUntilSettled(env, *model));
    EXPECT_EQ(copyThenSwitchToCursor(images[2], 4), base::sha256HexString(images[2]))
        << "an image after a text";
    EXPECT_EQ(copyThenSwitchToCursor(images[0], 4), base::sha256HexString(images[0]))
        << "the oldest image copied again";
}
TEST_F(AppModelTest, ReferenceTextsOfEveryInterfaceLanguageAreNotRecorded)
{
    std::unique_ptr<AppModel> model = makeModel();
    model->start();
    const std::string reference = std::string(imageReferencePrefix) + std::string(64, 'a');
    for (AppLanguage language : allAppLanguages) {
        if (language == AppLanguage::system) {
            continue;
        }
        for (auto [header, footer] : { std::pair { originalImagesHeader, originalImagesFooter },
                 std::pair { editedImageHeader, editedImageFooter } }) {
            const std::string translatedHeader = translate(language, header);
            SCOPED_TRACE(translatedHeader);
            if (language != AppLanguage::english) {
                EXPECT_NE(translatedHeader, header) << "the table has the text";
                EXPECT_NE(translate(language, footer), footer) << "the table has the text";
            }
            env.pasteboard.copy({ { { platform::PasteboardFlavour::text("public.utf8-plain-text",
                translatedHeader + "\n" + reference + "\n\n" + translate(language, footer)) } } });
            ASSERT_TRUE(pumpUntilSettled(env, *model));
        }
    }
    // Everything before this copy went through the serial queue ahead of it.
    env.pasteboard.copy({ { { platform::PasteboardFlavour::text("public.utf8-plain-text", "after") } } });
    ASSERT_TRUE(pump(env, [&] { return !model->history().entries().empty(); }));
    ASSERT_EQ(model->history().entries().size(), 1u);
    EXPECT_EQ(model->history().entries()[0].items[0].representations[0].inlineText, "after");
    model->stop();
}

TEST_F(AppModelTest, PreparedPastesAreWrittenOrCancelled)
{
    std::unique_ptr<AppModel> model = makeModel();
    const ClipboardEntry text = captured("prepared");
    model->handleCapturedPayload(text);
    std::optional<AppModel::PreparedWrite> prepared;
    std::jthread task
        = model->preparePasteboardWrite({ text }, false, [&](auto result) { prepared = result; });
    task.join();
    env.mainThread.runPending();
    ASSERT_TRUE(prepared && *prepared && **prepared);
    EXPECT_TRUE(model->commitPasteboardWrite(**prepared, { text }));
    EXPECT_EQ(pasteboardText(env.pasteboard), "prepared");
    EXPECT_FALSE(model->commitPasteboardWrite(std::nullopt, { text }));
    EXPECT_EQ(model->transientMessage(), "The item could not be placed on the clipboard.");

    // A preparation cancelled before it ends never answers.
    bool answered = false;
    std::jthread cancelled = model->preparePasteboardWrite({ text }, false, [&](auto) { answered = true; });
    cancelled.request_stop();
    cancelled.join();
    env.mainThread.runPending();
    EXPECT_FALSE(answered);
}

// A large text is kept in its row and read back whenever it is handed on. A row deleted or
// changed under the running application (shortened, cut so that it no longer parses, or the
// same length with other bytes) is never handed on in its place: a copy leaves the clipboard
// to what it held and says so, and a paste, an agent and a drag get nothing either. The
// untouched row hands out the text whole.
TEST_F(AppModelTest, ALargeTextIsHandedOnOnlyAsItWasRecorded)
{
    std::unique_ptr<AppModel> model = makeModel();
    const std::string middle = "<<the middle of the text>>";
    using Change = std::function<void(testing::RawConnection&, const std::string& id)>;
    auto replaceMiddle = [&middle](std::string with) -> Change {
        return [&middle, with](testing::RawConnection& raw, const std::string& id) {
            raw.column(
                "UPDATE clipboard_entries SET payload = CAST(replace(CAST(payload AS TEXT), ?2, ?3) AS "
                "BLOB) WHERE id = ?1;",
                { id, middle, with });
        };
    };
    struct Case {
        std::string name;
        // As capture records a text: with its own hash, which the fingerprint covers. Without
        // one, the fingerprint covers the text itself.
        bool ownHash;
        Change change;
        bool handedOn;
    };
    const std::vector<Case> cases {
        { "untouched row", true, [](auto&, auto&) {}, true },
        { "row deleted", true,
            [](testing::RawConnection& raw, const std::string& id) {
                raw.column("DELETE FROM clipboard_entries WHERE id = ?1;", { id });
            },
            false },
        { "text shortened", true, replaceMiddle("<<shorter>>"), false },
        { "payload no longer parses", true,
            [](testing::RawConnection& raw, const std::string& id) {
                raw.column(
                    "UPDATE clipboard_entries SET payload = substr(payload, 1, length(payload) / 2) WHERE "
                    "id = ?1;",
                    { id });
            },
            false },
        { "same length, other bytes", true, replaceMiddle("<<THE MIDDLE OF THE TEXT>>"), false },
        { "same length, other bytes, no hash of its own", false, replaceMiddle("<<THE MIDDLE OF THE TEXT>>"),
            false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string half(textsReadBackFromBytes / 2, 'x');
        const std::string text = test.name + " " + half + middle + half;
        PasteboardPayload payload;
        payload.capturedAt = std::chrono::system_clock::now();
        payload.items.push_back(
            { 0, { PasteboardPayload::Representation::text("public.utf8-plain-text", text) } });
        ClipboardEntry capture = payload.makeEntry(model->assetStore()).value().value();
        if (!test.ownHash) {
            capture.items[0].representations[0].sha256 = std::optional<std::string>();
            capture.fingerprint = contentFingerprint({ fingerprintPart(0, "public.utf8-plain-text", text) });
        }
        ASSERT_TRUE(model->handleCapturedPayload(capture));
        const ClipboardEntry& recorded = model->history().entries().front();
        ASSERT_EQ(recorded.id, capture.id);
        ASSERT_TRUE(recorded.items[0].representations[0].inlineText.isInSource()) << "kept in its row only";

        env.pasteboard.copy(
            { { { platform::PasteboardFlavour::text("public.utf8-plain-text", "what the user had") } } });
        const std::int64_t before = env.pasteboard.changeCount();
        {
            testing::RawConnection raw(env.baseFolder() / "Database/history.sqlite");
            test.change(raw, recorded.id.upperString());
        }
        model->setTransientMessage(std::nullopt);

        OriginWireRequest request;
        request.requestID = "read-back";
        request.entryID = recorded.id.upperString();
        const OriginWireResponse answer = OriginHistoryAccess::historyItem(
            request, model->history(), true, [](std::string_view, std::int64_t) {});
        const bool dragged = pasteboardWriter(recorded) != nullptr;
        auto pastePrepared = model->writer().prepareWrite({ recorded }, false, true);

        if (test.handedOn) {
            EXPECT_TRUE(model->copy(recorded, false));
            EXPECT_TRUE(pasteboardText(env.pasteboard) == text);
            EXPECT_EQ(model->transientMessage(), "Copied");
            ASSERT_TRUE(answer.ok && answer.entries);
            EXPECT_TRUE(text.starts_with(*answer.entries->front().text));
            EXPECT_TRUE(dragged);
            EXPECT_TRUE(pastePrepared && *pastePrepared);
            continue;
        }
        EXPECT_FALSE(model->copy(recorded, false));
        EXPECT_EQ(env.pasteboard.changeCount(), before) << "the clipboard is not taken";
        // Compared without printing: on a failure the clipboard holds megabytes.
        EXPECT_TRUE(pasteboardText(env.pasteboard) == "what the user had");
        EXPECT_EQ(model->transientMessage(), "This text is no longer in the history.");
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.error, "This text is no longer in the history.");
        EXPECT_FALSE(answer.entries);
        EXPECT_FALSE(dragged);
        EXPECT_EQ(pastePrepared, std::unexpected(PasteboardWriteFailure::textNoLongerInHistory));
        EXPECT_EQ(recorded.useCount, 0) << "nothing copied, nothing used";
    }
}

TEST_F(AppModelTest, SavingANewEntryAnnouncesItAndSavingAKnownOneDoesNot)
{
    std::unique_ptr<AppModel> model = makeModel();
    int announced = 0;
    model->onSuccessfulCapture = [&] { ++announced; };
    ClipboardEntry screenshot = captured("screenshot stand-in");
    ASSERT_TRUE(model->updateHistoryEntry(screenshot));
    EXPECT_EQ(announced, 1);
    screenshot.isPinned = true;
    ASSERT_TRUE(model->updateHistoryEntry(screenshot));
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(model->history().entries()[0].isPinned);
}

TEST(CaptureStorageFailureTest, TheSystemsErrorNumberTellsTheReason)
{
    struct Case {
        const char* name;
        int errorNumber;
        CaptureStorageFailure::Cause cause;
        std::string reason;
    };
    const std::vector<Case> cases {
        { "a full disk", ENOSPC, CaptureStorageFailure::Cause::noSpace,
            "No space left on the disk that holds the history." },
        { "a used-up quota", EDQUOT, CaptureStorageFailure::Cause::noSpace,
            "No space left on the disk that holds the history." },
        { "a read-only disk", EROFS, CaptureStorageFailure::Cause::readOnly,
            "The disk that holds the history is read-only." },
        { "a folder of another user", EACCES, CaptureStorageFailure::Cause::denied,
            "Quillarbor may not write to the folder that holds the history." },
        { "a failing disk", EIO, CaptureStorageFailure::Cause::other,
            "Could not update history database: disk I/O error" },
        { "no number", 0, CaptureStorageFailure::Cause::other,
            "Could not update history database: disk I/O error" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const CaptureStorageFailure failure = CaptureStorageFailure::of(
            HistoryDatabaseError { HistoryDatabaseError::Kind::execute, "disk I/O error", test.errorNumber });
        EXPECT_EQ(failure.cause, test.cause);
        EXPECT_EQ(failure.reason(), test.reason);
        EXPECT_EQ(failure.description, "Could not update history database: disk I/O error");
    }
    const CaptureStorageFailure asset = CaptureStorageFailure::of(EntryBuildError {
        EntryBuildError::Kind::storage, "Could not write the original: No space left on device", ENOSPC });
    EXPECT_EQ(asset.cause, CaptureStorageFailure::Cause::noSpace);
    EXPECT_EQ(asset.description, "Could not write the original: No space left on device");
}

// The base folder on a disk of its own that fills up while copying: a copy that cannot be
// stored is in no list, and the model says so, and why, until a copy is stored again.
TEST_F(AppModelTest, ACopyOnAFullDiskIsSaidUntilACopyIsStoredAgain)
{
    if (!testing::onSmallFileSystem()) {
        testing::rerunOnSmallFileSystem(16 * 1024 * 1024, 240s);
        return;
    }
    env.variables["QUILLARBOR_APP_SUPPORT"] = (testing::smallFileSystem() / "Support").string();
    std::unique_ptr<AppModel> model = makeModel();
    ASSERT_TRUE(model);
    std::vector<std::optional<CaptureStorageFailure>> told;
    QObject::connect(model.get(), &AppModel::captureStorageFailureChanged,
        [&] { told.push_back(model->captureStorageFailure()); });
    model->start();

    // The processing queue is a thread of its own: waited for on a generous bound.
    const auto waitFor = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < deadline) {
            env.scheduler.advance(50ms);
            env.mainThread.runPending();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    };
    const auto holds = [&](const std::string& text) {
        return std::ranges::any_of(model->history().entries(), [&](const ClipboardEntry& entry) {
            return !entry.items.empty() && !entry.items[0].representations.empty()
                && entry.items[0].representations[0].inlineText == text;
        });
    };
    const auto copyText = [&](const std::string& text) {
        env.pasteboard.copy({ { { platform::PasteboardFlavour::text("public.utf8-plain-text", text) } } });
    };
    copyText("copied while the disk had room");
    ASSERT_TRUE(waitFor([&] { return holds("copied while the disk had room"); }));
    EXPECT_FALSE(model->captureStorageFailure());
    EXPECT_TRUE(told.empty());

    struct Case {
        const char* name;
        std::vector<platform::PasteboardFlavour> flavours;
    };
    const std::vector<Case> cases {
        // Larger than anything the database's journal may have to spare.
        { "a long text, whose row the history database cannot write",
            { platform::PasteboardFlavour::text(
                "public.utf8-plain-text", "long text " + std::string(512 * 1024, 'x')) } },
        { "an image, whose original the asset store cannot write",
            { platform::PasteboardFlavour::data("public.png",
                testing::encodeImage(testing::patternPixels(64, 48, 3), testing::TestImageFormat::png)) } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::size_t before = model->history().entries().size();
        const std::filesystem::path filler = testing::fillFileSystem(testing::smallFileSystem());
        told.clear();
        env.pasteboard.copy({ { test.flavours } });
        ASSERT_TRUE(waitFor([&] { return model->captureStorageFailure().has_value(); }));
        const CaptureStorageFailure failure = *model->captureStorageFailure();
        EXPECT_EQ(failure.cause, CaptureStorageFailure::Cause::noSpace) << failure.description;
        EXPECT_EQ(failure.reason(), "No space left on the disk that holds the history.");
        EXPECT_EQ(model->history().entries().size(), before) << "the copy is in no list";
        EXPECT_EQ(told.size(), 1u);

        std::filesystem::remove(filler);
        const std::string after = std::string(test.name) + ", then a text once there was room again";
        copyText(after);
        ASSERT_TRUE(waitFor([&] { return holds(after); }));
        EXPECT_FALSE(model->captureStorageFailure()) << "a stored copy clears it";
        EXPECT_EQ(told.size(), 2u);
    }

    // The application's own copies of a text take the same road.
    const std::filesystem::path filler = testing::fillFileSystem(testing::smallFileSystem());
    EXPECT_TRUE(model->copyText("own copy " + std::string(512 * 1024, 'y'), env.pasteboard));
    ASSERT_TRUE(model->captureStorageFailure());
    EXPECT_EQ(model->captureStorageFailure()->cause, CaptureStorageFailure::Cause::noSpace);
    std::filesystem::remove(filler);
    EXPECT_TRUE(model->copyText("own copy with room", env.pasteboard));
    EXPECT_FALSE(model->captureStorageFailure());
    model->stop();
}

class AppModelQueryTest : public AppModelTest {
protected:
    void SetUp() override { model = makeModel(); }

    const ClipboardEntry& add(
        std::string text, std::optional<SourceApplication> source, std::chrono::seconds age)
    {
        ClipboardEntry entry = captured(std::move(text));
        entry.sourceApplication = std::move(source);
        entry.createdAt = base + age;
        EXPECT_TRUE(model->history().save(entry));
        return *std::ranges::find_if(
            model->history().entries(), [&](const ClipboardEntry& stored) { return stored.id == entry.id; });
    }

    static SourceApplication app(std::string name, std::optional<std::string> identifier)
    {
        return { std::move(name), std::move(identifier), std::nullopt,
            SourceApplication::Attribution::foreground };
    }

    std::unique_ptr<AppModel> model;
    Date base = std::chrono::system_clock::now() - 24h;
};

TEST_F(AppModelQueryTest, SourceOptionsUseTheNewestLiveNameInNaturalOrder)
{
    add("old name", app("Editor 1", "org.editor"), 1s);
    add("new name", app("Editor 10", "org.editor"), 5s);
    add("second", app("Editor 2", "org.second"), 2s);
    add("no identifier", app("Shell", std::nullopt), 3s);
    add("no source", std::nullopt, 4s);
    const Uuid trashed = add("only in trash", app("Trash App", "org.trash"), 6s).id;
    model->history().moveToTrash({ trashed });

    std::vector<SourceApplicationFilterOption> options = model->sourceApplicationOptions();
    EXPECT_EQ(options,
        (std::vector<SourceApplicationFilterOption> {
            { "org.second", "Editor 2" }, { "org.editor", "Editor 10" } }));

    model->setSourceApplicationFilter("org.editor");
    std::vector<const ClipboardEntry*> listed = model->libraryEntries();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]->items[0].representations[0].inlineText, "new name");
    EXPECT_EQ(listed[1]->items[0].representations[0].inlineText, "old name");
}

// A blank query lists the same entries in the library and in the Quick Panel while their
// filters agree, and both keep the one list; a source filter or a change of the history gives
// each the entries it asks for.
TEST_F(AppModelQueryTest, BlankListingsAreSharedOnlyWhileTheyAgree)
{
    add("edited", app("Editor", "org.editor"), 1s);
    add("typed", app("Shell", "org.shell"), 2s);
    const std::vector<const ClipboardEntry*> library = model->libraryEntries();
    const AppModel::EntryListing cards = model->quickPanelListing();
    EXPECT_EQ(*cards, library);
    EXPECT_EQ(model->quickPanelListing(), cards) << "kept, not listed again";

    model->setSourceApplicationFilter("org.editor");
    ASSERT_EQ(model->libraryEntries().size(), 1u);
    EXPECT_EQ(model->quickPanelListing()->size(), 2u) << "the panel has no source filter";

    const Uuid newest = add("newest", app("Shell", "org.shell"), 3s).id;
    const AppModel::EntryListing after = model->quickPanelListing();
    ASSERT_EQ(after->size(), 3u);
    EXPECT_EQ(after->front()->id, newest);
    model->setSourceApplicationFilter(std::nullopt);
    EXPECT_EQ(model->libraryEntries(), *after);
}

TEST_F(AppModelQueryTest, SelectionAndPagingFollowTheLibrary)
{
    EXPECT_EQ(model->selectedEntry(), nullptr) << "empty library";
    const Uuid older = add("older", std::nullopt, 1s).id;
    const Uuid newer = add("newer", std::nullopt, 2s).id;
    EXPECT_EQ(model->selectedEntry()->id, newer) << "the first listed entry without a selection";
    model->setSelectedEntryIDs({ older, newer });
    std::vector<const ClipboardEntry*> selected = model->selectedEntries();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0]->id, newer) << "the history's order, not the selection's";
    model->setSelectedEntryIDs({ Uuid::random() });
    EXPECT_EQ(model->selectedEntry(), nullptr) << "a selected id no entry has";

    for (int i = 0; i < 248; ++i) {
        add("entry " + std::to_string(i), std::nullopt, std::chrono::seconds(10 + i));
    }
    std::vector<std::int64_t> limits;
    for (int call = 0; call < 3; ++call) {
        model->loadMoreLibraryResults();
        limits.push_back(model->libraryResultLimit());
    }
    EXPECT_EQ(limits, (std::vector<std::int64_t> { 200, 300, 300 }));
}

TEST_F(AppModelQueryTest, ObservedFieldsNotifyOnlyRealChanges)
{
    int searchChanges = 0;
    int messageChanges = 0;
    QObject::connect(model.get(), &AppModel::searchQueryChanged, [&] { ++searchChanges; });
    QObject::connect(model.get(), &AppModel::transientMessageChanged, [&] { ++messageChanges; });
    model->setSearchQuery("needle");
    model->setSearchQuery("needle");
    model->setTransientMessage("Copied");
    model->setTransientMessage("Copied");
    model->setTransientMessage(std::nullopt);
    EXPECT_EQ(searchChanges, 1);
    EXPECT_EQ(messageChanges, 2);
}

TEST_F(AppModelQueryTest, DatabaseSizeCountsTheDatabaseAndItsJournalFiles)
{
    const std::filesystem::path database = env.baseFolder() / "Database/history.sqlite";
    std::int64_t expected = 0;
    for (const std::string suffix : { "", "-wal", "-shm" }) {
        std::error_code error;
        const auto size = std::filesystem::file_size(database.string() + suffix, error);
        expected += error ? 0 : static_cast<std::int64_t>(size);
    }
    EXPECT_GT(expected, 0);
    EXPECT_EQ(model->databaseFileSize(), expected);
}

} // namespace
} // namespace quillarbor
