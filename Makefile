# The two commands of the README. Both set up a fresh Debian 12 machine themselves.
JOBS      := $(shell nproc)
TEST_DIR  := build/test
RUN_DIR   := build/run
BENCH_DIR := build/bench
PACKAGES  := cmake ninja-build g++ make pkg-config ccache \
             libgtest-dev libgmock-dev libbenchmark-dev \
             libbz2-dev libsdl2-dev libplist-dev \
             libgl-dev libegl-dev libgl1-mesa-dri xvfb xauth libxtst6 \
             clang clang-format libclang-rt-14-dev
# The font strips' rasteriser and fonts, and the pictures the BMP tests compare against.
PACKAGES  += libfreetype-dev fonts-dejavu-core fonts-dejavu-extra imagemagick
# Sound, music and movies; sox makes the test WAVs.
PACKAGES  += libsdl2-mixer-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libmp3lame-dev sox
# The network session.
PACKAGES  += libenet-dev

export CCACHE_DIR ?= $(HOME)/.cache/veltara-ccache

.PHONY: all run test bench deps build-run build-test build-bench clean

all: build-run

deps:
	@sh tools/install-deps.sh $(PACKAGES)

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Sanitize
	cmake --build $(TEST_DIR) -j $(JOBS)

# Each test runs once: a flaky test is a fault to find.
test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure --timeout 600 -j $(JOBS)

build-run: deps
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTARA_TESTS=OFF -DVELTARA_BENCH=OFF
	cmake --build $(RUN_DIR) -j $(JOBS)

# WORLD=full plays the world of the game's real size (generated once into build/run/full-world,
# beside a link of the program, which finds its data folder beside itself).
WORLD     ?= small
run: build-run
ifeq ($(WORLD),full)
	cmake --build $(RUN_DIR) --target fullworld
	ln -f $(RUN_DIR)/bin/Veltara2 $(RUN_DIR)/full-world/Veltara2
	cd $(RUN_DIR)/full-world && ./Veltara2
else
	cd $(RUN_DIR)/bin && ./Veltara2
endif

# Benchmarks measure the optimised build, never the sanitized one: every bench_* program runs in a
# temporary folder, then each benchmark's time is printed beside its baseline's, with the ratio.
# PGO=1 builds in build/bench-pgo instead: the runner is first built counting its branches, plays
# the generated worlds once, and the tree is then rebuilt with those counts, in the same folder
# (the counts name its header paths). Each such build trains afresh, so the counts fit the code.
PGO ?= 0
ifeq ($(PGO),1)
BENCH_DIR := build/bench-pgo
endif
BENCH_WORLD := $(BENCH_DIR)/full-world/Veltara2 Data Files
build-bench: deps
ifeq ($(PGO),1)
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTARA_TESTS=OFF -DVELTARA_BENCH=ON -DVELTARA_PGO=GENERATE
	cmake --build $(BENCH_DIR) -j $(JOBS) --target runner fullworld
	rm -rf $(BENCH_DIR)/pgo-profile
	$(BENCH_DIR)/bin/runner --data "$(BENCH_WORLD)" --scenario 'scenarios\1936full.vxg' --days 120 --digest-every 3650 >/dev/null 2>&1
	$(BENCH_DIR)/bin/runner --data "$(BENCH_DIR)/bin/Veltara2 Data Files" --days 90 --digest-every 3650 >/dev/null 2>&1
	cmake -S . -B $(BENCH_DIR) -DVELTARA_PGO=USE
else
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTARA_TESTS=OFF -DVELTARA_BENCH=ON -DVELTARA_PGO=OFF
endif
	cmake --build $(BENCH_DIR) -j $(JOBS)

bench: build-bench
	sh tools/run-benchmarks.sh $(BENCH_DIR)/bin

clean:
	rm -rf build
