#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Torvin {

// The services layer's times: seconds since midnight, 1 January of year 1, on the device's local
// clock, kept in the settings as decimal text. Counting from year 1 on the local clock keeps the
// stored values readable by the studio's other games.
class SUtils {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The count of 100-nanosecond ticks from the start of year 1 to `date` on the local clock,
    // in seconds.
    static double GetSeconds(TimePoint date);
    // The shortest decimal text that reads back as the same double ("63871234567.25").
    static std::string ToText(double seconds);
    // A finite number written as ToText writes it, and nothing else: empty or damaged text,
    // "nan" and "inf" give none.
    static std::optional<double> Parse(const std::string& text);
};

}  // namespace Torvin
