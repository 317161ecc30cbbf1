// Times whole programs from outside, start-up and exit included: each run's wall time (a monotonic
// clock around fork and reap), CPU time and peak resident memory (the kernel's accounting of the
// reaped child). With --vs a second command runs in turn with the first (A B A B ...), so a ratio
// taken pair by pair stays meaningful while the machine's speed drifts. Prints medians as key=value.
//
//   whole_process [-n RUNS] [--warmup N] [--fresh DIR] [--stdout FILE] -- A ARGS... [--vs B ARGS...]
//
// --fresh removes DIR before every run (a data folder that must start empty); --stdout keeps the
// last run of A's standard output in FILE. Everything else the commands print is thrown away.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
    double wallMs = 0, cpuMs = 0, peakKib = 0;
    int status = 0;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

Run runOnce(const std::vector<std::string>& cmd, const std::string& fresh, const std::string& out) {
    if (!fresh.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(fresh, ec);
    }
    std::vector<char*> argv;
    for (const std::string& a : cmd) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Run r;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("whole_process: fork");
        std::exit(1);
    }
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int sink = open(out.empty() ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open("/dev/null", O_WRONLY);
        if (in < 0 || sink < 0 || err < 0) _exit(126);
        dup2(in, 0);
        dup2(sink, 1);
        dup2(err, 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    rusage usage{};
    while (wait4(pid, &r.status, 0, &usage) < 0)
        if (errno != EINTR) {
            std::perror("whole_process: wait4");
            std::exit(1);
        }
    const auto end = std::chrono::steady_clock::now();
    r.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    r.cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
    r.peakKib = double(usage.ru_maxrss);
    return r;
}

int usage() {
    std::fprintf(stderr, "usage: whole_process [-n RUNS] [--warmup N] [--fresh DIR] [--stdout FILE] -- "
                         "COMMAND ARGS... [--vs COMMAND ARGS...]\n");
    return 2;
}

void print(const char* prefix, const std::vector<Run>& runs) {
    std::vector<double> wall, cpu, peak;
    for (const Run& r : runs) {
        wall.push_back(r.wallMs);
        cpu.push_back(r.cpuMs);
        peak.push_back(r.peakKib);
    }
    std::printf("%s_wall_ms=%.1f %s_cpu_ms=%.1f %s_peak_kib=%.0f ", prefix, median(wall), prefix, median(cpu),
                prefix, median(peak));
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5, warmup = 1;
    std::string fresh, out;
    std::vector<std::string> a, b;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string opt = argv[i];
        if (i + 1 >= argc) return usage();
        if (opt == "-n")
            runs = std::max(1, std::atoi(argv[++i]));
        else if (opt == "--warmup")
            warmup = std::max(0, std::atoi(argv[++i]));
        else if (opt == "--fresh")
            fresh = argv[++i];
        else if (opt == "--stdout")
            out = argv[++i];
        else
            return usage();
    }
    std::vector<std::string>* into = &a;
    for (++i; i < argc; ++i) {
        if (std::strcmp(argv[i], "--vs") == 0 && into == &a) {
            into = &b;
            continue;
        }
        into->push_back(argv[i]);
    }
    if (a.empty() || (into == &b && b.empty())) return usage();

    for (int w = 0; w < warmup; ++w) {
        runOnce(a, fresh, "");
        if (!b.empty()) runOnce(b, fresh, "");
    }
    std::vector<Run> ra, rb;
    std::vector<double> ratio, peakDiff;
    int failed = 0;
    for (int r = 0; r < runs; ++r) {
        ra.push_back(runOnce(a, fresh, r + 1 == runs ? out : ""));
        failed += ra.back().status != 0;
        if (b.empty()) continue;
        rb.push_back(runOnce(b, fresh, ""));
        failed += rb.back().status != 0;
        ratio.push_back(ra.back().wallMs / std::max(rb.back().wallMs, 1e-3));
        peakDiff.push_back(ra.back().peakKib - rb.back().peakKib);
    }
    print("a", ra);
    if (!b.empty()) {
        print("b", rb);
        std::printf("wall_ratio=%.3f peak_diff_kib=%.0f ", median(ratio), median(peakDiff));
    }
    std::printf("runs=%d failed=%d\n", runs, failed);
    return failed ? 1 : 0;
}
