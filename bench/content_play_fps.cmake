gallop_bench(content_play_fps content engine_render engine_ui engine_anim engine_audio engine_input
             engine_platform engine_core)
