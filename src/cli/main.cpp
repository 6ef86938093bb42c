#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    std::puts("brevora-cli: the headless Brevora tool\n\nUsage: brevora-cli COMMAND [ARGS]\n");
    return (argc > 1 && std::strcmp(argv[1], "--help") != 0) ? 2 : 0;
}
