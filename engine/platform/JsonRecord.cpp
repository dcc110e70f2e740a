#include "engine/platform/JsonRecord.h"

#include "engine/runtime/JsonLine.h"

namespace engine {

namespace {

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string ParseErrorText(const nlohmann::json::exception& error) {
    std::string text = error.what();
    std::size_t tagEnd = text.find("] ");
    return tagEnd == std::string::npos ? text : text.substr(tagEnd + 2);
}

}  // namespace

std::optional<nlohmann::json> ParseRecordObject(const std::string& content, std::string& problem) {
    if (content.find_first_not_of(" \t\r\n") == std::string::npos) {
        problem = "is empty";
        return std::nullopt;
    }
    if (!NestsWithin(content, kRecordMaxDepth)) {
        problem = "is nested deeper than " + std::to_string(kRecordMaxDepth) + " levels";
        return std::nullopt;
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(content);
    } catch (const nlohmann::json::exception& error) {
        problem = "is not valid JSON (" + ParseErrorText(error) + ")";
        return std::nullopt;
    }
    if (!document.is_object()) {
        problem = std::string("holds a JSON ") + document.type_name() + ", not an object";
        return std::nullopt;
    }
    return document;
}

}  // namespace engine
