# The two commands of the README. Both set up a fresh Debian 12 machine themselves.
JOBS      := $(shell nproc)
TEST_DIR  := build/test
RUN_DIR   := build/run
PACKAGES  := cmake ninja-build g++ make pkg-config ccache \
             libgtest-dev libgmock-dev libbenchmark-dev \
             libbz2-dev libenet-dev libsdl2-dev libplist-dev \
             libgl-dev libegl-dev libgl1-mesa-dri xvfb xauth libxtst6 \
             clang libclang-rt-14-dev
# The font strips' rasteriser and fonts, and the pictures the BMP tests compare against.
PACKAGES  += libfreetype-dev fonts-dejavu-core fonts-dejavu-extra imagemagick

export CCACHE_DIR ?= $(HOME)/.cache/veltara-ccache

.PHONY: all run test deps build-run build-test clean

all: build-run

deps:
	@sh tools/install-deps.sh $(PACKAGES)

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Sanitize
	cmake --build $(TEST_DIR) -j $(JOBS)

# A test that fails is run once more: Mesa's worker threads can rarely crash the leak checker at
# the exit of a passing GL test; a real fault fails both times.
test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure --timeout 600 -j $(JOBS) --repeat until-pass:2

build-run: deps
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTARA_TESTS=OFF -DVELTARA_BENCH=OFF
	cmake --build $(RUN_DIR) -j $(JOBS)

run: build-run
	cd $(RUN_DIR)/bin && ./Veltara2

clean:
	rm -rf build
