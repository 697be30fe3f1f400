#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace quillarbor::platform {

// Handing one of our files to another application: the person picks the application that
// opens it, or the mail program that sends it. Main thread; `done` runs on it once the request
// was handed over (true) or could not be (false, with the reason for the log).
class FileSharing {
public:
    using Done = std::function<void(bool handedOver, const std::string& problem)>;

    virtual ~FileSharing() = default;

    // The desktop's "open with" chooser for the file.
    virtual void openWith(const std::filesystem::path& file, Done done) = 0;
    // A new message in the mail program with the file attached.
    virtual void composeEmail(const std::filesystem::path& attachment, Done done) = 0;
};

} // namespace quillarbor::platform
