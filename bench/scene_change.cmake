# Every layer, as the game links them: components and scenes register themselves when linked whole.
gallop_bench(scene_change engine_core engine_store engine_platform engine_physics engine_nav engine_render engine_anim
             engine_audio engine_ui engine_input animal game_progress game_ride game_riding game_ui game_menus
             game_services content)
