# Quick start:
#   make run    install what is missing, build, start the program in $(DATA)
#   make test   install what is missing, build, run every test (also under
#               AddressSanitizer and UndefinedBehaviorSanitizer)

DATA ?= daten
JOBS ?= $(shell nproc)
FUZZ_MINUTES ?= 30
BUILD := build
SANITIZE_BUILD := build-sanitize

.PHONY: deps build run test test-plain test-sanitize sanitize-configure crash-test fuzz-program bench install clean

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

SANITIZER_OPTIONS := LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp UBSAN_OPTIONS=print_stacktrace=1

# clang, so that the libFuzzer targets are built and run briefly as well.
sanitize-configure: deps
	CXX=clang++ cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAFELINO_WERROR=ON \
	  -DTAFELINO_SANITIZE=ON -DTAFELINO_FUZZ=ON

test-sanitize: sanitize-configure
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	$(SANITIZER_OPTIONS) ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The whole program under libFuzzer for FUZZ_MINUTES minutes, one job; what
# it finds is kept in $(SANITIZE_BUILD)/fuzz/ as crash-*, the inputs that
# reach new code in a working corpus of its own, which the next long run
# goes on from (the short run of the tests would take long to read it).
# Inputs up to 256 keys from the start: libFuzzer would let them grow only
# once short ones find nothing new, and several operations in a row need
# more keys.
LONG_FUZZ_CORPUS := $(SANITIZE_BUILD)/fuzz/long-corpus/program_fuzz
fuzz-program: sanitize-configure
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target program_fuzz
	mkdir -p $(LONG_FUZZ_CORPUS)
	$(SANITIZER_OPTIONS) $(SANITIZE_BUILD)/fuzz/program_fuzz -max_total_time=$$(( $(FUZZ_MINUTES) * 60 )) \
	  -max_len=256 -len_control=0 -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 -dict=fuzz/program_fuzz.dict \
	  -artifact_prefix=$(SANITIZE_BUILD)/fuzz/ $(LONG_FUZZ_CORPUS) fuzz/corpus/program_fuzz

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
