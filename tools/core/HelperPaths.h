#pragma once

#include "tools/core/HelperEnvironment.h"

#include <filesystem>

namespace quillarbor::tools {

// The base folder and the fixed places under it that the command-line programs touch. The
// application derives the same folder by the same rules, so both sides meet there. Built
// anew at each use, so a changed environment is seen; building creates and checks nothing
// on disk.
struct HelperPaths {
    // $XDG_DATA_HOME/Quillarbor, or ~/.local/share/Quillarbor. In test mode
    // (QUILLARBOR_TESTING "1") a present QUILLARBOR_APP_SUPPORT replaces it as given, symbolic
    // links unresolved; a relative one is taken against the working folder.
    std::filesystem::path appSupport;
    std::filesystem::path integrations; // appSupport/Integrations
    std::filesystem::path requests; // integrations/PairingRequests: pairing request records
    std::filesystem::path agents; // integrations/Agents: manifests, credentials, session records
    std::filesystem::path database; // appSupport/Database/history.sqlite, never opened here
    std::filesystem::path socket; // appSupport/Runtime/quillarbor.sock, the Origin Link socket

    HelperPaths();
    explicit HelperPaths(const HelperEnvironment& environment);

    // The same places under a given base folder.
    static HelperPaths under(const std::filesystem::path& appSupport);

    // The account's own home folder from the user database, whatever HOME says; "/" when
    // the account has none.
    static std::filesystem::path accountHome();

private:
    struct Base { };
    HelperPaths(Base, const std::filesystem::path& appSupport);
};

} // namespace quillarbor::tools
