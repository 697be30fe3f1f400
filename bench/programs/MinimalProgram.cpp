// The floor the command-line programs are compared with: a C++ program that starts, writes
// nothing and exits.
#include <iostream>

int main()
{
    std::cout.flush();
    return 0;
}
