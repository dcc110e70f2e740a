#pragma once

namespace engine {

class Log;

// Vibration. Desktop has no motor, so a request is logged and counted.
class Haptics {
public:
    explicit Haptics(Log& log) : log_(log) {}

    // Durations of zero or less are ignored.
    void Vibrate(int milliseconds);
    int requests() const { return requests_; }

private:
    Log& log_;
    int requests_ = 0;
};

}  // namespace engine
