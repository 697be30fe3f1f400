#include "tests/app/shell/x11/PairedProgramTest.h"

#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/AgentStatusPoller.h"
#include "tests/support/BackgroundProgram.h"

namespace quillarbor::shelltest {

std::int64_t statusMebibytes(qint64 pid, std::string_view field)
{
    return testing::processStatusKibibytes(static_cast<pid_t>(pid), field) / 1024;
}

void PairedProgramTest::startAndPair(std::string_view credential, std::chrono::milliseconds socketLimit)
{
    program.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
    program.setProcessEnvironment(environment());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start();
    ASSERT_TRUE(program.waitForStarted(5000));
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return std::filesystem::exists(socket()); }, socketLimit))
        << program.readAll().toStdString();
    testing::pairAgent(base, credential);
}

void PairedProgramTest::TearDown()
{
    if (program.state() != QProcess::NotRunning) {
        program.terminate();
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished(2000);
        }
    }
}

QProcessEnvironment PairedProgramTest::environment() const
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QUILLARBOR_TESTING"), QStringLiteral("1"));
    variables.insert(QStringLiteral("QUILLARBOR_APP_SUPPORT"), QString::fromStdString(base.string()));
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder / "config").string()));
    return variables;
}

} // namespace quillarbor::shelltest
