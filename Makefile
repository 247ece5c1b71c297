# Quick start: `make run` installs the Debian packages the machine lacks,
# builds everything and starts the program in a window; `make test` installs
# the packages the tests need, builds and runs every test, once more with
# the sanitizers, fuzzes the picture loader for a bounded time and runs the
# browser version's tests. Only `make deps`, `make run` and `make test`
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

# The browser tests run where emscripten and the browser are installed:
# chromium (playwright-core) and firefox-esr (puppeteer-core over WebDriver
# BiDi); `scripts/install-deps --test` installs all three.
test-web: build
	@if ! command -v emcmake >/dev/null; then \
	  echo "test-web: emscripten missing, browser tests skipped"; \
	elif ! command -v chromium >/dev/null && ! command -v firefox-esr >/dev/null; then \
	  echo "test-web: neither chromium nor firefox-esr installed, browser tests skipped"; \
	else \
	  scripts/build-web && \
	  npm ci --prefix tests/web --no-audit --no-fund && \
	  if command -v chromium >/dev/null; then node tests/web/browser_test.mjs; \
	  else echo "test-web: chromium missing, its test skipped"; fi && \
	  if command -v firefox-esr >/dev/null; then node tests/web/firefox_test.mjs; \
	  else echo "test-web: firefox-esr missing, its test skipped"; fi; \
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
