#include "tests/platform/PasteboardContract.h"

#include "platform/fake/FakePasteboard.h"

namespace quillarbor::platform {
namespace {

struct FakePasteboardBackend {
    static std::optional<std::string> skipReason() { return std::nullopt; }
    Pasteboard& pasteboard() { return fake; }
    void refuseWrites() { fake.setRefusesWrites(true); }

    FakePasteboard fake;
};

using Backends = ::testing::Types<FakePasteboardBackend>;
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, PasteboardContractTest, Backends);

} // namespace
} // namespace quillarbor::platform
