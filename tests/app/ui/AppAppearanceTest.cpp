#include "app/ui/AppAppearance.h"
#include "app/ui/TaskbarPresence.h"
#include "base/Settings.h"
#include "platform/fake/FakeDesktopServices.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

TEST(AppAppearanceTest, RawValuesTitlesAndUnknownTexts)
{
    EXPECT_EQ(allAppAppearances().size(), 3u);
    for (AppAppearance appearance : allAppAppearances()) {
        EXPECT_EQ(appAppearanceFromRaw(rawValue(appearance)), appearance);
    }
    EXPECT_EQ(rawValue(AppAppearance::dark), "dark");
    EXPECT_EQ(title(AppAppearance::system), "System");
    EXPECT_EQ(appAppearanceFromRaw("Dark"), std::nullopt) << "raw values are exact";
}

TEST(AppAppearanceTest, ForcedSchemesSwitchEveryWindowAndSystemRestoresTheDesktopsLook)
{
    const QString desktopStyle = drawingStyleName();
    const QColor desktopWindow = QApplication::palette().color(QPalette::Window);
    applyAppAppearance("dark");
    QWidget window;
    EXPECT_EQ(currentAppAppearance(), AppAppearance::dark);
    EXPECT_TRUE(isDarkAppearance());
    EXPECT_LT(window.palette().color(QPalette::Window).lightness(), 80);
    EXPECT_EQ(drawingStyleName().toLower(), QStringLiteral("fusion"));
    // The application's own style is a wrapper without a name of its own: what reads the
    // application's style by name has to look through it.
    EXPECT_TRUE(QApplication::style()->name().isEmpty());
    ASSERT_NE(qobject_cast<QProxyStyle*>(QApplication::style()), nullptr);
    EXPECT_EQ(qobject_cast<QProxyStyle*>(QApplication::style())->baseStyle()->name(), drawingStyleName());

    applyAppAppearance("light");
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 200);
    EXPECT_FALSE(isDarkAppearance());

    applyAppAppearance("sepia");
    EXPECT_EQ(currentAppAppearance(), AppAppearance::system) << "an unknown text follows the desktop";
    EXPECT_EQ(drawingStyleName(), desktopStyle);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), desktopWindow);

    platform::FakeDesktopPreferences preferences;
    setDesktopPreferences(&preferences);
    preferences.set(platform::ColorScheme::dark);
    EXPECT_TRUE(isDarkAppearance()) << "the desktop's scheme decides under \"system\"";
    applyAppAppearance("light");
    EXPECT_FALSE(isDarkAppearance());
    setDesktopPreferences(nullptr);
    applyAppAppearance("system");
}

// A field's left edge, halfway down, is its outline: it has to stand out from the field's own
// base and from the window the field sits on, in either scheme.
TEST(AppAppearanceTest, TextFieldsShowTheirOutlineInBothSchemes)
{
    struct Field {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    };
    const Field fields[] = {
        { "line edit", [](QWidget* parent) { return new QLineEdit(QStringLiteral("bucket"), parent); } },
        { "spin box", [](QWidget* parent) { return new QSpinBox(parent); } },
        { "text area", [](QWidget* parent) { return new QPlainTextEdit(QStringLiteral("Hello"), parent); } },
        { "editable combo box",
            [](QWidget* parent) {
                auto* combo = new QComboBox(parent);
                combo->setEditable(true);
                combo->addItem(QStringLiteral("gpt-4o-mini"));
                return combo;
            } },
    };
    for (const char* scheme : { "dark", "light" }) {
        applyAppAppearance(scheme);
        for (const Field& field : fields) {
            SCOPED_TRACE(std::string(scheme) + " " + field.name);
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            QWidget* widget = field.make(&window);
            layout->addWidget(widget);
            window.resize(240, widget->sizeHint().height() + 24);
            window.show();
            const QImage picture = widget->grab().toImage();
            ASSERT_FALSE(picture.isNull());
            const int outline = QColor(picture.pixel(0, picture.height() / 2)).lightness();
            const int base = widget->palette().color(QPalette::Base).lightness();
            const int background = window.palette().color(QPalette::Window).lightness();
            EXPECT_GE(std::abs(outline - base), 40) << "outline " << outline << " on base " << base;
            EXPECT_GE(std::abs(outline - background), 25)
                << "outline " << outline << " on window " << background;
        }
    }
    applyAppAppearance("system");
}

TEST(AppAppearanceTest, ShowInDockReadsTrueUnlessAFalseBooleanIsStored)
{
    base::Settings settings;
    EXPECT_TRUE(showInDockSetting(settings));
    (void)settings.setText("showInDock", "no");
    EXPECT_TRUE(showInDockSetting(settings));
    (void)settings.setInteger("showInDock", 0);
    EXPECT_TRUE(showInDockSetting(settings));
    (void)settings.setBoolean("showInDock", false);
    EXPECT_FALSE(showInDockSetting(settings));
}

TEST(AppAppearanceTest, GlyphIsTwoCardsWithAGapBetweenThem)
{
    const QImage glyph = makeAppGlyphImage(Qt::black, 4.0);
    EXPECT_EQ(glyph.deviceIndependentSize(), QSizeF(18, 18));
    EXPECT_EQ(glyph.text(QStringLiteral("Description")), QStringLiteral("Quillarbor"));
    // Points in the glyph's own coordinates (origin bottom left, y up).
    auto inked
        = [&](qreal x, qreal y) { return qAlpha(glyph.pixel(QPoint(int(x * 4), int((18 - y) * 4)))) > 200; };
    EXPECT_TRUE(inked(4, 14)) << "back card";
    EXPECT_TRUE(inked(12, 6)) << "front card";
    EXPECT_FALSE(inked(8.75, 11.75)) << "gap between the notch and the front card";
    EXPECT_FALSE(inked(6.25, 7)) << "gap below the notch";
    EXPECT_FALSE(inked(1, 1)) << "outside";
}

class TaskbarPresenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        presence.setHints(&hints);
        presence.setTrayAvailable(true);
        presence.editorWindowsKeepInDock = false;
        presence.setPolicy(ActivationPolicy::regular);
    }
    void TearDown() override
    {
        presence.setHints(nullptr);
        presence.editorWindowsKeepInDock = false;
        presence.setTrayAvailable(true);
        presence.setPolicy(ActivationPolicy::regular);
    }
    TaskbarPresence& presence = TaskbarPresence::instance();
    platform::FakeTaskbarHints hints;
};

TEST_F(TaskbarPresenceTest, PolicyFollowsTheWishAndOpenEditors)
{
    struct Case {
        const char* name;
        bool keepInDock;
        bool editors;
        bool tray;
        ActivationPolicy expected;
    };
    const Case cases[] = {
        { "shown in the task bar", true, false, true, ActivationPolicy::regular },
        { "hidden", false, false, true, ActivationPolicy::accessory },
        { "hidden but an editor is open", false, true, true, ActivationPolicy::regular },
        { "shown with an editor", true, true, true, ActivationPolicy::regular },
        { "hidden without a tray stays reachable", false, false, false, ActivationPolicy::regular },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presence.setTrayAvailable(c.tray);
        presence.editorWindowsKeepInDock = c.editors;
        updateActivationPolicy(c.keepInDock, false);
        EXPECT_EQ(presence.policy(), c.expected);
        presence.setTrayAvailable(true);
        presence.setPolicy(ActivationPolicy::regular);
    }
}

TEST_F(TaskbarPresenceTest, RegisteredWindowsGetTheHintBeforeMappingAndOnEveryChange)
{
    QWidget library;
    presence.registerWindow(&library);
    updateActivationPolicy(false, false);
    EXPECT_TRUE(hints.hints.empty()) << "a window not yet created gets the hint when shown";
    library.show();
    const auto id = static_cast<std::uint64_t>(library.winId());
    ASSERT_TRUE(hints.hints.contains(id));
    EXPECT_TRUE(hints.hints[id].skip);

    hints.hints.clear();
    updateActivationPolicy(false, true);
    EXPECT_TRUE(hints.hints.empty()) << "an unchanged policy sends nothing";
    updateActivationPolicy(true, true);
    EXPECT_FALSE(hints.hints[id].skip);
    EXPECT_TRUE(hints.hints[id].mapped);
}

} // namespace
} // namespace quillarbor
