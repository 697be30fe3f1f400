#pragma once

#include "tests/support/TemporaryDirectory.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace quillarbor::shelltest {

// A memory figure of another process, in mebibytes; 0 when missing.
std::int64_t statusMebibytes(qint64 pid, std::string_view field);

// The program as a user runs it, its support and configuration folders in a folder of the
// test's, with a coding agent paired to it; ended with the test.
class PairedProgramTest : public ::testing::Test {
protected:
    // Starts the program and pairs an agent holding `credential` once its socket is there,
    // which it must be within `socketLimit`.
    void startAndPair(std::string_view credential, std::chrono::milliseconds socketLimit);
    void TearDown() override;

    // The environment the program runs in, for later command lines that are to reach it.
    QProcessEnvironment environment() const;
    std::filesystem::path socket() const { return base / "Runtime/quillarbor.sock"; }

    testing::TemporaryDirectory folder;
    std::filesystem::path base = folder / "Support";
    QProcess program;
};

} // namespace quillarbor::shelltest
