#pragma once

#include <QCoreApplication>

#include <optional>

namespace quillarbor::bench {

// The Qt application object a shell benchmark's event loop needs: the one already running when
// another benchmark of the program made it, else one that lives as long as this does.
class ShellBenchApplication {
public:
    ShellBenchApplication()
    {
        if (QCoreApplication::instance() == nullptr) {
            application_.emplace(argc_, argv_);
        }
    }

private:
    int argc_ = 1;
    char name_[12] = "shell_bench";
    char* argv_[2] = { name_, nullptr };
    std::optional<QCoreApplication> application_;
};

} // namespace quillarbor::bench
