// Ends with the exit code named by its argument, after saying so: the check
// beside it proves that the program really ran under the emulator and that
// its own exit code came back through it.

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: exit_code_probe CODE\n", stderr);
        return 2;
    }
    const int code = std::atoi(argv[1]);
    std::printf("exit_code_probe: exiting with %d\n", code);
    return code;
}
