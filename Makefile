# One entry point: every target sets up what it needs first.
BUILD := build
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup configure build test run screenshots clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake --preset default

configure: $(BUILD)/CMakeCache.txt

build: setup configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Starts the program; without a display it says how to run it under Xvfb.
run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); start it in a virtual X server with: xvfb-run -a $(BUILD)/ui/zentora" >&2; \
	  exit 1; \
	fi
	$(BUILD)/ui/zentora

# Renders the main window and the dialogs from a fixed seed into docs/screenshots.
screenshots: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/tests/ui/zentora_screenshots docs/screenshots

clean:
	rm -rf $(BUILD) build-release
