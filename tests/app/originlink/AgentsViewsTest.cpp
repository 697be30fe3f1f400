#include "tests/app/originlink/AgentsTestSupport.h"

#include "app/localization/LocalizedContent.h"
#include "app/originlink/AddAgentConnectionView.h"
#include "app/originlink/AgentConnectionDetailView.h"
#include "app/originlink/AgentPermissionEditor.h"
#include "app/originlink/AgentsSettingsView.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/SettingsComponents.h"
#include "tests/support/XvfbFixture.h"
#include "tools/core/PairingRequestRecord.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillarbor::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Record = tools::PairingRequestRecord;

// Where the screenshots of the pages go; kept after the run so they can be looked at.
fs::path screenshotFolder()
{
    const char* configured = std::getenv("QUILLARBOR_SCREENSHOTS");
    fs::path folder = configured != nullptr ? fs::path(configured)
                                            : fs::temp_directory_path() / "quillarbor-agents-screenshots";
    fs::create_directories(folder);
    return folder;
}

void saveScreenshot(QWidget* widget, const std::string& name)
{
    QCoreApplication::processEvents();
    QWidget* window = widget->window();
    const QPixmap picture = window->grab();
    EXPECT_TRUE(picture.save(QString::fromStdString((screenshotFolder() / (name + ".png")).string())));
}

// Runs events until the condition holds or two seconds pass.
template<typename Condition> bool waitFor(Condition condition)
{
    for (int i = 0; i < 200 && !condition(); ++i) {
        QTest::qWait(10);
    }
    return condition();
}

class AgentsViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = &fixture.make();
        page = std::make_unique<AgentsSettingsView>(fixture.host, *store, fixture.settings);
        page->resize(660, 620);
    }
    void TearDown() override { page.reset(); }

    // An offered Codex request, marked waiting as quillarborctl connect marks it.
    PairingRequest waitingRequest()
    {
        store->copySetupPrompt(AgentKind::codex(), fixture.host);
        PairingRequest request = store->activeRequests().at(AgentKind::codex());
        const fs::path file = fixture.requests() / (request.id + ".json");
        Record record = Record::read(file).value();
        record.state = Record::State::awaitingApproval;
        EXPECT_TRUE(record.write(file));
        fixture.notifications.post(PairingRequestStore::pairingRequestNotification, "");
        return request;
    }

    StoreFixture fixture;
    PairingRequestStore* store = nullptr;
    std::unique_ptr<AgentsSettingsView> page;
};

// The page, a request waiting for approval and the add sheet in the longest language and in a
// CJK one, for a person to look at: a German text cut off or a missing glyph shows only there.
TEST_F(AgentsViewsTest, ThePagesInALongAndACJKLanguage)
{
    for (const char* language : { "de", "ja" }) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(fixture.settings.setText(appLanguageKey, language));
        installAppLanguage(fixture.settings);
        page = std::make_unique<AgentsSettingsView>(fixture.host, *store, fixture.settings);
        page->resize(660, 620);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        page->advancedDisclosure()->click();
        saveScreenshot(page.get(), std::string("agents-page-empty-") + language);
        QTest::mouseClick(page->addRowButton(), Qt::LeftButton);
        AddAgentConnectionView* sheet = page->addSheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        saveScreenshot(sheet, std::string("add-sheet-") + language);
        page.reset();
    }
    ASSERT_TRUE(fixture.settings.setText(appLanguageKey, "en"));
    uninstallAppLanguage();
}

TEST_F(AgentsViewsTest, EmptyPageAndTheAddSheet)
{
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    EXPECT_TRUE(page->addHint()->isVisible());
    page->advancedDisclosure()->click();
    saveScreenshot(page.get(), "agents-page-empty");

    QTest::mouseClick(page->addRowButton(), Qt::LeftButton);
    AddAgentConnectionView* sheet = page->addSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_TRUE(sheet->windowFlags().testFlag(Qt::FramelessWindowHint)) << "a sheet, not a framed window";
    EXPECT_TRUE(sheet->isCustom());
    EXPECT_FALSE(sheet->primaryButton()->isEnabled());
    QTest::keyClicks(sheet->nameField(), QStringLiteral("   "));
    EXPECT_FALSE(sheet->primaryButton()->isEnabled());
    QTest::keyClicks(sheet->nameField(), QStringLiteral("R"));
    EXPECT_TRUE(sheet->primaryButton()->isEnabled());
    sheet->nameField()->setText(QString(80, QLatin1Char('x')) + QStringLiteral(" "));
    EXPECT_FALSE(sheet->primaryButton()->isEnabled());

    // Return runs the creation whatever the button says; the name rule answers in red.
    sheet->nameField()->setText(QStringLiteral("Bad\u200BName"));
    QTest::keyClick(sheet->nameField(), Qt::Key_Return);
    ASSERT_EQ(page->addSheet(), sheet);
    EXPECT_TRUE(sheet->errorLabel()->isVisible());
    EXPECT_EQ(sheet->errorLabel()->text(), QStringLiteral("Enter a connection name of 1–80 characters."));
    saveScreenshot(sheet, "add-sheet-universal-error");

    sheet->setCustom(false);
    EXPECT_EQ(sheet->primaryButton()->text(), QStringLiteral("Copy Setup Prompt"));
    EXPECT_EQ(sheet->presetPicker()->currentText(), QStringLiteral("Codex"));
    EXPECT_TRUE(sheet->primaryButton()->isEnabled());
    saveScreenshot(sheet, "add-sheet-quick-setup");
    sheet->presetPicker()->setCurrentIndex(2);
    QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return page->addSheet() == nullptr; }));
    EXPECT_TRUE(store->activeRequests().contains(AgentKind::cursor()));
    ASSERT_EQ(fixture.host.copies.size(), 1u);
    EXPECT_THAT(fixture.host.copies[0], ::testing::HasSubstr("--agent 'cursor'"));
    EXPECT_TRUE(page->copiedLabel()->isVisible());
    EXPECT_EQ(page->copiedLabel()->text(),
        QStringLiteral("Setup prompt copied. Paste it into your agent to continue."));
    // The short message shows in this window, where the button was pressed, and goes after a
    // moment; the application's messages elsewhere are not told.
    EXPECT_EQ(page->messageText(), QStringLiteral("Setup prompt copied"));
    EXPECT_TRUE(fixture.host.messages.empty());
    saveScreenshot(page.get(), "agents-page-setup-prompt-copied-light");
    applyAppAppearance("dark");
    saveScreenshot(page.get(), "agents-page-setup-prompt-copied-dark");
    EXPECT_EQ(page->messageText(), QStringLiteral("Setup prompt copied"));
    applyAppAppearance("system");
    for (int i = 0; i < 1000 && !page->messageText().isEmpty(); ++i) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(page->messageText().isEmpty());
    EXPECT_FALSE(page->addHint()->isVisible());
    ASSERT_NE(page->rowButton(AgentKind::cursor()), nullptr);
    EXPECT_EQ(
        page->rowButton(AgentKind::cursor())->accessibleName(), QStringLiteral("Cursor, Awaiting Approval"));
}

// Where pairing starts: without a connection the add row stands alone in its box, both its
// lines whole, at any size of the window.
TEST_F(AgentsViewsTest, TheAddRowOfAnEmptyPageIsWholeAndAlone)
{
    auto whole = [](QLabel* label, QWidget* row) {
        const QRect inRow(label->mapTo(row, QPoint(0, 0)), label->size());
        return label->isVisible() && row->rect().contains(inRow)
            && label->height() >= label->sizeHint().height();
    };
    auto* section = qobject_cast<SettingsSection*>(page->addRowButton()->parentWidget()->parentWidget());
    ASSERT_NE(section, nullptr);
    auto* title = page->addRowButton()->findChildren<QLabel*>().at(1);
    ASSERT_EQ(title->text(), QStringLiteral("Add Another Agent"));
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    for (const QSize size : { QSize(480, 380), QSize(660, 620), QSize(1100, 800) }) {
        SCOPED_TRACE(size.width());
        page->resize(size);
        QCoreApplication::processEvents();
        EXPECT_TRUE(whole(title, page->addRowButton()));
        EXPECT_TRUE(whole(page->addHint(), page->addRowButton()));
        EXPECT_EQ(section->visibleSeparatorCount(), 0) << "no empty row above it";
        saveScreenshot(page.get(), "agents-page-empty-" + std::to_string(size.width()));
    }

    store->copySetupPrompt(AgentKind::claudeCode(), fixture.host);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->addHint()->isVisible());
    EXPECT_TRUE(whole(title, page->addRowButton()));
    EXPECT_EQ(section->visibleSeparatorCount(), 1) << "between the agent's row and the add row";
}

TEST_F(AgentsViewsTest, CustomConnectionDetailSheetAndDisconnect)
{
    const fs::path log = fixture.folder / "runs.log";
    writeScript(
        fixture.helpers / "quillarborctl", "echo \"$*\" >> '" + log.string() + "'\nsleep 0.3\necho '{}'");
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->openAddConnection();
    AddAgentConnectionView* sheet = page->addSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(sheet->nameField(), QStringLiteral("Research Agent"));
    QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
    ASSERT_TRUE(sheet->createdAgent());
    const AgentKind agent = *sheet->createdAgent();
    EXPECT_TRUE(waitFor([&] { return page->addSheet() == nullptr; }));
    EXPECT_EQ(page->copiedLabel()->text(),
        QStringLiteral("Configuration copied. Add it to your MCP client to complete setup."));
    saveScreenshot(page.get(), "agents-page-custom");

    ASSERT_NE(page->rowButton(agent), nullptr);
    QTest::mouseClick(page->rowButton(agent), Qt::LeftButton);
    AgentConnectionDetailView* detail = page->detailSheet();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(detail));
    EXPECT_TRUE(detail->windowFlags().testFlag(Qt::FramelessWindowHint)) << "a sheet, not a framed window";
    EXPECT_EQ(detail->secondaryButton()->text(), QStringLiteral("Copy Configuration"));
    EXPECT_TRUE(detail->testButton()->isEnabled());
    saveScreenshot(detail, "detail-sheet-custom");

    // Busy while Test runs: every action is off until it ends.
    QTest::mouseClick(detail->testButton(), Qt::LeftButton);
    EXPECT_FALSE(detail->testButton()->isEnabled());
    EXPECT_FALSE(detail->secondaryButton()->isEnabled());
    EXPECT_FALSE(detail->disconnectButton()->isEnabled());
    ASSERT_TRUE(fixture.waitUntilIdle(agent));
    QCoreApplication::processEvents();
    EXPECT_TRUE(detail->testButton()->isEnabled());
    EXPECT_EQ(detail->messageLabel()->text(),
        QStringLiteral("Local service checks passed. Open Quillarbor to resolve original images."));

    QTest::mouseClick(detail->disconnectButton(), Qt::LeftButton);
    ASSERT_NE(detail->disconnectConfirmation(), nullptr);
    EXPECT_THAT(detail->disconnectConfirmation()->informativeText().toStdString(),
        ::testing::HasSubstr("This revokes the local credential."));
    saveScreenshot(detail->disconnectConfirmation(), "detail-sheet-disconnect-question");
    for (QAbstractButton* button : detail->disconnectConfirmation()->buttons()) {
        if (button->text() == QStringLiteral("Disconnect")) {
            button->click();
        }
    }
    EXPECT_FALSE(store->pendingDisconnect());
    ASSERT_TRUE(fixture.waitUntilIdle(agent));
    EXPECT_EQ(readFile(log),
        "doctor --agent " + agent.rawValue() + " --format json\ndisconnect --agent " + agent.rawValue()
            + " --format json\n");
}

TEST_F(AgentsViewsTest, PresetDetailAndHistoryConfirmation)
{
    writeFile(fixture.agents() / "cursor.json", "{}");
    store->reloadPendingApproval();
    page->show();
    page->openDetail(AgentKind::cursor());
    AgentConnectionDetailView* detail = page->detailSheet();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(detail));
    EXPECT_EQ(detail->secondaryButton()->text(), QStringLiteral("Repair"));
    AgentPermissionEditor* editor = detail->permissionEditor();
    QCheckBox* history = editor->switchFor(AgentPermissionSwitch::fullHistory);
    ASSERT_NE(history, nullptr);
    ASSERT_NE(editor->switchFor(AgentPermissionSwitch::originTagging), nullptr);
    saveScreenshot(detail, "detail-sheet-cursor");

    history->click();
    ASSERT_NE(editor->historyConfirmation(), nullptr);
    EXPECT_FALSE(history->isChecked());
    saveScreenshot(editor->historyConfirmation(), "history-confirmation");
    QTest::keyClick(editor->historyConfirmation(), Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return editor->historyConfirmation() == nullptr; }));
    EXPECT_FALSE(fixture.settings.optionalBoolean("agentPermission.cursor.fullHistory"));
    EXPECT_FALSE(history->isChecked());

    history->click();
    ASSERT_NE(editor->historyConfirmation(), nullptr);
    for (QAbstractButton* button : editor->historyConfirmation()->buttons()) {
        if (button->text() == QStringLiteral("Allow History Access")) {
            button->click();
        }
    }
    EXPECT_EQ(fixture.settings.optionalBoolean("agentPermission.cursor.fullHistory"), true);
    EXPECT_TRUE(history->isChecked());

    editor->switchFor(AgentPermissionSwitch::currentPrompt)->click();
    EXPECT_FALSE(editor->switchFor(AgentPermissionSwitch::workspace)->isEnabled());
    EXPECT_TRUE(editor->switchFor(AgentPermissionSwitch::workspace)->isChecked());
    EXPECT_TRUE(history->isEnabled());

    // Without a manifest Test and Disconnect are off, Repair is not.
    std::filesystem::remove(fixture.agents() / "cursor.json");
    store->reloadPendingApproval();
    EXPECT_FALSE(detail->testButton()->isEnabled());
    EXPECT_FALSE(detail->disconnectButton()->isEnabled());
    EXPECT_TRUE(detail->secondaryButton()->isEnabled());
}

// The safe answer is the default, and the row says what became of the request.
TEST_F(AgentsViewsTest, ApprovalQuestionDefaultsToDenyAndTheRowFollowsTheAnswer)
{
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    auto status = [&] {
        QPushButton* row = page->rowButton(AgentKind::codex());
        return row ? row->accessibleName() : QString();
    };
    auto answer = [&](const std::function<void(QMessageBox*)>& act) {
        EXPECT_TRUE(waitFor([&] { return page->approvalQuestion() != nullptr; }));
        if (QMessageBox* question = page->approvalQuestion()) {
            act(question);
        }
        EXPECT_TRUE(waitFor([&] { return !store->pendingApproval(); }));
    };
    auto state = [&](const PairingRequest& request) {
        return Record::read(fixture.requests() / (request.id + ".json")).value().state;
    };

    const PairingRequest first = waitingRequest();
    ASSERT_TRUE(waitFor([&] { return page->approvalQuestion() != nullptr; }));
    QMessageBox* question = page->approvalQuestion();
    EXPECT_EQ(question->text(), QStringLiteral("Allow Codex to connect?"));
    ASSERT_NE(question->defaultButton(), nullptr);
    EXPECT_EQ(question->defaultButton()->text(), QStringLiteral("Deny"));
    EXPECT_EQ(question->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(question->windowFlags().testFlag(Qt::FramelessWindowHint)) << "a sheet, not a framed window";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
    EXPECT_EQ(status(), QStringLiteral("Codex, Awaiting Approval"));
    saveScreenshot(question, "approval-question");
    saveScreenshot(page.get(), "agents-page-awaiting-approval");
    // Return takes the default: a stray key lets no agent in.
    answer([](QMessageBox* asked) { QTest::keyClick(asked, Qt::Key_Return); });
    EXPECT_EQ(state(first), Record::State::denied);
    EXPECT_TRUE(waitFor([&] { return status() == QStringLiteral("Codex, Denied"); }))
        << status().toStdString();
    saveScreenshot(page.get(), "agents-page-denied");

    const PairingRequest second = waitingRequest();
    EXPECT_TRUE(waitFor([&] { return status() == QStringLiteral("Codex, Awaiting Approval"); }))
        << "a new request asks again";
    answer([](QMessageBox* asked) {
        for (QAbstractButton* button : asked->buttons()) {
            if (button->text() == QStringLiteral("Allow Connection")) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
    });
    Record approved = Record::read(fixture.requests() / (second.id + ".json")).value();
    EXPECT_EQ(approved.state, Record::State::approved);
    EXPECT_TRUE(approved.credential);
    EXPECT_TRUE(waitFor([&] { return status() == QStringLiteral("Codex, Connecting…"); }))
        << status().toStdString();

    const PairingRequest third = waitingRequest();
    answer([](QMessageBox* asked) { QTest::keyClick(asked, Qt::Key_Escape); });
    Record denied = Record::read(fixture.requests() / (third.id + ".json")).value();
    EXPECT_EQ(denied.state, Record::State::denied);
    EXPECT_FALSE(denied.credential);
    EXPECT_TRUE(waitFor([&] { return status() == QStringLiteral("Codex, Denied"); }));
}

// The session bus is best effort: a lost notification is made up for by watching the
// requests folder while a request of this run is open.
TEST(PairingRequestFolderWatchTest, AWaitingRequestIsFoundWithoutANotification)
{
    StoreFixture fixture;
    fixture.watchRequestsFolder = true;
    PairingRequestStore& store = fixture.make();
    store.copySetupPrompt(AgentKind::claudeCode(), fixture.host);
    const PairingRequest request = store.activeRequests().at(AgentKind::claudeCode());
    const fs::path file = fixture.requests() / (request.id + ".json");
    Record record = Record::read(file).value();
    record.state = Record::State::awaitingApproval;
    ASSERT_TRUE(record.write(file));
    EXPECT_TRUE(waitFor([&] { return store.pendingApproval().has_value(); }));
    EXPECT_EQ(fixture.prompt.presented.size(), 1u);
}

TEST_F(AgentsViewsTest, OriginTaggingSwitchWritesTheGlobalKeyOnly)
{
    page->show();
    page->advancedDisclosure()->click();
    ASSERT_TRUE(fixture.settings.setBoolean("agentOriginTagging.codex", true));
    page->originTaggingSwitch()->click();
    EXPECT_EQ(fixture.settings.optionalBoolean("originTaggingEnabled"), false);
    EXPECT_EQ(fixture.settings.optionalBoolean("agentOriginTagging.codex"), true);
}

} // namespace
} // namespace quillarbor::testing

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    quillarbor::testing::XvfbFixture display;
    if (!display.available()) {
        std::fprintf(stderr, "Skipping: %s\n", display.problem().c_str());
    }
    setenv("QT_QPA_PLATFORM", display.available() ? "xcb" : "offscreen", 1);
    QApplication application(argc, argv);
    // What a desktop session sets; a bare X server has no icon theme.
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    if (const char* dark = std::getenv("QUILLARBOR_DARK"); dark != nullptr && dark[0] == '1') {
        // Derived from the window and button colours, as a dark desktop theme provides all roles.
        QPalette palette(QColor(0x3a, 0x3a, 0x3a), QColor(0x2b, 0x2b, 0x2b));
        for (auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText }) {
            palette.setColor(role, QColor(0xee, 0xee, 0xee));
        }
        palette.setColor(QPalette::Base, QColor(0x1f, 0x1f, 0x1f));
        palette.setColor(QPalette::AlternateBase, QColor(0x3a, 0x3a, 0x3a));
        QApplication::setPalette(palette);
    }
    return RUN_ALL_TESTS();
}
