#include "app/quickpanel/preview/WebEngineSandbox.h"

#include "app/localization/Localization.h"
#include "app/quickpanel/preview/QuickPanelDocumentPreview.h"
#include "app/quickpanel/preview/QuickPanelTextPreview.h"
#include "app/quickpanel/preview/TextPreviewPage.h"
#include "app/quickpanel/preview/TextPreviewWebView.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/support/TemporaryDirectory.h"

#include <QPushButton>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using Facts = WebEngineSandbox::Facts;
using Refusal = WebEngineSandbox::Refusal;

// The record of one test, forgotten again when it ends: the decision is the process's.
class StartRecord {
public:
    explicit StartRecord(std::filesystem::path file, std::string version = "2.1 (57)")
        : file_(std::move(file)), version_(std::move(version))
    {
        WebEngineSandbox::setStartRecord(file_, version_);
    }
    ~StartRecord() { WebEngineSandbox::setStartRecord({}); }
    StartRecord(const StartRecord&) = delete;
    StartRecord& operator=(const StartRecord&) = delete;

    // The next run of the same program reads the record anew.
    void nextRun(std::string version) { WebEngineSandbox::setStartRecord(file_, std::move(version)); }
    void nextRun() { nextRun(version_); }
    // What a start of this run writes, and leaves behind when it ends the process.
    std::string failedStartLine()
    {
        WebEngineSandbox::startBegins();
        std::string line = testing::readFile(file_);
        std::filesystem::remove(file_);
        return line;
    }

private:
    std::filesystem::path file_;
    std::string version_;
};

// The user's choice about the sandbox for one test, so that a decision does not depend on
// whether the tests run as root.
class SandboxTurnedOff {
public:
    SandboxTurnedOff()
    {
        if (const char* value = std::getenv(name)) {
            previous_ = value;
        }
        ::setenv(name, "1", 1);
    }
    ~SandboxTurnedOff()
    {
        if (previous_) {
            ::setenv(name, previous_->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    SandboxTurnedOff(const SandboxTurnedOff&) = delete;
    SandboxTurnedOff& operator=(const SandboxTurnedOff&) = delete;

private:
    static constexpr const char* name = "QTWEBENGINE_DISABLE_SANDBOX";
    std::optional<std::string> previous_;
};

// The decision as its reason, "none" when the engine may start.
std::string reasonOf(const std::optional<WebEngineSandbox::Problem>& problem)
{
    return problem ? problem->reason : "none";
}

// Runs `call` off this thread and waits for it, within a generous bound: one stuck on a FIFO
// at `place` is let go by opening its two ends, so that such a fault fails the test instead of
// hanging it. Whether it came back by itself.
bool comesBack(const std::function<void()>& call, const std::filesystem::path& place)
{
    std::future<void> running = std::async(std::launch::async, call);
    if (running.wait_for(std::chrono::seconds(20)) == std::future_status::ready) {
        return true;
    }
    const int reader = ::open(place.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int writer = ::open(place.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) {
        ::close(writer);
    }
    running.wait();
    if (reader >= 0) {
        ::close(reader);
    }
    return false;
}

bool isRegularFileItself(const std::filesystem::path& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The engine ends the process where its sandbox cannot start: for root and without user
// namespaces, unless the user turned its sandbox off; and a start that ended a run keeps
// the next runs from trying again, whatever the user chose.
TEST(WebEngineSandboxTest, TheEngineIsKeptFromEveryStartThatWouldEndTheApplication)
{
    struct Case {
        std::string name;
        Facts facts;
        std::optional<Refusal> refusal;
    };
    const std::vector<Case> cases {
        { "an ordinary user with user namespaces", {}, std::nullopt },
        { "root", { .root = true }, Refusal::sandbox },
        { "user namespaces off", { .userNamespaces = false }, Refusal::sandbox },
        { "root, sandbox turned off by the user", { .root = true, .optedOut = true }, std::nullopt },
        { "no namespaces, sandbox turned off by the user", { .userNamespaces = false, .optedOut = true },
            std::nullopt },
        { "an earlier start ended the application", { .earlierStartFailed = true },
            Refusal::earlierStartFailed },
        { "the same, with the sandbox turned off", { .optedOut = true, .earlierStartFailed = true },
            Refusal::earlierStartFailed },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::optional<WebEngineSandbox::Problem> problem = WebEngineSandbox::problemFor(test.facts);
        ASSERT_EQ(problem.has_value(), test.refusal.has_value());
        if (problem) {
            EXPECT_EQ(problem->refusal, *test.refusal);
            EXPECT_FALSE(problem->reason.empty());
        }
    }
}

// The record of a start under way: left behind, it tells the next run that the start ended the
// process; cleared, or made under other conditions, it tells nothing.
TEST(WebEngineSandboxTest, AStartThatDidNotComeBackIsRememberedUntilConditionsChange)
{
    testing::TemporaryDirectory folder;
    const std::filesystem::path record = folder / "Runtime" / "preview-engine-start";
    WebEngineSandbox::setStartRecord(record);
    EXPECT_FALSE(WebEngineSandbox::startRecordShowsFailure()) << "no record yet";

    WebEngineSandbox::startBegins();
    ASSERT_TRUE(std::filesystem::exists(record)) << "written before the engine starts";
    EXPECT_TRUE(WebEngineSandbox::startRecordShowsFailure()) << "a start that never came back";

    WebEngineSandbox::startSucceeded();
    EXPECT_FALSE(std::filesystem::exists(record));
    EXPECT_FALSE(WebEngineSandbox::startRecordShowsFailure());

    // Left by a run under another kernel or build: the engine gets another try.
    std::ofstream(record) << "user 1000 kernel 5.10.0 program 1 sandboxed\n";
    EXPECT_FALSE(WebEngineSandbox::startRecordShowsFailure());
    std::filesystem::remove(record);
    WebEngineSandbox::setStartRecord({});
}

// The record names the version of the program and the engine's module it was made for: an
// update, or another engine, tries the engine again. The rest of the line reads as before.
TEST(WebEngineSandboxTest, AFailedStartIsEvidenceOnlyForTheVersionAndEngineItWasRecordedFor)
{
    testing::TemporaryDirectory folder;
    const std::filesystem::path record = folder / "Runtime" / "preview-engine-start";
    StartRecord run(record, "2.1 (57)");
    const std::string line = run.failedStartLine();
    ASSERT_TRUE(line.starts_with("user ")) << line;
    ASSERT_NE(line.find(" version 2.1_(57) engine linked\n"), std::string::npos) << line;

    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string edited = line;
        edited.replace(edited.find(from), from.size(), to);
        return edited;
    };
    struct Case {
        const char* name;
        std::string contents;
        bool failed;
    };
    const std::vector<Case> cases {
        { "as this run writes it", line, true },
        { "with more lines after it", line + "written by someone else\n", true },
        { "for another version", replaced("version 2.1_(57)", "version 2.0_(50)"), false },
        { "for another engine module",
            replaced("engine linked", "engine 2049:77:31457280:1700000000.000000000"), false },
        { "as the program wrote it before it named either", line.substr(0, line.find(" version")) + "\n",
            false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        testing::writeFile(record, test.contents);
        run.nextRun();
        EXPECT_EQ(WebEngineSandbox::startRecordShowsFailure(), test.failed);
        const std::optional<WebEngineSandbox::Problem> problem = WebEngineSandbox::problem();
        EXPECT_EQ(problem && problem->refusal == Refusal::earlierStartFailed, test.failed);
    }

    // The record of the failed start, read by the updated program.
    testing::writeFile(record, line);
    run.nextRun("2.2 (60)");
    EXPECT_FALSE(WebEngineSandbox::startRecordShowsFailure());
}

// Whatever stands at the record's place that this program did not put there is never
// followed, waited on or read whole, and the next start replaces it rather than writing
// through it. A link's target, a record that passes the size cap and a record as large as
// a disk allows each hold this run's genuine failure line, so reading them would refuse the
// engine.
TEST(WebEngineSandboxTest, WhatStandsAtTheRecordsPlaceIsNeverFollowedWaitedOnOrReadWhole)
{
    testing::TemporaryDirectory folder;
    const std::filesystem::path record = folder / "Runtime" / "preview-engine-start";
    StartRecord run(record);
    const std::string line = run.failedStartLine();
    const std::filesystem::path target = folder / "elsewhere" / "a file of the user's";
    const std::string targetText = line + "and the user's own words after it\n";

    struct Case {
        const char* name;
        std::function<void()> plant;
    };
    const std::vector<Case> cases {
        { "a link to a file holding a failed start",
            [&] {
                testing::writeFile(target, targetText);
                std::filesystem::create_symlink(target, record);
            } },
        { "a failed start padded past the cap",
            [&] { testing::writeFile(record, line + std::string(8192, ' ')); } },
        { "a failed start at the head of 300 MB",
            [&] {
                testing::writeFile(record, line);
                std::filesystem::resize_file(record, 300u << 20);
            } },
        { "a FIFO without a writer", [&] { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::filesystem::remove(record);
        test.plant();
        run.nextRun();

        bool failed = true;
        ASSERT_TRUE(comesBack([&] { failed = WebEngineSandbox::startRecordShowsFailure(); }, record))
            << "the read";
        EXPECT_FALSE(failed) << "counts as no record";
        const std::optional<WebEngineSandbox::Problem> problem = WebEngineSandbox::problem();
        EXPECT_FALSE(problem && problem->refusal == Refusal::earlierStartFailed);

        ASSERT_TRUE(comesBack([] { WebEngineSandbox::startBegins(); }, record)) << "the write";
        EXPECT_TRUE(isRegularFileItself(record)) << "replaced by the record itself";
        if (std::filesystem::exists(target)) {
            EXPECT_EQ(testing::readFile(target), targetText) << "the link's target is left as it was";
        }
        EXPECT_EQ(testing::readFile(record), line);
        EXPECT_TRUE(WebEngineSandbox::startRecordShowsFailure());
        WebEngineSandbox::startSucceeded();
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(record)));
        EXPECT_EQ(testing::namesIn(record.parent_path()), std::vector<std::string> {})
            << "nothing left behind";
    }
}

// After a failed start the user may try once more: the record goes, the engine is decided on
// anew and started, and that start is recorded as every first start is. Should it end the
// process again, the next run says so again rather than trying by itself.
TEST(WebEngineSandboxTest, TryingAgainRemovesTheRecordAndTriesOnce)
{
    SandboxTurnedOff sandbox;
    testing::TemporaryDirectory folder;
    const std::filesystem::path record = folder / "Runtime" / "preview-engine-start";
    StartRecord run(record);
    WebEngineSandbox::startBegins();
    run.nextRun();
    std::optional<WebEngineSandbox::Problem> problem = WebEngineSandbox::problem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->refusal, Refusal::earlierStartFailed);

    EXPECT_EQ(reasonOf(WebEngineSandbox::tryAgain()), "none");
    EXPECT_FALSE(std::filesystem::exists(record));
    EXPECT_EQ(reasonOf(WebEngineSandbox::problem()), "none") << "decided anew for this run";

    // The one start the user asked for, which ends the process like the first.
    WebEngineSandbox::startBegins();
    ASSERT_TRUE(std::filesystem::exists(record));
    run.nextRun();
    problem = WebEngineSandbox::problem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->refusal, Refusal::earlierStartFailed);

    // Tried again once more, it lives: the runs after it start the engine.
    EXPECT_EQ(reasonOf(WebEngineSandbox::tryAgain()), "none");
    WebEngineSandbox::startBegins();
    WebEngineSandbox::startSucceeded();
    run.nextRun();
    EXPECT_EQ(reasonOf(WebEngineSandbox::problem()), "none");
}

// A failed start is named as such, not as a sandbox that cannot start, and its note offers to
// try again; a sandbox that cannot start offers nothing.
TEST(WebEngineSandboxTest, APreviewAfterAFailedStartSaysSoAndOffersToTryAgain)
{
    testing::TemporaryDirectory folder;
    const std::filesystem::path record = folder / "Runtime" / "preview-engine-start";
    StartRecord run(record);
    WebEngineSandbox::startBegins();
    run.nextRun();

    auto* webView = new TextPreviewWebView();
    QuickPanelDocumentPreview preview(webView);
    preview.resize(480, 320);
    ASSERT_EQ(webView->engineRefusal(), Refusal::earlierStartFailed);
    const ClipboardEntry entry = testing::textEntry("# Release notes\n\nThe **preview** renders Markdown.");
    preview.update(entry.id, QuickPanelTextDocument(entry), false);

    ASSERT_TRUE(preview.showsPlainText());
    EXPECT_EQ(preview.shownEntry(), entry.id);
    EXPECT_EQ(preview.plainText()->note(), QString::fromStdString(localized(textPreviewEngineFailedNote)));
    EXPECT_NE(preview.plainText()->note(), QString::fromStdString(localized(textPreviewEngineRefusedNote)));
    QPushButton* tryAgain = preview.plainText()->noteActionButton();
    EXPECT_TRUE(tryAgain->isVisibleTo(&preview));
    EXPECT_EQ(tryAgain->text(), QString::fromStdString(localized("Try Again")));
    EXPECT_TRUE(std::filesystem::exists(record)) << "showing the note changes nothing on disk";
}

} // namespace
} // namespace quillarbor
