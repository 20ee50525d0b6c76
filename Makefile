# Shorthands for scripts/dev, which installs what is missing before it builds.
.PHONY: run test package bench

run:
	scripts/dev run

test:
	scripts/dev test

package:
	scripts/dev package

bench:
	cmake --preset default && cmake --build --preset default && ./build/default/bench/tessary_bench && \
		./build/default/bench/tessary_hex_box_bench && ./build/default/bench/tessary_dump_bench && \
		./build/default/bench/tessary_window_load_bench && ./build/default/bench/tessary_index_step_bench && \
		./build/default/bench/tessary_startup_bench && ./build/default/bench/tessary_match_bench
