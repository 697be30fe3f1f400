#include "tools/hook/QuillarborHook.h"

int main(int argc, char** argv)
{
    return quillarbor::tools::QuillarborHook::main(argc, argv);
}
