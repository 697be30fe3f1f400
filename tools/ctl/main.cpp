#include "tools/core/HelperTexts.h"
#include "tools/ctl/QuillarborCLI.h"

#include <csignal>

int main(int argc, char** argv)
{
    // A client tool or probe that goes away while we write to it must not end this program.
    std::signal(SIGPIPE, SIG_IGN);
    // Its messages are read by a person (the JSON reports by programs, and stay as they are).
    quillarbor::tools::speakInterfaceLanguage();
    auto arguments = quillarbor::tools::ArgumentReader::fromMain(argc, argv).values;
    return quillarbor::tools::QuillarborCLI(quillarbor::tools::CtlContext::forProcess()).main(arguments);
}
