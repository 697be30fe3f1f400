#include "tools/core/HelperTexts.h"
#include "tools/hook/QuillarborHook.h"

int main(int argc, char** argv)
{
    // What the hook says on standard error reaches the person in the client's window; what it
    // adds to the prompt is for the agent and stays in English whatever the language.
    quillarbor::tools::speakInterfaceLanguage();
    return quillarbor::tools::QuillarborHook::main(argc, argv);
}
