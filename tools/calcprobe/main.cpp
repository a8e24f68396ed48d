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

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::cout << quendal::probe::Answer(line) << '\n' << std::flush;
    }
    return 0;
}
