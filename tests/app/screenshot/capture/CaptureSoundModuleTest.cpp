#include "app/screenshot/capture/CaptureSoundModule.h"
#include "app/screenshot/capture/CaptureFeedback.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <dlfcn.h>

#include <cmath>
#include <filesystem>

namespace quillarbor {
namespace {

bool multimediaLoaded()
{
    return ::dlopen("libQt6Multimedia.so.6", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
}

// The program starts without Qt Multimedia; the first sound opens the module beside it, and
// the player plays and cuts off sounds through it as it did with the code linked in.
TEST(CaptureSoundModuleTest, TheFirstSoundOpensTheModuleAndLaterOnesCutOffThePrevious)
{
    int argc = 1;
    char name[] = "screenshot_capture_sound_module_tests";
    char* argv[] = { name, nullptr };
    QCoreApplication application(argc, argv);
    testing::TemporaryDirectory folder;
    std::filesystem::copy_file(std::filesystem::path(QUILLARBOR_SOUNDS_DIR) / "capture-soft-tap.wav",
        folder.path() / "capture-soft-tap.wav");
    std::filesystem::copy_file(std::filesystem::path(QUILLARBOR_SOUNDS_DIR) / "capture-wood-tap.wav",
        folder.path() / "capture-wood-tap.wav");

    CaptureSoundPlayer player(folder.path());
    EXPECT_FALSE(player.play(CaptureSound::softTap, 0));
    EXPECT_FALSE(player.play(CaptureSound::waterDrop, 0.5)) << "a sound without its file";
    EXPECT_FALSE(multimediaLoaded()) << "nothing was played yet";

    EXPECT_TRUE(player.play(CaptureSound::softTap, 0.5));
    EXPECT_TRUE(multimediaLoaded());
    const capture_sound_module::Table* table = capture_sound_module::soundTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->size, sizeof(capture_sound_module::Table));
    EXPECT_EQ(table->version, capture_sound_module::version);
    EXPECT_TRUE(player.play(CaptureSound::woodTap, 2.0)) << "a louder volume is held to 1";
    EXPECT_FALSE(player.play(CaptureSound::softTap, std::nan(""))) << "stops the sound playing all the same";
}

} // namespace
} // namespace quillarbor
