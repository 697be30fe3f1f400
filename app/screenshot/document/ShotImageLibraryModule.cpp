// The document's entry point in the image module "quillarbor-image.so".

#include "app/screenshot/document/ShotImageLibrary_p.h"

namespace shot_library = quillarbor::shot::image_library;

extern "C" __attribute__((visibility("default"))) const shot_library::Table* quillarbor_shot_image_library()
{
    static const shot_library::Table table { sizeof(shot_library::Table), shot_library::version,
        &shot_library::libvips::decodeThumbnail, &shot_library::libvips::gaussianBlur,
        &shot_library::libvips::encode };
    return &table;
}
