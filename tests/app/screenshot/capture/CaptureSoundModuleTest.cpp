#include "app/screenshot/capture/CaptureSoundModule.h"
#include "app/screenshot/capture/CaptureFeedback.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>

namespace quillarbor {
namespace {

bool multimediaLoaded()
{
    return ::dlopen("libQt6Multimedia.so.6", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
}

// The program starts without Qt Multimedia; a sound that cannot play opens nothing, and the
// table comes from the module beside the program, this build's. (No effect is started here:
// the sound server's client may wait on a server the test machine lacks.)
TEST(CaptureSoundModuleTest, TheModuleOpensOnlyForASoundAndIsThisBuilds)
{
    testing::TemporaryDirectory folder;
    CaptureSoundPlayer player(folder.path());
    EXPECT_FALSE(player.play(CaptureSound::softTap, 0));
    EXPECT_FALSE(player.play(CaptureSound::softTap, std::nan("")));
    EXPECT_FALSE(player.play(CaptureSound::waterDrop, 0.5)) << "a sound without its file";
    EXPECT_FALSE(multimediaLoaded()) << "nothing was played yet";

    const capture_sound_module::Table* table = capture_sound_module::soundTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(multimediaLoaded());
    EXPECT_EQ(table->size, sizeof(capture_sound_module::Table));
    EXPECT_EQ(table->version, capture_sound_module::version);
    EXPECT_NE(table->play, nullptr);
    EXPECT_NE(table->stop, nullptr);
}

} // namespace
} // namespace quillarbor
