#include "sdk/analytics/AnalyticsSdk.h"

#include "engine/math/Decimal.h"
#include "engine/runtime/BuildVersion.h"
#include "engine/runtime/World.h"

namespace sdk {

AnalyticsSdk::AnalyticsSdk(engine::World& world)
    : log_(world.log()), storage_(world.platform().storage()) {}

void AnalyticsSdk::Initialize() {
    ++initializeCalls_;
    initialized_ = true;
}

const char* AnalyticsSdk::FlowName(ResourceFlowType flow) {
    switch (flow) {
        case ResourceFlowType::Source:
            return "source";
        case ResourceFlowType::Sink:
            return "sink";
        case ResourceFlowType::Undefined:
            break;
    }
    return "undefined";
}

nlohmann::ordered_json AnalyticsSdk::FloatValue(float value) {
    return engine::ShortestDecimalValue(value);
}

void AnalyticsSdk::AddDesignEvent(const std::string& eventId) {
    Send({{"kind", "design"}, {"id", eventId}});
}

void AnalyticsSdk::AddDesignEvent(const std::string& eventId,
                                  const nlohmann::ordered_json& properties) {
    Send({{"kind", "design"}, {"id", eventId}, {"properties", properties}});
}

void AnalyticsSdk::AddResourceEvent(ResourceFlowType flow, const std::string& currency,
                                    float amount, const std::string& itemType,
                                    const std::string& itemId) {
    Send({{"kind", "resource"},
          {"flow", FlowName(flow)},
          {"currency", currency},
          {"amount", FloatValue(amount)},
          {"item_type", itemType},
          {"item_id", itemId}});
}

void AnalyticsSdk::LookAtTheFile() {
    // Set first, so the early return for a missing or empty file also counts as having looked.
    fileLookedAt_ = true;
    fileBytes_ = storage_.Size(kFileName).value_or(0);
    if (fileBytes_ == 0) return;
    // The last byte alone tells whether the previous write finished its line. If it cannot be
    // read, no extra newline is added.
    engine::ReadResult end = storage_.ReadEnd(kFileName, 1);
    startOnAFreshLine_ = end.ok() && end.content != "\n";
}

void AnalyticsSdk::Send(const nlohmann::ordered_json& event) {
    if (!initialized_) {
        if (!warnedUninitialized_) log_.Warning("analytics: events before Initialize are dropped");
        warnedUninitialized_ = true;
        return;
    }
    if (!fileLookedAt_) LookAtTheFile();
    // Every record names the build that wrote it, so a player's records say which it was.
    nlohmann::ordered_json record = event;
    record["version"] = std::string(engine::BuildVersion());
    // Text that is not valid UTF-8 is written with replacement characters, never refused.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (startOnAFreshLine_) line.insert(line.begin(), '\n');
    if (fileBytes_ > 0 && fileBytes_ + line.size() > kRotateBytes) {
        if (!storage_.Rename(kFileName, kOlderFileName)) {
            // Never past the limit: the events wait out the blocked rotation, dropped, and the
            // next event tries again. Storage says why once.
            if (!rotationBlocked_) {
                log_.Warning("analytics: events are dropped until analytics.jsonl can be rotated");
            }
            rotationBlocked_ = true;
            return;
        }
        if (rotationBlocked_) log_.Info("analytics: rotated again; events are written once more");
        rotationBlocked_ = false;
        fileBytes_ = 0;
        // The torn line went with the old file.
        if (startOnAFreshLine_) line.erase(line.begin());
        startOnAFreshLine_ = false;
    }
    if (!storage_.Append(kFileName, line)) {
        // Part of the line may have gone out: look again before the next one.
        fileLookedAt_ = false;
        return;
    }
    fileBytes_ += line.size();
    startOnAFreshLine_ = false;
    ++eventsWritten_;
}

}  // namespace sdk
