# Quick start: `make run` installs the Debian packages the machine lacks,
# builds the program and starts it in a window; `make test` installs the
# packages the tests need, builds and runs every test, once more with the
# sanitizers, fuzzes the picture loader for a bounded time and runs the
# browser version's tests; `make deb` installs Debian's packaging tools and
# builds the package orbisduo_VERSION_ARCH.deb, with the browser page;
# `make dist` installs emscripten and writes the release files (the source
# archive and the page); `make layers` installs graphviz and draws the
# rooms' include graph anew (docs/layers.svg). Only `make deps`, `make run`,
# `make test`, `make deb`, `make dist` and `make layers` install packages;
# `make`, `make build`, `make install` and `make uninstall` never do.
#
# `make`, `make run` and `make install` build the program, its data and its
# documents only (the preset default); `make test` and `make bench` build the
# tests and benchmarks too, in the same folder build/ (the preset test).
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30

# The targets run one after the other; each build is parallel on its own.
.NOTPARALLEL:
.PHONY: all deps test-deps build run test test-default test-sanitize test-web web fuzz bench \
        install uninstall deb dist layers clean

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

# The suite runs with a temporary folder of its own, which must be empty
# again at its end (scripts/leaves-nothing).
test: test-deps
	@scripts/leaves-nothing $(MAKE) --no-print-directory test-default test-sanitize fuzz test-web

test-default:
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

test-sanitize:
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

web:
	scripts/build-web

# The browser tests run where emscripten and the browser are installed:
# chromium (playwright-core) and firefox-esr (puppeteer-core over WebDriver
# BiDi); `scripts/install-deps --test` installs all three. Both browsers run
# whatever the other's result, and each says its own.
test-web:
	@if ! command -v emcmake >/dev/null; then \
	  echo "test-web: emscripten missing, browser tests skipped"; \
	elif ! command -v chromium >/dev/null && ! command -v firefox-esr >/dev/null; then \
	  echo "test-web: neither chromium nor firefox-esr installed, browser tests skipped"; \
	else \
	  scripts/build-web && npm ci --prefix tests/web --no-audit --no-fund || exit 1; \
	  status=0; results=""; \
	  for pair in chromium:browser_test firefox-esr:firefox_test; do \
	    browser=$${pair%%:*}; \
	    if ! command -v $$browser >/dev/null; then results="$$results, $$browser skipped (missing)"; \
	    elif node tests/web/$${pair#*:}.mjs; then results="$$results, $$browser passed"; \
	    else results="$$results, $$browser FAILED"; status=1; fi; \
	  done; \
	  echo "test-web: $${results#, }"; \
	  exit $$status; \
	fi

fuzz:
	scripts/fuzz-picture-loader $(FUZZ_SECONDS)

bench:
	cmake --preset test
	cmake --build --preset test -j $(JOBS) --target benchmarks floors
	build/bench/benchmarks

install: build
	cmake --install build

# Removes what the last `make install` put in place (build/install_manifest.txt).
uninstall:
	@[ -f build/install_manifest.txt ] || \
	  { echo "uninstall: build/install_manifest.txt is missing: nothing was installed from build/"; exit 2; }
	cmake --build build --target uninstall

# The Debian package, with the suite run during its build
# (DEB_BUILD_OPTIONS=nocheck leaves it out).
deb:
	@scripts/install-deps --deb
	@JOBS=$(JOBS) scripts/make-deb

# The release files of the committed tree: the source archive
# orbisduo-VERSION.tar.gz and the browser page orbisduo-VERSION.html, built
# from it with emscripten (installed with git by `scripts/install-deps --dist`).
dist:
	@scripts/install-deps --dist
	@scripts/make-dist

# The rooms' include graph as the compiler sees it, into docs/layers.dot and
# docs/layers.svg (scripts/rooms).
layers:
	@scripts/install-deps --docs
	cmake --preset default
	scripts/rooms draw build

clean:
	rm -rf build build-sanitize build-fuzz build-web build-deb build-dist tests/web/node_modules
