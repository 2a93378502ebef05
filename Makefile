# Quick start:
#   make run    install what is missing, build, start the program in $(DATA)
#   make test   install what is missing, build, run every test (also under
#               AddressSanitizer and UndefinedBehaviorSanitizer)
# Installing:
#   make install [PREFIX=/usr/local] [DESTDIR=]   build and install, nothing else
#   make package                                  tafelino_VERSION_ARCH.deb here
# Keeping the start's code together:
#   make start-layout   record what the start runs into src/app/start_layout.ld

DATA ?= daten
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=
FUZZ_MINUTES ?= 30
# The user's build (make run, make install) and the package's treat warnings
# as warnings; the tests' builds treat them as errors.
BUILD := build
TEST_BUILD := build-test
SANITIZE_BUILD := build-sanitize
PACKAGE_BUILD := build-package

BUILD_PROGRAM = cmake -S . -B $(BUILD) -DTAFELINO_WERROR=OFF -DTAFELINO_TESTS=OFF && \
  cmake --build $(BUILD) -j $(JOBS)

# Debian's compiler and linker flags, hardened, without turning a warning
# into an error.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
PACKAGE_CXXFLAGS = $(filter-out -Werror%,$(shell $(DEB_FLAGS) CPPFLAGS) $(shell $(DEB_FLAGS) CXXFLAGS))
PACKAGE_LDFLAGS = $(shell $(DEB_FLAGS) LDFLAGS)

.PHONY: deps test-deps package-deps build run install package test test-build test-plain test-sanitize \
  sanitize-configure crash-test fuzz-program bench start-layout clean

deps:
	@scripts/install-deps build

package-deps:
	@scripts/install-deps package

test-deps:
	@scripts/install-deps test

build: deps
	$(BUILD_PROGRAM)

run: build
	mkdir -p "$(DATA)"
	cd "$(DATA)" && "$(CURDIR)/$(BUILD)/tafelino"

install:
	$(BUILD_PROGRAM)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: package-deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTAFELINO_WERROR=OFF -DTAFELINO_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="$(PACKAGE_CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(PACKAGE_LDFLAGS)"
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	rm -f $(PACKAGE_BUILD)/tafelino_*.deb
	cd $(PACKAGE_BUILD) && cpack
	mv $(PACKAGE_BUILD)/tafelino_*.deb .

test: test-plain test-sanitize

test-build: test-deps
	cmake -S . -B $(TEST_BUILD) -DTAFELINO_WERROR=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)

test-plain: test-build
	ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS)

SANITIZER_OPTIONS := LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1

# clang, so that the libFuzzer targets are built and run briefly as well.
sanitize-configure: test-deps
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
crash-test: test-build
	TAFELINO_CRASH_RUNS=100 $(TEST_BUILD)/tests/tafelino_e2e_tests --gtest_filter='CrashTest.*'

bench:
	@scripts/install-deps bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAFELINO_BENCH=ON -DTAFELINO_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bench/*_bench; do "$$b"; done

# The start's functions recorded from the Release build of the benchmarks,
# laid out by the next build (the README's "The start's budget").
start-layout:
	@scripts/install-deps layout
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAFELINO_BENCH=ON -DTAFELINO_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target tafelino full_data_set_writer
	scripts/record-start-layout build-bench

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(SANITIZE_BUILD) $(PACKAGE_BUILD) build-bench
