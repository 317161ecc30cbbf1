gallop_bench(ride_hud content)
