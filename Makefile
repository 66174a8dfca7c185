# The two commands a player or a developer needs: `make play` and `make test`.
# Both install what is missing from Debian's packages, then build.

BUILD   ?= build/release
JOBS    ?= $(shell nproc)
CMAKE   ?= cmake

.PHONY: all deps configure build play test bench pictures sounds install-deps clean web serve-web

# The web page: an Emscripten build of its own, assembled in WEB_OUT.
WEB_BUILD ?= build/web-cmake
WEB_OUT   ?= build/web
WEB_PORT  ?= 0

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@$(CMAKE) --build $(BUILD) -j $(JOBS)

play: build
	@$(BUILD)/shell/qt/komayuki

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench:
	@bash tools/install-deps.sh --bench
	@$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@$(CMAKE) --build $(BUILD) -j $(JOBS)
	@$(CMAKE) --build $(BUILD) --target bench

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
