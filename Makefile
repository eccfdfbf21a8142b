# Partwise: `make run` builds and starts the app, `make test` builds and runs every test.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
ARGS ?=
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test install package clean

all: build

setup:
	@bash scripts/setup

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: setup $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/partwise $(ARGS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# PREFIX=/usr/local (the default) or any other; DESTDIR is honoured for staged installs.
install: build
	cmake --install $(BUILD_DIR) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package in $(BUILD_DIR)/ (partwise_VERSION_ARCH.deb).
package: build
	cd $(BUILD_DIR) && cpack --config CPackConfig.cmake

clean:
	rm -rf $(BUILD_DIR)
