# The two commands of the README, and their parts. Every target installs what it needs
# first, so a fresh Debian 12 machine needs nothing but this checkout.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

# A clone in another folder hits the compiler cache another checkout filled: paths inside
# the checkout are hashed relative to it, and the build folder's own path is left out.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

.PHONY: all deps configure build apps run test test-sanitized bench format clean

all: build

deps:
	scripts/install-deps.sh

# Extra configure arguments, for example CI's lighter debug information.
CONFIGURE_ARGS ?=
SANITIZED_CONFIGURE_ARGS ?=

configure: deps
	cmake --preset $(PRESET) $(CONFIGURE_ARGS)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

# The application and its helper programs only; no test or benchmark.
apps: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target quillarbor_apps

run: apps
	@exec $(BUILD_DIR)/bin/quillarbor

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The unit tests that read outside input again under AddressSanitizer and
# UndefinedBehaviorSanitizer (label "sanitized", listed in tests/CMakeLists.txt); only their
# programs are built in that configuration. Each program runs in four shards of many cases
# each, not one process per case (QUILLARBOR_TEST_SHARDS in the preset).
test-sanitized: deps
	cmake --preset asan $(SANITIZED_CONFIGURE_ARGS)
	cmake --build --preset asan -j $(JOBS) --target quillarbor_sanitized_tests
	ctest --preset asan -j $(JOBS) -L sanitized

# The in-process benchmarks, then the whole programs as a user starts them. A benchmark that
# fails does not keep the others from running; the target fails at the end, naming it.
bench: build
	@failed=""; for benchmark in $$(find $(BUILD_DIR)/bench -type f -name '*_bench' -perm -u+x | sort); do \
		echo "== $$benchmark"; $$benchmark || { status=$$?; failed="$$failed $$(basename $$benchmark) (exit $$status)"; }; \
	done; \
	bench/tools/hook-and-mcp.sh $(BUILD_DIR) || { status=$$?; failed="$$failed hook-and-mcp.sh (exit $$status)"; }; \
	if [ -n "$$failed" ]; then echo "Benchmarks that failed:$$failed" >&2; exit 1; fi

format:
	git ls-files --cached --others --exclude-standard '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
