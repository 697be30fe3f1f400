# The two commands of the README, and their parts. Every target installs what it needs
# first, so a fresh Debian 12 machine needs nothing but this checkout.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test test-sanitized bench format clean

all: build

deps:
	scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@exec $(BUILD_DIR)/bin/quillarbor

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitized: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) -L unit

bench: build
	@set -e; for benchmark in $$(find $(BUILD_DIR)/bench -type f -name '*_bench' -perm -u+x | sort); do \
		echo "== $$benchmark"; $$benchmark; \
	done

format:
	git ls-files --cached --others --exclude-standard '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
