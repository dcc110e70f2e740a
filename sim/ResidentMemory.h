#pragma once

#include <cstdint>

namespace sim {

// The process's resident memory in kilobytes, as the system counts it; 0 where it cannot be
// read. For the soak figures: whether a long run's memory stays flat.
std::int64_t ResidentKilobytes();

}  // namespace sim
