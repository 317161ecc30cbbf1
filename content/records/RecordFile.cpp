#include "content/records/RecordFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "content/records/ContentFiles.h"
#include "engine/core/Log.h"

namespace gallop::content {

namespace fs = std::filesystem;

namespace {

// The deepest nesting of lists and records in TEXT, counting no further than one past LIMIT.
// Brackets inside strings do not count; text that is not JSON may count wrong, and the parser
// then refuses it anyway.
int depthOf(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

std::optional<nlohmann::json> RecordFile::parse(const std::string& text, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = "larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    if (depthOf(text, kMaxDepth) > kMaxDepth) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " lists and records";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The byte is enough to find the fault; the parser's own message quotes the input.
        error = "not valid JSON (at byte " + std::to_string(e.byte) + ")";
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        error = "not valid JSON (a number too large for any field)";
        return std::nullopt;
    }
}

std::optional<std::string> RecordFile::readText(const char* file, std::string& error) {
    const fs::path path = fs::path(ContentFiles::folder()) / file;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        error = "cannot be read (" + (ec ? ec.message() : std::string("no such file")) + ")";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        error = "is not a plain file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
        return std::nullopt;
    }
    // Read in pieces up to one byte past the cap rather than trust the size on disk.
    std::string text;
    char piece[1 << 16];
    while (text.size() <= kMaxBytes && in.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, size_t(in.gcount()));
    if (in.bad()) {
        error = "cannot be read (a read error)";
        return std::nullopt;
    }
    if (text.size() > kMaxBytes) {
        error = "larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    return text;
}

void RecordFile::refuse(const char* file, const std::string& error, const char* instead) {
    Log::error("content: ", (fs::path(ContentFiles::folder()) / file).string(), ": ", error, "; ", instead);
}

} // namespace gallop::content
