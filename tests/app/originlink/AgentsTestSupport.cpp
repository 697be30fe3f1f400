#include "tests/app/originlink/AgentsTestSupport.h"

namespace quillarbor::testing {

void writeScript(const std::filesystem::path& file, std::string_view body)
{
    writeFile(file, "#!/bin/sh\n" + std::string(body) + "\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

} // namespace quillarbor::testing
