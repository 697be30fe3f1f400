#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

class QObject;

// Capture sounds on Qt Multimedia, which pulls in the sound server's client and a handful of
// audio codecs: the application opens it as the module "quillarbor-sound.so" (beside the
// helpers) at its first sound, so that a launch that plays none never maps them. Tests and
// benchmarks link it in.
namespace quillarbor::capture_sound_module {

// Raise when a function is added, removed or changes its signature.
inline constexpr std::uint32_t version = 1;
inline constexpr std::string_view fileName = "quillarbor-sound.so";
inline constexpr const char* entryPoint = "quillarbor_sound_module";

struct Table {
    std::uint32_t size;
    std::uint32_t version;
    // Starts the WAV file at the volume (0...1); the effect, which the caller owns, or none
    // when the file cannot be played. Main thread.
    QObject* (*play)(const std::filesystem::path& file, float volume);
    // Stops an effect that play gave.
    void (*stop)(QObject* effect);
};

// The Qt Multimedia implementations behind the table.
QObject* qtPlay(const std::filesystem::path& file, float volume);
void qtStop(QObject* effect);

// The table: the module's, opened on the first call, in the application; the code linked in
// elsewhere. None when the module cannot be opened (said in the log once).
const Table* soundTable();

} // namespace quillarbor::capture_sound_module

extern "C" const quillarbor::capture_sound_module::Table* quillarbor_sound_module();
