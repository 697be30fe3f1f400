#include "app/screenshot/capture/CaptureFeedback.h"

#include "base/Settings.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace quillarbor {
namespace {

struct Played {
    CaptureSound sound;
    double volume;
};

class CaptureFeedbackTest : public ::testing::Test {
protected:
    base::Settings settings;
    std::vector<Played> played;
    int visuals = 0;
    CaptureFeedbackController controller { settings,
        [this](CaptureSound s, double v) {
            played.push_back({ s, v });
        },
        [this] { ++visuals; } };
};

TEST_F(CaptureFeedbackTest, SettingsDecideSoundVolumeAndVisual)
{
    struct Case {
        const char* name;
        void (*setup)(base::Settings&);
        std::optional<CaptureSound> sound;
        double volume;
        bool visual;
    };
    const Case cases[] = {
        { "fresh installation", [](base::Settings&) {}, CaptureSound::doubleTap, 0.45, true },
        { "wood tap", [](base::Settings& s) { (void)s.setText("captureSound", "capture-wood-tap"); },
            CaptureSound::woodTap, 0.45, true },
        { "unknown sound", [](base::Settings& s) { (void)s.setText("captureSound", "capture-gong"); },
            CaptureSound::doubleTap, 0.45, true },
        { "volume 0", [](base::Settings& s) { (void)s.setReal("captureSoundVolume", 0); }, std::nullopt, 0,
            true },
        { "volume 1.7", [](base::Settings& s) { (void)s.setReal("captureSoundVolume", 1.7); },
            CaptureSound::doubleTap, 1, true },
        { "volume -0.2", [](base::Settings& s) { (void)s.setReal("captureSoundVolume", -0.2); }, std::nullopt,
            0, true },
        { "volume as text", [](base::Settings& s) { (void)s.setText("captureSoundVolume", "loud"); },
            CaptureSound::doubleTap, 0.45, true },
        { "sound off as text stays on",
            [](base::Settings& s) { (void)s.setText("captureSoundEnabled", "no"); }, CaptureSound::doubleTap,
            0.45, true },
        { "both off",
            [](base::Settings& s) {
                (void)s.setBoolean("captureSoundEnabled", false);
                (void)s.setBoolean("captureVisualFeedbackEnabled", false);
            },
            std::nullopt, 0, false },
    };
    for (const Case& c : cases) {
        base::Settings fresh;
        std::vector<Played> heard;
        int shown = 0;
        c.setup(fresh);
        CaptureFeedbackController feedback(
            fresh,
            [&](CaptureSound s, double v) {
                heard.push_back({ s, v });
            },
            [&] { ++shown; });
        feedback.handleSuccessfulCapture();
        ASSERT_EQ(heard.size(), c.sound ? 1u : 0u) << c.name;
        if (c.sound) {
            EXPECT_EQ(heard[0].sound, *c.sound) << c.name;
            EXPECT_DOUBLE_EQ(heard[0].volume, c.volume) << c.name;
        }
        EXPECT_EQ(shown, c.visual ? 1 : 0) << c.name;
    }
}

TEST(CaptureSoundTest, RawValuesTitlesAndFiles)
{
    EXPECT_EQ(rawValue(CaptureSound::doubleTap), "capture-double-tap");
    EXPECT_EQ(captureSoundFromRaw("capture-water-drop"), CaptureSound::waterDrop);
    EXPECT_FALSE(captureSoundFromRaw("Capture-Water-Drop").has_value());
    EXPECT_EQ(captureSoundTitle(CaptureSound::doubleTap), QStringLiteral("Double Tap (Default)"));

    testing::TemporaryDirectory folder;
    const std::filesystem::path root = folder.path();
    EXPECT_FALSE(captureSoundFile(CaptureSound::softTap, root).has_value());
    std::filesystem::create_directories(root / "CaptureSounds");
    std::ofstream(root / "CaptureSounds" / "capture-soft-tap.wav") << "RIFF";
    EXPECT_EQ(captureSoundFile(CaptureSound::softTap, root), root / "CaptureSounds" / "capture-soft-tap.wav");
    std::ofstream(root / "capture-soft-tap.wav") << "RIFF";
    EXPECT_EQ(captureSoundFile(CaptureSound::softTap, root), root / "capture-soft-tap.wav");

    CaptureSoundPlayer player(root);
    EXPECT_FALSE(player.play(CaptureSound::softTap, 0));
    EXPECT_FALSE(player.play(CaptureSound::softTap, std::nan("")));
    EXPECT_FALSE(player.play(CaptureSound::woodTap, 0.5));
}

} // namespace
} // namespace quillarbor
