// The entry point of "quillarbor-metadata.so".

#include "app/imagehosting/ImageMetadata.h"

namespace mm = quillarbor::imagehosting::metadata_module;

extern "C" __attribute__((visibility("default"))) const mm::Table* quillarbor_metadata_module()
{
    static const mm::Table table { sizeof(mm::Table), mm::version, &mm::exiv2KeepOnlyOrientation,
        &mm::exiv2ReadImageMetadataSummary };
    return &table;
}
