# The two commands: `make run` and `make test`. Both install what is missing
# (Debian, as root or with sudo), build into build/ and then run.
BUILD      ?= build
ASAN_BUILD ?= build/asan
JOBS       ?= $(shell nproc)
ARGS       ?=
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Let ccache share results between clones in different folders (CI builds a
# fresh clone each time).
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

TSAN_BUILD ?= build/tsan

.PHONY: run test deps build build-asan test-normal test-asan tsan fuzz bench bench-text screenshot clean

run: deps build
	tools/with-display.sh $(BUILD)/bin/bumbertons $(ARGS)

# Each of the four steps says when it starts, and the end when it ends, so
# that a run's log shows where its time went.
STEP = @echo "make test: $(1) at $$(date +%T)"

test: deps
	$(call STEP,normal build)
	$(MAKE) build
	$(call STEP,normal tests)
	$(MAKE) test-normal
	$(call STEP,ASan build)
	$(MAKE) build-asan
	$(call STEP,ASan tests)
	$(MAKE) test-asan
	$(call STEP,done)

deps:
	@tools/install-deps.sh

build:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-asan:
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DKX_SANITIZE=ON -DKX_BENCH=OFF >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Mesa's llvmpipe draws on one thread in the tests: they run side by side on
# every core already, and its threads cost more to start than they save on
# the small frames tests draw.
TEST_ENV = LP_NUM_THREADS=1

test-normal: build
	$(TEST_ENV) tools/with-display.sh ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

test-asan: build-asan
	$(TEST_ENV) ASAN_OPTIONS=abort_on_error=0 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	tools/with-display.sh ctest --test-dir $(ASAN_BUILD) -j $(JOBS) --output-on-failure

# The mixer and the threads that pull it, under ThreadSanitizer (not part of
# make test): the sound test program alone, built into build/tsan.
tsan: deps
	cmake -S . -B $(TSAN_BUILD) $(CMAKE_FLAGS) -DKX_TSAN=ON >/dev/null
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target sound_tests
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 SDL_AUDIODRIVER=dummy \
	$(TSAN_BUILD)/bin/sound_tests --gtest_filter='AudioMixer.*:AudioOutput.*:SoundManagerTest.*'

# Fuzz targets linked against libFuzzer (clang); see fuzz/README.md.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(CMAKE_FLAGS) -DKX_FUZZ=ON -DKX_SANITIZE=ON -DKX_TESTS=OFF >/dev/null
	cmake --build build/fuzz -j $(JOBS)

# The scenes with a playthrough script, measured by the scene frame benchmark.
PLAYED_SCENES = $(basename $(notdir $(wildcard tests/scenes/playthroughs/*.txt)))

# Every benchmark runs, whether or not one before it missed its goal; the
# status tells whether any did.
BENCHES = "tools/with-display.sh $(BUILD)/bin/window_bench" \
	"$(BUILD)/bin/sound_bench" \
	"$(BUILD)/bin/save_state" \
	"tools/with-display.sh $(BUILD)/bin/visual_items" \
	"tools/with-display.sh $(BUILD)/bin/game_sound_bench" \
	"tools/with-display.sh $(BUILD)/bin/game_start" \
	"tools/with-display.sh $(BUILD)/bin/time_scan" \
	"tools/with-display.sh $(BUILD)/bin/album" \
	"tools/with-display.sh $(BUILD)/bin/gadgets_frame" \
	"tools/with-display.sh $(BUILD)/bin/scene_puzzle_click" \
	"tools/with-display.sh $(BUILD)/bin/driver_playthrough" \
	"tools/with-display.sh $(BUILD)/bin/scene_frame $(PLAYED_SCENES)" \
	"tools/with-display.sh $(BUILD)/bin/note_latency" \
	"bench/run.sh $(BUILD)"

bench: deps build
	@status=0; for bench in $(BENCHES); do echo "$$bench"; $$bench || { echo "(missed its goal)"; status=1; }; done; exit $$status

# The text drawing benchmark (bench/text_labels.cpp).
bench-text: deps build
	tools/with-display.sh $(BUILD)/bin/text_labels

# The README's screenshot, from a real run (tools/make_screenshot.sh).
screenshot: deps
	BUILD=$(BUILD) tools/make_screenshot.sh

clean:
	rm -rf $(BUILD)
