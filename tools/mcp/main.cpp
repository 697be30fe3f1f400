#include "tools/mcp/QuillarborMCP.h"

int main(int argc, char** argv)
{
    return quillarbor::tools::QuillarborMCP::main(argc, argv);
}
