# A plain program, not a Google Benchmark: it is timed from outside against the game's start-up.
add_executable(render_bare_window render_bare_window.cpp)
target_compile_options(render_bare_window PRIVATE ${GALLOP_WARNINGS})
target_link_libraries(render_bare_window PRIVATE SDL2::SDL2 PkgConfig::EPOXY)
