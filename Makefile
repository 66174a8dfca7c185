# The two commands a player or a developer needs: `make play` and `make test`.
# Both install what is missing from Debian's packages, then build.

BUILD   ?= build/release
WIN32_BUILD ?= build/win32
JOBS    ?= $(shell nproc)
CMAKE   ?= cmake

.PHONY: all deps configure build windows-build play test bench pictures sounds install-deps clean

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@$(CMAKE) --build $(BUILD) -j $(JOBS)

play: build
	@$(BUILD)/shell/qt/komayuki

test: build windows-build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@cd $(WIN32_BUILD) && ctest --output-on-failure -j $(JOBS)

# The 32-bit Windows program and its test suites, cross-built with mingw-w64.
windows-build: deps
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

# The asset generators run by hand; their output is committed.
pictures: build
	@$(CMAKE) --build $(BUILD) --target pictures

sounds: build
	@$(CMAKE) --build $(BUILD) --target sounds

clean:
	@rm -rf build
