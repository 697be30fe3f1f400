#include "app/model/AppModel.h"
#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/quickpanel/QuickPanelView.h"
#include "app/shell/StatusItemController.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SettingsWindowPresentation.h"
#include "platform/x11/PortalDesktopPreferences.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/model/ShellTestEnvironment.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/PrivateSessionBus.h"

#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QThread>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalSettings = QStringLiteral("org.freedesktop.portal.Settings");

// Plays the desktop portal's settings on the private bus: answers Read for the colour scheme
// (wrapped twice, as the portal's first version does) and tells SettingChanged when the test
// changes it. It lives on its own connection and thread, as the portal is another process:
// the application's read at start blocks its own thread.
class PortalStandIn final : public QDBusVirtualObject {
public:
    explicit PortalStandIn(std::uint32_t scheme) : scheme_(scheme) { }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != portalSettings || message.member() != QStringLiteral("Read")) {
            return false;
        }
        const QList<QVariant> arguments = message.arguments();
        if (arguments.size() == 2 && arguments[0].toString() == QStringLiteral("org.freedesktop.appearance")
            && arguments[1].toString() == QStringLiteral("color-scheme")) {
            const QVariant inner = QVariant::fromValue(QDBusVariant(QVariant::fromValue(scheme_.load())));
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(inner))));
        } else {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                QStringLiteral("Requested setting not found")));
        }
        return true;
    }

    QString introspect(const QString&) const override
    {
        return QStringLiteral("<interface name=\"org.freedesktop.portal.Settings\">"
                              "<method name=\"Read\"><arg name=\"namespace\" type=\"s\" direction=\"in\"/>"
                              "<arg name=\"key\" type=\"s\" direction=\"in\"/>"
                              "<arg name=\"value\" type=\"v\" direction=\"out\"/></method>"
                              "<signal name=\"SettingChanged\"><arg type=\"s\"/><arg type=\"s\"/>"
                              "<arg type=\"v\"/></signal></interface>");
    }

    // 1 dark, 2 light.
    void change(std::uint32_t scheme, QDBusConnection& connection)
    {
        scheme_ = scheme;
        QDBusMessage signal
            = QDBusMessage::createSignal(portalPath, portalSettings, QStringLiteral("SettingChanged"));
        signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
               << QVariant::fromValue(QDBusVariant(QVariant::fromValue(scheme)));
        connection.send(signal);
    }

private:
    std::atomic<std::uint32_t> scheme_;
};

QString shotPath(const QString& name)
{
    const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
    QDir().mkpath(folder);
    return folder + QStringLiteral("/appearance-") + name + QStringLiteral(".png");
}

int lightnessAt(QWidget& widget, QPoint point)
{
    return QColor(widget.grab().toImage().pixel(point)).lightness();
}

class ShellAppearanceX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
    }
    void TearDown() override
    {
        setDesktopPreferences(nullptr);
        applyAppAppearance("system");
    }
};

TEST_F(ShellAppearanceX11Test, EveryWindowFollowsTheDesktopsSchemeAndTheUsersChoiceWhileOpen)
{
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(60s);
    QThread portalThread;
    portalThread.start();
    QDBusConnection portalBus
        = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
    ASSERT_TRUE(portalBus.isConnected());
    PortalStandIn portal(1);
    portal.moveToThread(&portalThread);
    ASSERT_TRUE(portalBus.registerVirtualObject(portalPath, &portal));
    ASSERT_TRUE(portalBus.registerService(portalService));

    platform::PortalDesktopPreferences preferences;
    ASSERT_EQ(preferences.colorScheme(), platform::ColorScheme::dark) << "read from the portal at start";
    setDesktopPreferences(&preferences);
    applyAppAppearance("system");

    // The Quick Panel, open, with a few cards.
    testing::ShellTestEnvironment environment;
    auto model = AppModel::create(environment.services());
    ASSERT_TRUE(model) << model.error();
    for (const char* text : { "Second copy", "https://example.com/notes", "Meeting notes for Tuesday" }) {
        (*model)->history().insert(testing::capturedTextEntry(text, std::chrono::system_clock::now()));
    }
    QuickPanelView view(**model, {});
    QWidget panelWindow;
    panelWindow.resize(980, 330);
    auto* panel = new QuickPanelRootWidget(view, false, nullptr, &panelWindow);
    panel->setGeometry(panelWindow.rect());
    panel->setDrawerState(1, 1);
    panelWindow.show();

    // The settings window's General page as built before any switch.
    SettingsWindow settings;
    auto* page = new SettingsPage;
    page->setContentsMargins(24, 20, 24, 20);
    auto* general = new SettingsSection(std::string("General"), std::nullopt);
    auto* appearance = new QComboBox;
    for (AppAppearance option : allAppAppearances()) {
        appearance->addItem(QString::fromStdString(title(option)));
    }
    general->addRow(
        new SettingsRow("Appearance", std::string("Light, dark, or as the desktop."), appearance));
    general->addRow(new SettingsToggleRow(
        "Launch at login", std::string("Start Quillarbor when you sign in."), true, [](bool) {}));
    page->add(new SettingsPageHeading(
        QStringLiteral("General"), QStringLiteral("How Quillarbor starts and looks.")));
    page->add(general);
    settings.setContent(page);
    settings.resize(640, 420);
    settings.show();
    ASSERT_TRUE(
        platform::x11test::waitUntil([&] { return settings.isVisible() && panelWindow.isVisible(); }, 3s));

    const QList<QLabel*> labels = settings.findChildren<QLabel*>();
    const auto description = std::find_if(labels.begin(), labels.end(),
        [](QLabel* label) { return label->text() == QStringLiteral("Start Quillarbor when you sign in."); });
    ASSERT_NE(description, labels.end());

    struct Step {
        const char* name;
        std::function<void()> act;
        bool dark;
    };
    const Step steps[] = {
        { "dark-desktop", [] {}, true },
        { "light-desktop", [&] { portal.change(2, portalBus); }, false },
        { "forced-dark", [] { applyAppAppearance("dark"); }, true },
        { "forced-light-on-dark-desktop",
            [&] {
                applyAppAppearance("light");
                portal.change(1, portalBus);
            },
            false },
        { "system-again", [] { applyAppAppearance("system"); }, true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        ASSERT_TRUE(platform::x11test::waitUntil([&] { return isDarkAppearance() == step.dark; }, 5s));
        platform::x11test::waitUntil([] { return false; }, 150ms);

        // The panel's own surface, in the bar between the cards and the bottom edge, not a card.
        const int panelLightness = lightnessAt(*panel, QPoint(panel->width() / 2, panel->height() - 4));
        const int settingsLightness
            = lightnessAt(settings, QPoint(settings.width() - 6, settings.height() - 6));
        const QColor text = (*description)->palette().color(QPalette::WindowText);
        const QColor behind = (*description)->palette().color(QPalette::Window);
        if (step.dark) {
            EXPECT_LT(panelLightness, 90);
            EXPECT_LT(settingsLightness, 90);
            EXPECT_GT(text.lightness(), 180) << "the description stays legible on the dark page";
        } else {
            EXPECT_GT(panelLightness, 180);
            EXPECT_GT(settingsLightness, 180);
            EXPECT_LT(text.lightness(), 80);
        }
        EXPECT_GT(std::abs(text.lightness() - behind.lightness()), 120);
        EXPECT_NEAR(text.alphaF(), 0.62, 0.01) << "still the secondary colour";
        panel->grab().save(shotPath(QStringLiteral("quickpanel-%1").arg(QLatin1String(step.name))));
        settings.grab().save(shotPath(QStringLiteral("settings-general-%1").arg(QLatin1String(step.name))));
    }

    settings.close();
    panelWindow.close();
    setDesktopPreferences(nullptr);
    (void)portalBus.unregisterService(portalService);
    portalBus.unregisterObject(portalPath);
    portalThread.quit();
    portalThread.wait();
    portal.moveToThread(QThread::currentThread());
}

// Luma, for telling a mark from the panel it sits on.
int luma(QRgb pixel)
{
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

TEST_F(ShellAppearanceX11Test, TheTrayGlyphStandsOutOnLightAndDarkPanelsWhateverTheScheme)
{
    struct Case {
        const char* name;
        bool darkScheme;
        QColor panel;
    };
    const Case cases[] = {
        { "light-scheme-light-panel", false, QColor(0xf0, 0xf0, 0xf0) },
        { "light-scheme-dark-panel", false, QColor(0x20, 0x20, 0x22) },
        { "dark-scheme-dark-panel", true, QColor(0x20, 0x20, 0x22) },
        { "dark-scheme-light-panel", true, QColor(0xf0, 0xf0, 0xf0) },
    };
    QImage sheet(4 * 64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter sheetPainter(&sheet);
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage glyph = StatusItemController::trayImage(c.darkScheme, {});
        // As a panel shows it: at 22 pixels, from the icon the tray exports.
        const QIcon icon = StatusItemController::trayIcon(glyph, true);
        EXPECT_EQ(icon.name(), QString::fromLatin1(StatusItemController::symbolicIconName));
        EXPECT_TRUE(StatusItemController::trayIcon(glyph, false).name().isEmpty())
            << "a badge or check mark is shown as its pixels";
        QImage shown(22, 22, QImage::Format_ARGB32_Premultiplied);
        shown.fill(c.panel);
        {
            QPainter painter(&shown);
            icon.paint(&painter, shown.rect());
        }
        const int panelLuma = luma(c.panel.rgb());
        int standingOut = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                standingOut += std::abs(luma(shown.pixel(x, y)) - panelLuma) >= 110 ? 1 : 0;
            }
        }
        // The two cards cover some 170 of the 484 pixels; their outline alone, some 90.
        EXPECT_GE(standingOut, 60);
        sheetPainter.fillRect(QRect(column * 64, 0, 64, 64), c.panel);
        icon.paint(&sheetPainter, QRect(column * 64 + 16, 16, 32, 32));
        ++column;
    }
    sheetPainter.end();
    sheet.save(shotPath(QStringLiteral("tray-glyph-on-panels")));
}

} // namespace
} // namespace quillarbor
