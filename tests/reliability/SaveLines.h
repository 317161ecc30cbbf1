// Reading a run's log as the reliability harnesses do: the values each save named ("prefs: saving"
// lines), whether it completed ("prefs: save complete"), and the error lines; whole lines only,
// since a killed run may end in half of one.
#pragma once

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace gallop::test {

using SavedValues = std::map<std::string, double>;

// The KEY=VALUE pairs of one "prefs: saving" line, from just after its marker.
inline SavedValues parseSaved(const std::string& rest) {
    SavedValues out;
    std::size_t at = 0;
    while (at < rest.size()) {
        std::size_t end = rest.find("; ", at);
        if (end == std::string::npos) end = rest.size();
        const std::string pair = rest.substr(at, end - at);
        const std::size_t eq = pair.rfind('=');
        if (eq != std::string::npos && eq > 0)
            out[pair.substr(0, eq)] = std::strtod(pair.c_str() + eq + 1, nullptr);
        at = end + 2;
    }
    return out;
}

struct RunLog {
    int saves = 0; // completed
    SavedValues lastSaved;
    // Saves begun after the last one that completed; a kill may have left any of them in place.
    std::vector<SavedValues> underWay;
    std::vector<std::string> storeErrors; // "[error] prefs:" lines
    std::vector<std::string> errors;      // every "[error]" line
};

inline RunLog readRunLog(const std::string& path) {
    RunLog out;
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    const std::string saving = "prefs: saving", complete = "prefs: save complete";
    std::size_t at = 0;
    while (true) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) break; // a line the kill cut short
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.find("[error] ") != std::string::npos) {
            out.errors.push_back(line);
            if (line.find("[error] prefs:") != std::string::npos) out.storeErrors.push_back(line);
        }
        if (line.find("[info] ") == std::string::npos) continue;
        if (const std::size_t begun = line.find(saving); begun != std::string::npos) {
            std::size_t rest = begun + saving.size();
            if (rest < line.size() && line[rest] == ' ') ++rest;
            out.underWay.push_back(parseSaved(line.substr(rest)));
        } else if (line.ends_with(complete) && !out.underWay.empty()) {
            ++out.saves;
            out.lastSaved = out.underWay.back();
            out.underWay.clear();
        }
    }
    return out;
}

inline std::string shown(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

} // namespace gallop::test
