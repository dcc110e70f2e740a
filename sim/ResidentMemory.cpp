#include "sim/ResidentMemory.h"

#include <unistd.h>

#include <fstream>

namespace sim {

std::int64_t ResidentKilobytes() {
    // Its second figure is the resident size in pages.
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace sim
