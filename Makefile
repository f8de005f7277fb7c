# make test: install what is missing, build, run every test through ctest.
# make run:  the same install and build, then start the program.
# make demo: the same, then the program against the sandbox's fake servers
#   (FLASH_SALE=1: the sandbox's merchant is a flash-sale shop; MODEL=0|2|5|911:
#   the merchant's user type, 2 when not given).
# make bench: builds only the benchmarks and what they link, then runs them
#   headless (scripts/run-benches) and ends with a table of their figures;
#   exits non-zero when one failed. BENCHES (a grep -E expression) runs only those.
# make sanitize: a clang build with AddressSanitizer and UndefinedBehaviorSanitizer
#   in its own folder, and the whole test suite run in it (not part of make test).
# make fuzz: the libFuzzer programs of that build, each run FUZZ_SECONDS.
# make soak: the build, then the whole suite again and again under load
#   (scripts/soak): SOAK_PASSES passes at -j twice the cores beside SOAK_LOOPS
#   busy loops (as many as the jobs when empty), SOAK_PINNED passes pinned to
#   two cores; SOAK_TESTS (a ctest -R expression) soaks only those tests.
#   Ends with a table of the failures.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FLASH_SALE ?=
MODEL ?=
SOAK_PASSES ?= 10
SOAK_PINNED ?= 10
SOAK_LOOPS ?=
SOAK_TESTS ?=
BENCHES ?=

.PHONY: all deps configure build test soak run demo bench clean sanitize-configure sanitize fuzz

all: build

deps:
	@scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS); fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

soak: build
	@PASSES=$(SOAK_PASSES) PINNED_PASSES=$(SOAK_PINNED) LOOPS=$(SOAK_LOOPS) TESTS='$(SOAK_TESTS)' \
	  scripts/soak $(BUILD_DIR)

run: build
	@scripts/run-app $(BUILD_DIR)/app

demo: build
	@FLASH_SALE=$(FLASH_SALE) MODEL=$(MODEL) scripts/run-demo $(BUILD_DIR)

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@BENCHES='$(BENCHES)' scripts/run-benches $(BUILD_DIR)

sanitize-configure: deps
	@if [ ! -f $(SANITIZE_DIR)/build.ninja ]; then \
	  cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	    -DZV_SANITIZE=ON $(CMAKE_FLAGS); fi

# The build runs sanitized helper programs (image conversion); their leaks at exit are not checked.
sanitize: sanitize-configure
	@ASAN_OPTIONS=detect_leaks=0 cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 2400

fuzz: sanitize-configure
	@ASAN_OPTIONS=detect_leaks=0 cmake --build $(SANITIZE_DIR) -j $(JOBS) --target fuzzers
	@scripts/run-fuzzers $(SANITIZE_DIR) $(FUZZ_SECONDS)

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
