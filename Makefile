# Quick start:
#   make run    install what is missing, build, start the program in $(DATA)
#   make test   install what is missing, build, run every test (also under
#               AddressSanitizer and UndefinedBehaviorSanitizer)

DATA ?= daten
JOBS ?= $(shell nproc)
BUILD := build
SANITIZE_BUILD := build-sanitize

.PHONY: deps build run test test-plain test-sanitize crash-test bench install clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DTAFELINO_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

run: build
	mkdir -p "$(DATA)"
	cd "$(DATA)" && "$(CURDIR)/$(BUILD)/tafelino"

test: test-plain test-sanitize

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# clang, so that the libFuzzer targets are built and run briefly as well.
test-sanitize: deps
	CXX=clang++ cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAFELINO_WERROR=ON \
	  -DTAFELINO_SANITIZE=ON -DTAFELINO_FUZZ=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The real program killed 100 times at random moments of typical work.
crash-test: build
	TAFELINO_CRASH_RUNS=100 $(BUILD)/tests/tafelino_e2e_tests --gtest_filter='CrashTest.*'

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAFELINO_BENCH=ON -DTAFELINO_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bench/*_bench; do "$$b"; done

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-bench
