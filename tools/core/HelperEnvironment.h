#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace quillarbor::tools {

// Where the command-line programs read their environment variables from: the process
// itself, or a fixed table in tests, so rules such as test mode are checked without
// changing the environment of the whole test process.
class HelperEnvironment {
public:
    using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

    explicit HelperEnvironment(Lookup lookup);

    // Reads the live environment at each lookup.
    static HelperEnvironment process();
    static HelperEnvironment fromTable(std::map<std::string, std::string> variables);

    // Present with any value, an empty one included.
    std::optional<std::string> value(const std::string& name) const;

    // Test mode holds only when QUILLARBOR_TESTING is exactly "1": "true", " 1" or an empty
    // value do not count.
    bool isTestMode() const;
    // QUILLARBOR_DIAGNOSTIC exactly "1": a health probe that must leave no trace.
    bool isDiagnostic() const;

private:
    Lookup lookup_;
};

} // namespace quillarbor::tools
