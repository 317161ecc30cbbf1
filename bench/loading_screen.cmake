# Every layer, as the game links them: the loading screen and the ads manager are found by name.
gallop_bench(loading_screen engine_core engine_store engine_platform engine_physics engine_nav engine_render engine_anim
             engine_audio engine_ui engine_input animal game_progress game_ride game_riding game_ui game_menus
             game_services content)
