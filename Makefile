# The two commands a player or a developer needs: `make play` and `make test`.
# Both install what is missing from Debian's packages, then build.

BUILD   ?= build/release
JOBS    ?= $(shell nproc)
CMAKE   ?= cmake

.PHONY: all deps configure build play test bench pictures sounds install-deps clean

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
test-sanitize: deps
	@$(CMAKE) --preset asan >/dev/null
	@$(CMAKE) --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)
