gallop_bench(store_save engine_store)
