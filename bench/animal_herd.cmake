gallop_engine_bench(animal_herd animal engine_nav engine_physics engine_anim engine_render engine_audio engine_input
                    engine_core)
