/*
 * Reads stored JSON records and tells bad content from a read that merely failed. ReadStored
 * clears leftover temporaries, reads the file through Storage and hands its text to ParseRecord or
 * ParseRecordObject, whose problem text ends up in the result. ParseRecord checks the raw text
 * first, so the parser sees only text that is not blank, holds no NUL and stays within the depth
 * limit. RecordText goes the other way, from JSON to the stored line.
 */
#include "engine/platform/JsonRecord.h"

#include <exception>

#include "engine/platform/Storage.h"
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

std::optional<nlohmann::json> ParseRecord(const std::string& content, std::string& problem) {
    if (content.find_first_not_of(" \t\r\n") == std::string::npos) {
        problem = "is empty";
        return std::nullopt;
    }
    // The parser takes a NUL byte for the end of its input: what follows would go unseen.
    if (content.find('\0') != std::string::npos) {
        problem = "holds a NUL byte";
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
    return document;
}

std::optional<nlohmann::json> ParseRecordObject(const std::string& content, std::string& problem) {
    std::optional<nlohmann::json> document = ParseRecord(content, problem);
    // An empty result passes through as it is, since ParseRecord has already said what was wrong.
    if (document && !document->is_object()) {
        problem = std::string("holds a JSON ") + document->type_name() + ", not an object";
        return std::nullopt;
    }
    return document;
}

std::string RecordText(const nlohmann::json& record) {
    // An indent of -1 keeps the output on one line. The library's default handler would throw on
    // invalid UTF-8.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

namespace {

StoredRecord ReadStored(Storage& storage, const std::string& name, bool object) {
    using Outcome = StoredRecord::Outcome;
    storage.RemoveTemporariesOf(name);
    StoredRecord stored;
    // An exception in here replaces the whole result, so no half-set document or problem is left
    // over.
    try {
        ReadResult file = storage.ReadRecord(name);
        // A new StoredRecord already says Missing, with no document and no problem.
        if (file.status == ReadResult::Status::Missing) return stored;
        if (!file.ok()) {
            // Only Failed means the file may be sound; any other status that is not ok counts as
            // Damaged.
            stored.outcome = file.status == ReadResult::Status::Failed ? Outcome::NotReadThisTime
                                                                       : Outcome::Damaged;
            stored.problem = "cannot be read (" + file.error + ")";
            return stored;
        }
        stored.document = object ? ParseRecordObject(file.content, stored.problem)
                                 : ParseRecord(file.content, stored.problem);
        stored.outcome = stored.document ? Outcome::Sound : Outcome::Damaged;
    } catch (const std::exception& error) {
        // Out of memory, most likely: the file is there but was not read.
        stored = {Outcome::NotReadThisTime, std::nullopt,
                  std::string("could not be read (") + error.what() + ")"};
    }
    return stored;
}

}  // namespace

StoredRecord ReadStoredRecord(Storage& storage, const std::string& name) {
    return ReadStored(storage, name, false);
}

StoredRecord ReadStoredObject(Storage& storage, const std::string& name) {
    return ReadStored(storage, name, true);
}

}  // namespace engine
