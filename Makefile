# Quick start: `make run` builds everything and starts the program in a
# window; `make test` builds and runs every test, once more with the
# sanitizers, fuzzes the picture loader for a bounded time and runs the
# browser version's test.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30

.PHONY: all deps test-deps build run test test-default test-sanitize test-web web fuzz bench install clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	cd build && ./orbisduo

test: test-deps test-default test-sanitize fuzz test-web

test-deps:
	@scripts/install-deps --test

test-default: build
	ctest --preset default -j $(JOBS)

test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

web: build
	scripts/build-web

# The browser test runs where chromium and emscripten are installed
# (`scripts/install-deps --test` installs both).
test-web: build
	@if command -v chromium >/dev/null && command -v emcmake >/dev/null; then \
	  scripts/build-web && \
	  npm ci --prefix tests/web --no-audit --no-fund && \
	  node tests/web/browser_test.mjs; \
	else \
	  echo "test-web: chromium or emscripten missing, browser test skipped"; \
	fi

fuzz: deps
	scripts/fuzz-picture-loader $(FUZZ_SECONDS)

bench: build
	build/bench/benchmarks

install: build
	cmake --install build

clean:
	rm -rf build build-sanitize build-fuzz build-web tests/web/node_modules
