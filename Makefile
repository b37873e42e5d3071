# SPDX-License-Identifier: MIT
# Entry points: `make run` and `make test` install what is missing, build, and run.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
GENERATOR  := -G Ninja
JOBS       ?= $(shell nproc)

.PHONY: deps configure build run test test-asan bench clean format format-check translations

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNAK_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/vornak

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer; any report fails.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DVORNAK_WERROR=ON -DVORNAK_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# Refreshes translations/*.ts from the sources with lupdate: new texts come in unfinished.
translations: configure
	cmake --build $(BUILD) --target translations

# Exactly the benchmark programs, one per bench/bench_*.cpp.
BENCH_PROGRAMS = $(basename $(notdir $(wildcard bench/bench_*.cpp)))

bench: deps
	cmake -S . -B $(BENCH_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVORNAK_BUILD_TESTS=OFF -DVORNAK_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	for b in $(BENCH_PROGRAMS); do QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/$$b || exit 1; done

# The command line beside pwgen as whole processes (bench/cli_vs_pwgen.sh), in $(BENCH_BUILD).
.PHONY: bench-cli
bench-cli: deps
	cmake -S . -B $(BENCH_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVORNAK_BUILD_TESTS=OFF -DVORNAK_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target vornak
	bash bench/cli_vs_pwgen.sh $(BENCH_BUILD)/src/vornak

# Real races of whole saving processes against a folder swapper and signals
# (bench/save_races.sh), in $(BENCH_BUILD); needs root.
.PHONY: bench-save-races
bench-save-races: deps
	cmake -S . -B $(BENCH_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVORNAK_BUILD_TESTS=OFF -DVORNAK_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target vornak rename_exchange_loop
	bash bench/save_races.sh $(BENCH_BUILD)/src/vornak $(BENCH_BUILD)/bench/rename_exchange_loop

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(TIDY_BUILD)

# Installs into PREFIX, under DESTDIR if set, and keeps the list of installed files (with
# DESTDIR) for uninstall: build/install_manifest.txt is rewritten by every install, the tests' too.
PREFIX ?= /usr/local
.PHONY: install uninstall package

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)
	DESTDIR="$(DESTDIR)" awk '{ print ENVIRON["DESTDIR"] $$0 }' $(BUILD)/install_manifest.txt > $(BUILD)/installed-files.txt

uninstall:
	bash packaging/uninstall.sh $(BUILD)/installed-files.txt

# The Debian package, in $(BUILD)/: vornak_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# Every fuzz target (fuzz/), built with clang, libFuzzer and the sanitizers in $(FUZZ_BUILD)/,
# each run for its fixed number of inputs from a fixed seed. Longer: FUZZ_RUNS=n or FUZZ_TIME=s.
FUZZ_BUILD ?= fuzz-build
TIDY_BUILD ?= build-tidy
.PHONY: fuzz fuzz-long tidy

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVORNAK_WERROR=ON -DVORNAK_BUILD_TESTS=OFF -DVORNAK_FUZZ=ON
	FUZZ_RUNS="$(FUZZ_RUNS)" FUZZ_TIME="$(FUZZ_TIME)" FUZZ_SEED="$(FUZZ_SEED)" \
	  cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_run

# For releases, not for CI: every fuzz target for a multiple of its inputs, at least
# 10 million in all (fuzz/CMakeLists.txt), from a random seed unless FUZZ_SEED is given.
fuzz-long: deps
	cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVORNAK_WERROR=ON -DVORNAK_BUILD_TESTS=OFF -DVORNAK_FUZZ=ON
	FUZZ_RUNS= FUZZ_TIME= FUZZ_SEED="$(or $(FUZZ_SEED),0)" cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_long_run

# clang-tidy with .clang-tidy over src/, from the compile commands of a clang configure;
# any finding fails. The generated moc sources lie in the build folder and are not checked.
tidy: deps
	cmake -S . -B $(TIDY_BUILD) $(GENERATOR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DVORNAK_BUILD_TESTS=OFF
	run-clang-tidy -p $(TIDY_BUILD) -quiet -j $(JOBS) '^$(CURDIR)/src/.*\.cpp$$'

# clang-format with .clang-format over every C++ file git knows; format-check changes nothing
# and fails on a file that format would change.
FORMAT_FILES = git ls-files -z '*.cpp' '*.h'
format: deps
	$(FORMAT_FILES) | xargs -0 clang-format -i
format-check: deps
	$(FORMAT_FILES) | xargs -0 clang-format --dry-run --Werror
