#include <cstdio>

int main()
{
    std::puts("Vornak: the window is not built yet.");
    return 0;
}
