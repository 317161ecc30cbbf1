// What the mixer plays, caught in a scratch file by SDL's disk audio driver and read back: 44.1 kHz
// signed 16-bit stereo, as the mixer opens it. The driver writes in step with the wall clock.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gallop::test {

class DiskRecording {
public:
    static constexpr int kChannels = 2;

    // Points SDL's audio at the disk driver and a fresh file named after TAG and this process; the
    // audio is started after this.
    explicit DiskRecording(const std::string& tag)
        : file_(std::filesystem::temp_directory_path() /
                ("gallop-" + tag + "-" + std::to_string(::getpid()) + ".raw")) {
        std::filesystem::remove(file_);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    // GALLOP_KEEP_RECORDING=1 leaves the file for a listen.
    ~DiskRecording() {
        std::error_code ec;
        if (!std::getenv("GALLOP_KEEP_RECORDING")) std::filesystem::remove(file_, ec);
    }
    DiskRecording(const DiskRecording&) = delete;
    DiskRecording& operator=(const DiskRecording&) = delete;

    // Frames written so far (the writer's buffer may hold a few more).
    long written() const {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(file_, ec);
        return ec ? 0 : long(bytes / (2 * kChannels));
    }
    // Every sample written so far, interleaved, in -1..1.
    std::vector<float> samples() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<float> out(bytes.size() / 2);
        for (size_t i = 0; i < out.size(); ++i) {
            int16_t s;
            std::memcpy(&s, &bytes[2 * i], 2);
            out[i] = float(s) / 32768.f;
        }
        return out;
    }

private:
    std::filesystem::path file_;
};

} // namespace gallop::test
