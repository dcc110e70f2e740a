#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Log;
class Storage;
class World;
}  // namespace engine

namespace sdk {

// Which way a resource moved: earned (source) or spent (sink).
enum class ResourceFlowType { Undefined = 0, Source = 1, Sink = 2 };

// Our stand-in for the analytics SDK, one per world: world.Service<sdk::AnalyticsSdk>().
// Every event becomes one JSON line appended to analytics.jsonl in the data folder. Each line
// goes out in a single append with nothing held back, so a killed process leaves at most a torn
// last line; the next run starts its first line on a fresh line, so no earlier line is spoilt.
// Past kRotateBytes the file becomes analytics.1.jsonl (replacing the one before) and a new one
// begins; while that rename fails (something in the older file's place) events are dropped, so
// the file never grows past kRotateBytes, and writing resumes once a rename works. Each line
// ends with the version of the build that wrote it. Lines look like
//   {"kind":"design","id":"round_end","properties":{"level":3,...},"version":"1.0.0+g1a2b3c4"}
//   {"kind":"resource","flow":"source","currency":"coin","amount":5.0,"item_type":..,
//    "item_id":..,"version":..}
class AnalyticsSdk {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kOlderFileName = "analytics.1.jsonl";
    static constexpr std::uint64_t kRotateBytes = 4 * 1024 * 1024;

    explicit AnalyticsSdk(engine::World& world);

    // Once per run; later calls change nothing. Events sent before it are dropped with a
    // warning, as the real SDK drops them.
    void Initialize();
    bool initialized() const { return initialized_; }
    // How often Initialize was asked for, repeats included.
    int initializeCalls() const { return initializeCalls_; }

    void AddDesignEvent(const std::string& eventId);
    // With a record of properties, kept in the order they were inserted.
    void AddDesignEvent(const std::string& eventId, const nlohmann::ordered_json& properties);
    void AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId);

    // Lines written by this run.
    int eventsWritten() const { return eventsWritten_; }

    static const char* FlowName(ResourceFlowType flow);
    // A float as the number it reads as (0.1f as 0.1, not 0.100000001490116), a JSON float.
    static nlohmann::ordered_json FloatValue(float value);

private:
    void Send(const nlohmann::ordered_json& event);
    // On the first line of a run: how big the file is and whether it ends mid-line.
    void LookAtTheFile();

    engine::Log& log_;
    engine::Storage& storage_;
    bool initialized_ = false;
    int initializeCalls_ = 0;
    bool fileLookedAt_ = false;
    bool startOnAFreshLine_ = false;
    std::uint64_t fileBytes_ = 0;
    int eventsWritten_ = 0;
    bool warnedUninitialized_ = false;
    bool rotationBlocked_ = false;
};

}  // namespace sdk
