gallop_bench(ui_frame engine_ui engine_input engine_core)
