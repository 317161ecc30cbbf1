// One authored record (content/data/*.json) from file to record, the same way for every kind: read
// whole, refused past a size and a nesting depth that no authored record comes near, parsed, and
// made into the record by its own reader. Any fault is one line in the log and the record's
// built-in stand-in. The depth is measured on the text before it is parsed, so nothing that walks
// a document recursively (dump, copy, compare) ever meets a deep one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace gallop::content {

class RecordFile {
public:
    // The shipped records are 20 KB at most and nest five deep.
    static constexpr size_t kMaxBytes = size_t(1) << 20;
    static constexpr int kMaxDepth = 32;

    // Makes the record from a parsed document, or nothing with `error` saying why.
    template <class T> using Reader = std::optional<T> (*)(const nlohmann::json& doc, std::string& error);

    // The document in TEXT, or nothing (and `error`) when it is too large, too deep or not JSON.
    static std::optional<nlohmann::json> parse(const std::string& text, std::string& error);

    template <class T>
    static std::optional<T> parse(const std::string& text, std::string& error, Reader<T> read) {
        auto doc = parse(text, error);
        if (!doc) return std::nullopt;
        return read(*doc, error);
    }

    // FILE from the content folder as a record; on any fault, one error in the log that names the
    // file, the fault and what is used instead (`instead`, e.g. "using the usual arena"), and the
    // fallback's record.
    template <class T> static T load(const char* file, Reader<T> read, T (*fallback)(), const char* instead) {
        std::string error;
        if (auto text = readText(file, error))
            if (auto record = parse(*text, error, read)) return std::move(*record);
        refuse(file, error, instead);
        return fallback();
    }

    // The whole text of FILE in the content folder, or nothing (and `error`) when it cannot be
    // read, is not a plain file or is larger than kMaxBytes.
    static std::optional<std::string> readText(const char* file, std::string& error);

private:
    static void refuse(const char* file, const std::string& error, const char* instead);
};

} // namespace gallop::content
