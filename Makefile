# The two commands a player or a developer needs: `make play` and `make test`.
# Both install what is missing from Debian's packages, then build.

BUILD   ?= build/release
WIN32_BUILD ?= build/win32
JOBS    ?= $(shell nproc)
CMAKE   ?= cmake

.PHONY: all deps test-deps configure build windows-build windows play-windows play test bench pictures sounds install-deps clean
.PHONY: web serve-web

# The web page: an Emscripten build of its own, assembled in WEB_OUT.
WEB_BUILD ?= build/web-cmake
WEB_OUT   ?= build/web
WEB_PORT  ?= 0

all: build

# No "Entering directory" lines from the makes that CMake runs below.
MAKEFLAGS += --no-print-directory

deps:
	@bash tools/install-deps.sh

# make test installs all its tools first, before anything runs in parallel.
test-deps:
	@bash tools/install-deps.sh --test

configure: deps
	@$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@$(CMAKE) --build $(BUILD) -j $(JOBS)

# Only the program and what it needs (no tests, no benchmarks), quietly:
# one line, and the build's own output only when it fails.
play: configure
	@echo "Building the game in $(BUILD) and starting it"
	@$(CMAKE) --build $(BUILD) -j $(JOBS) --target komayuki >$(BUILD)/play-build.log 2>&1 || \
	  { cat $(BUILD)/play-build.log; exit 1; }
	@$(BUILD)/frontend/qt/komayuki

test: test-deps build windows-build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@cd $(WIN32_BUILD) && ctest --output-on-failure -j $(JOBS)

# The Windows program for players: dist/KOMAYUKI-win32.zip and an installer.
windows: windows-build
	@bash frontend/win32/dist/make-dist.sh $(WIN32_BUILD) dist

# The Windows program under Wine, in a prefix of its own in the build tree,
# in a Japanese locale (made there if missing) so that Wine names the WAVs.
play-windows: windows-build
	@[ -f $(WIN32_BUILD)/play-prefix/system.reg ] || bash tools/wine-prefix.sh $(CURDIR)/$(WIN32_BUILD)/play-prefix
	@WINEPREFIX=$(CURDIR)/$(WIN32_BUILD)/play-prefix KOMAYUKI_LOCALE_DIR=$(CURDIR)/$(WIN32_BUILD)/locale \
	  bash tools/wine-run.sh $(WIN32_BUILD)/KOMAYUKI.exe

# The 32-bit Windows program and its test suites, cross-built with mingw-w64.
windows-build: deps
	@bash tools/install-deps.sh --windows
	@$(CMAKE) -S . -B $(WIN32_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-i686.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DKOMAYUKI_QT=OFF -DKOMAYUKI_BENCH=OFF \
	  -DKOMAYUKI_NATIVE_BUILD=$(CURDIR)/$(BUILD) >/dev/null
	@$(CMAKE) --build $(WIN32_BUILD) -j $(JOBS)

bench:
	@bash tools/install-deps.sh --bench
	@$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@$(CMAKE) --build $(BUILD) -j $(JOBS)
	@$(CMAKE) --build $(BUILD) --target bench
	@$(MAKE) --no-print-directory windows-build
	@bash tools/with-xvfb.sh bash bench/wine.sh $(WIN32_BUILD)/KOMAYUKI.exe $(WIN32_BUILD)/bench-wineprefix

web:
	@bash tools/install-deps.sh --web
	@emcmake $(CMAKE) -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DKOMAYUKI_QT=OFF \
	  -DKOMAYUKI_TESTS=OFF -DKOMAYUKI_BENCH=OFF -DKOMAYUKI_WEB_OUT=$(abspath $(WEB_OUT)) >/dev/null
	@$(CMAKE) --build $(WEB_BUILD) --target komayuki_page -j $(JOBS)
	@echo "The page is in $(WEB_OUT)/"

# Serves the page on 127.0.0.1; WEB_PORT=0 picks a free port. The address is printed.
serve-web: web
	@python3 tools/serve-web.py --port $(WEB_PORT) $(WEB_OUT)

# The asset generators run by hand; their output is committed.
pictures: build
	@$(CMAKE) --build $(BUILD) --target pictures

sounds: build
	@$(CMAKE) --build $(BUILD) --target sounds

clean:
	@rm -rf build

# The tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (the asan preset, in build/asan); any report fails the test it came from.
.PHONY: test-sanitize
test-sanitize: test-deps
	@$(CMAKE) --preset asan >/dev/null
	@$(CMAKE) --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)
