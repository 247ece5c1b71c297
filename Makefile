# Quick start: `make run` installs the Debian packages the machine lacks,
# builds everything and starts the program in a window; `make test` installs
# the packages the tests need, builds and runs every test, once more with
# the sanitizers, fuzzes the picture loader for a bounded time and runs the
# browser version's test. Only `make deps`, `make run` and `make test`
# install packages; `make`, `make build` and `make install` never do.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30

# The targets run one after the other; each build is parallel on its own.
.NOTPARALLEL:
.PHONY: all deps test-deps build run test test-default test-sanitize test-web web fuzz bench \
        install dist clean

all: build

deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps --test

build:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: deps build
	build/orbisduo

test: test-deps test-default test-sanitize fuzz test-web

test-default: build
	ctest --preset default -j $(JOBS)

test-sanitize:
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

fuzz:
	scripts/fuzz-picture-loader $(FUZZ_SECONDS)

bench: build
	build/bench/benchmarks

install: build
	cmake --install build

# The source archive orbisduo-VERSION.tar.gz of the committed tree.
dist:
	@scripts/make-dist

clean:
	rm -rf build build-sanitize build-fuzz build-web tests/web/node_modules
