gallop_bench(content_play content)
