# Partwise: `make run` builds and starts the app, `make test` builds and runs every test.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
ARGS ?=
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test build-sanitize test-sanitize build-fuzz fuzz players-check install package clean

# The sanitizer and fuzz builds live in folders of their own, through the compiler cache when there is one.
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
CCACHE := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# -O1 -g1: whole stack traces with lines, built faster than -O2 -g; the time goes to FFmpeg, which is not instrumented.
SANITIZE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1"
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/sanitizers/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$(CURDIR)/sanitizers/ubsan.supp
# The tests unwind every allocation's whole stack, so that a leak suppression can name the cache
# inside a library that keeps the memory (see sanitizers/lsan.supp); the fuzzers keep the fast unwinder.
SANITIZER_TEST_ENV := $(SANITIZER_ENV) ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0

all: build

setup:
	@bash scripts/setup

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CCACHE)

configure: setup $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/partwise $(ARGS)

# A failing run ends with each failure's own lines (scripts/test-failures): the whole output is long.
FAILURES = { bash $(CURDIR)/scripts/test-failures . ; exit 1; }

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) || $(FAILURES)

# Every test, built with AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, but for
# the checks of the build itself (label build-check: layers, translations, packaging) and the
# second walks of a test binary with a flag (label rerun), which reach no code the first walk misses
# that a sanitizer would judge differently, and the parts played in external players (label players);
# the plain `make test` runs them all.
build-sanitize: setup
	cmake -S . -B $(SANITIZE_DIR) -G Ninja $(SANITIZE_FLAGS) $(CCACHE) -DPARTWISE_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

test-sanitize: build-sanitize
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen $(SANITIZER_TEST_ENV) ctest --output-on-failure -j $(JOBS) -LE 'build-check|rerun|players' || $(FAILURES)

# Every fuzz target of fuzz/ for FUZZ_SECONDS seconds each (clang, libFuzzer); findings land in
# $(FUZZ_DIR)/fuzz-findings/<target>/ and fail the run. FUZZ_TARGETS picks some (all by default).
build-fuzz: setup
	cmake -S . -B $(FUZZ_DIR) -G Ninja $(SANITIZE_FLAGS) $(CCACHE) -DPARTWISE_FUZZ=ON \
		-DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target partwise_fuzz

fuzz: build-fuzz
	$(SANITIZER_ENV) bash fuzz/run $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# Original, keyframe and 720p parts of generated sources played in ffmpeg, GStreamer, mpv, VLC,
# Chromium and Firefox ESR (installed here when missing): every frame once, nothing over the part
# length, sound in step.
PLAYER_PACKAGES := vlc-bin vlc-plugin-base chromium firefox-esr
players-check: build
	@dpkg-query -W -f='$${Status}\n' $(PLAYER_PACKAGES) 2>/dev/null | grep -c 'install ok installed' | grep -qx $(words $(PLAYER_PACKAGES)) \
		|| $(if $(filter 0,$(shell id -u)),,sudo) apt-get install -y -qq --no-install-recommends $(PLAYER_PACKAGES)
	python3 scripts/players-check --cli $(BUILD_DIR)/bin/partwise-cli --players ffmpeg,gstreamer,mpv,vlc,chromium,firefox $(ARGS)

# PREFIX=/usr/local (the default) or any other; DESTDIR is honoured for staged installs.
install: build
	cmake --install $(BUILD_DIR) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package in $(BUILD_DIR)/ (partwise_VERSION_ARCH.deb).
package: build
	cd $(BUILD_DIR) && cpack --config CPackConfig.cmake

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
