#include "game/services/SUtils.h"

#include <cmath>
#include <cstdint>
#include <ctime>

#include "engine/math/Decimal.h"

namespace Torvin {

namespace {

// From 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar: 719162 days.
constexpr std::int64_t kTicksBeforeUnixEpoch = 621355968000000000;
constexpr std::int64_t kTicksPerSecond = 10000000;

// How far the local clock is ahead of UTC at that moment, daylight saving included.
std::int64_t LocalOffsetSeconds(std::time_t when) {
    std::tm local{};
    if (!::localtime_r(&when, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace

double SUtils::GetSeconds(TimePoint date) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    const std::int64_t sinceUnixEpoch = std::chrono::floor<Ticks>(date.time_since_epoch()).count();
    const std::int64_t offset =
        LocalOffsetSeconds(std::chrono::system_clock::to_time_t(date)) * kTicksPerSecond;
    return static_cast<double>(sinceUnixEpoch + offset + kTicksBeforeUnixEpoch) /
           static_cast<double>(kTicksPerSecond);
}

std::string SUtils::ToText(double seconds) {
    return engine::ShortestDecimal(seconds);
}

std::optional<double> SUtils::Parse(const std::string& text) {
    std::optional<double> value = engine::ParseDecimal(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace Torvin
