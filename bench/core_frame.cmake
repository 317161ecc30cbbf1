gallop_bench(core_frame engine_core)
