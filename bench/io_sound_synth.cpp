// How long each synthesized sound takes to make, and the whole set as start-up would make it.
// With --wav-dir=DIR it first writes every sound to DIR/NAME.wav, to be listened to or measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/audio/Chimes.h"
#include "engine/audio/Crowd.h"
#include "engine/audio/HoofBeats.h"
#include "engine/audio/MusicBed.h"
#include "engine/audio/Sounds.h"

using namespace gallop;

// Calls the maker itself on each pass instead of Sounds::get, since sounds fetched by name are
// made once a process and later passes would time only a lookup. Handing the sample pointer to
// DoNotOptimize keeps the compiler from dropping the unused result.
template <class F> static void synth(benchmark::State& state, F make) {
    for (auto _ : state) {
        Sound s = make();
        benchmark::DoNotOptimize(s.samples().data());
    }
}

// strike takes an argument, so it is wrapped in a lambda; makers that can be called with none are
// passed as they are.
BENCHMARK_CAPTURE(synth, hoof_a, [] { return HoofBeats::strike(0); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(synth, hoof_land, HoofBeats::landing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(synth, coin, Chimes::coin)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(synth, click, Chimes::click)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(synth, whoosh, Chimes::whoosh)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(synth, claps, Crowd::claps)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(synth, final_claps, Crowd::applause)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(synth, crowd_oh, Crowd::groan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(synth, oh_no, Crowd::ohNo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(synth, music, MusicBed::make)->Unit(benchmark::kMillisecond);

// Written out instead of using BENCHMARK_MAIN, so that the program's own option is looked for
// before the benchmark library reads the arguments. When it is found, the program returns without
// running a benchmark.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--wav-dir=", 10) == 0) {
            // The prefix is 10 characters long, the same 10 as in the comparison, so --wav-dir=out
            // gives "out".
            std::string dir = argv[i] + 10;
            auto start = std::chrono::steady_clock::now();
            // A separate pass makes all the sounds before any is written, which keeps file output
            // out of the time printed. The second loop then fetches them again by name.
            for (const std::string& name : Sounds::names()) Sounds::get(name);
            double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("all sounds, one thread: %.1f ms\n", wall * 1000.0);
            for (const std::string& name : Sounds::names()) {
                const Sound* s = Sounds::get(name);
                s->writeWav(dir + "/" + name + ".wav");
                std::printf("%-13s %5.2f s  peak %.3f  rms %.3f\n", name.c_str(), s->duration(), s->peak(),
                            s->rms());
            }
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
