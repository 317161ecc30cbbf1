# A plain program, not a Google Benchmark: scripts/bench.sh times the game's whole process with it.
add_executable(whole_process whole_process.cpp)
target_compile_options(whole_process PRIVATE ${GALLOP_WARNINGS})
