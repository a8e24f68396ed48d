// calcprobe: reads JSON Lines on standard input and answers each line with
// one JSON line, so that tables of cases can be checked from outside.
//   {"op":"calc","text":T,"elapsed":N,"decimal":D}      -> {"ok":RATE} |
//   {"error":CLASS,"message":M}
//   {"op":"elapsed","value":N,"thousand":S}             -> {"ok":TEXT}
//   {"op":"time","h":H,"m":M,"s":S,"ms":MS,"sep":S}     -> {"ok":TEXT}
// A malformed line is answered with {"error":"input","message":...}.

#include "tools/calcprobe/Probe.h"

#include <iostream>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main() {
#ifdef _WIN32
    // Bytes in, bytes out, as elsewhere: no CR LF line ends added, and a
    // Ctrl-Z byte is data rather than the end of the input.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::cout << quendal::probe::Answer(line) << '\n' << std::flush;
    }
    return 0;
}
