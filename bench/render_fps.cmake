gallop_bench(render_fps content engine_render engine_ui engine_anim engine_audio engine_input engine_platform
             engine_core)
