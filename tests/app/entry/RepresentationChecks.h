#pragma once

#include "app/entry/ClipboardEntry.h"

#include <gtest/gtest.h>

namespace quillarbor::testing {

// Every member of a representation read one by one, so that a lost or swapped member shows by
// name rather than as one failed comparison of the whole.
inline void expectSameMembers(const ClipboardRepresentation& actual, const ClipboardRepresentation& expected)
{
    EXPECT_EQ(actual.id, expected.id);
    EXPECT_EQ(actual.uti, expected.uti);
    EXPECT_EQ(std::int64_t { actual.byteCount }, std::int64_t { expected.byteCount });
    EXPECT_EQ(actual.sha256, expected.sha256);
    EXPECT_EQ(actual.isOriginalRepresentation, expected.isOriginalRepresentation);
    EXPECT_EQ(actual.inlineText, expected.inlineText);
    EXPECT_EQ(actual.storagePath(), expected.storagePath());
    EXPECT_EQ(actual.originalFilename(), expected.originalFilename());
    EXPECT_EQ(actual.imageMetadata(), expected.imageMetadata());
    EXPECT_EQ(actual.thumbnailPath(), expected.thumbnailPath());
    EXPECT_EQ(actual, expected);
}

} // namespace quillarbor::testing
