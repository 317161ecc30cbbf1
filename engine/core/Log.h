// The engine's diagnostic log: information and error lines to stderr and, once a data folder is
// known, to a log file in it. Never shown to the player.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace gallop {

class Log {
public:
    enum class Level { Info, Error };

    template <class... A> static void info(const A&... parts) { write(Level::Info, join(parts...)); }
    template <class... A> static void error(const A&... parts) { write(Level::Error, join(parts...)); }

    static void write(Level level, std::string_view line);
    // Appends to DIR/gallop.log from now on (the previous run's log is kept as gallop.old.log). A
    // folder that takes no file is said once, and the run logs to stderr only; a file the disk stops
    // taking keeps ending in a whole line.
    static bool openFile(const std::string& dir);
    static void closeFile();
    // Whether lines also go to stderr (on by default; tests turn it off).
    static void setEcho(bool on);
    // Counts of lines written so far at each level; tests use them to see that an error was logged.
    static int errorCount();
    static int infoCount();
    static const std::string& lastError();

private:
    template <class... A> static std::string join(const A&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }
};

} // namespace gallop
