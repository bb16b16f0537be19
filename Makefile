# One entry point: every target sets up what it needs first.
BUILD := build
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup configure build test run screenshots bench package clean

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
	$(MAKE) --no-print-directory check-web
	$(MAKE) --no-print-directory check-sanitizers
	$(MAKE) --no-print-directory check-fuzz
	$(MAKE) --no-print-directory check-package

# Starts the program; without a display it says how to run it under Xvfb.
run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); start it in a virtual X server with: xvfb-run -a $(BUILD)/ui/zentora" >&2; \
	  exit 1; \
	fi
	$(BUILD)/ui/zentora

# Renders the main window and the dialogs from a fixed seed into docs/screenshots,
# and every window again at 200 % scaling (*_200.png).
screenshots: build
	QT_QPA_PLATFORM=offscreen:configfile=tests/ui/screenshot_screen.json $(BUILD)/tests/ui/zentora_screenshots docs/screenshots
	QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=offscreen:configfile=tests/ui/screenshot_screen_200.json $(BUILD)/tests/ui/zentora_screenshots docs/screenshots

.PHONY: check-sanitizers fuzz-build check-fuzz fuzz check-package clean-checks

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (preset "asan" in build-asan). Library leaks at exit are suppressed in
# scripts/lsan.supp; ours are not.
check-sanitizers: setup
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The libFuzzer targets (preset "fuzz", clang, in build-fuzz).
fuzz-build: setup
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# A few seconds of each fuzz target over its seed corpus.
check-fuzz: fuzz-build
	ctest --test-dir build-fuzz/fuzz --output-on-failure

# Each fuzz target for FUZZ_SECONDS, with executions and time per target.
FUZZ_SECONDS := 60
fuzz: fuzz-build
	fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

# Release build of the program and the benchmarks; prints the table and
# writes bench/results/latest.md. Installs the peer programs it compares with.
RELEASE := build-release

$(RELEASE)/CMakeCache.txt: | setup
	cmake --preset release

bench: setup $(RELEASE)/CMakeCache.txt
	@bash scripts/setup.sh kwordquiz parley
	cmake --build $(RELEASE) -j $(JOBS) --target zentora_bench_all
	bash bench/run.sh $(RELEASE)
	$(MAKE) --no-print-directory bench-web

# The Debian package from a release build for /usr (preset "package", in
# build-package): build-package/zentora_<version>_<arch>.deb.
PACKAGE := build-package
package: setup
	cmake --preset package
	cmake --build $(PACKAGE) -j $(JOBS) --target package

# lintian, the menu entry and metainfo, and the package unpacked into a
# scratch root: the program started under Xvfb shows its About box and help.
check-package: package
	bash tests/package/check_installed.sh $(PACKAGE)

.PHONY: web-build web scorm check-web bench-web

# The browser edition (preset "web", emscripten, in build-web): the engine as
# WebAssembly and the static site in build-web/site. emcc's optimiser finds
# Debian's acorn through NODE_PATH.
WEB := build-web
$(WEB)/CMakeCache.txt web-build: export NODE_PATH := /usr/share/nodejs

$(WEB)/CMakeCache.txt: | setup
	cmake --preset web

# The site's bundler and the browser tests' packages, as web/package-lock.json pins them.
web/node_modules/.package-lock.json: web/package-lock.json
	cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error

web-build: setup $(WEB)/CMakeCache.txt web/node_modules/.package-lock.json
	cmake --build $(WEB) -j $(JOBS) --target zentora_web zentora_node
	bash web/assemble_site.sh $(WEB)

# Serves the site on this machine only.
web: web-build
	@echo "http://127.0.0.1:8080"
	python3 -m http.server 8080 --bind 127.0.0.1 --directory $(WEB)/site

# The browser edition as a SCORM 1.2 package for a learning platform such as
# Moodle: $(WEB)/zentora-scorm.zip, the site with imsmanifest.xml at its root.
SCORM_VERSION := $(shell sed -n 's/^project.Zentora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
scorm: web-build
	python3 web/package_scorm.py $(WEB)/site $(WEB)/zentora-scorm.zip $(SCORM_VERSION)

# The WebAssembly engine against the native one: the same trainings, answer
# for answer (tests/web/differential); the SCORM package against the site.
check-web: scorm configure
	cmake --build $(BUILD) -j $(JOBS) --target zentora_web_differential
	$(BUILD)/tests/web/differential/zentora_web_differential $(WEB)/differential.jsonl
	node tests/web/differential/replay.mjs $(WEB)/web/node/zentora.js $(WEB)/differential.jsonl
	python3 tests/web/check_scorm.py $(WEB)/zentora-scorm.zip $(WEB)/site
	bash tests/web/run_e2e.sh

# The first visit's size and the time of one answer through the binding.
bench-web: web-build
	node bench/web/web_bench.mjs $(WEB)

clean: clean-checks
clean-checks:
	rm -rf build-asan build-fuzz $(PACKAGE) $(WEB)

clean:
	rm -rf $(BUILD) build-release
