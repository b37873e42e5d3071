# SPDX-License-Identifier: MIT
# Entry points: `make run` and `make test`. Each target first installs the packages of its
# purpose that are missing (scripts/install-deps returns at once when none is), then builds.
BUILD       ?= build
ASAN_BUILD  ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD  ?= fuzz-build
TIDY_BUILD  ?= build-tidy
GENERATOR   := -G Ninja
JOBS        ?= $(shell nproc)
PREFIX      ?= /usr/local
DEPS        := bash scripts/install-deps

# The developer's build: optimised with debug information, warnings are errors.
BUILD_OPTIONS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNAK_WERROR=ON
# What make test adds: the tests, and the checks of the installed tree, the package and the binary.
TEST_OPTIONS := -DVORNAK_BUILD_TESTS=ON -DVORNAK_PACKAGING_CHECKS=ON
# A first configure of $(BUILD) is for the program alone, so that `make run` needs only the build
# packages; a folder configured before keeps its settings (make test turns the tests on in it),
# and the build itself runs CMake again when a CMake file changed.
CONFIGURE = test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(GENERATOR) $(BUILD_OPTIONS) -DVORNAK_BUILD_TESTS=OFF
# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer; any report fails.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
                 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Exactly the benchmark programs, one per bench/bench_*.cpp.
BENCH_PROGRAMS = $(basename $(notdir $(wildcard bench/bench_*.cpp)))
BENCH_CONFIGURE = cmake -S . -B $(BENCH_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVORNAK_BUILD_TESTS=OFF -DVORNAK_BUILD_BENCH=ON
FUZZ_CONFIGURE = cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORNAK_WERROR=ON -DVORNAK_BUILD_TESTS=OFF -DVORNAK_FUZZ=ON
# Every C++ file git knows, for clang-format.
FORMAT_FILES = git ls-files -z '*.cpp' '*.h'

.PHONY: run build test test-asan translations icons bench bench-build bench-cli bench-start-up clean install uninstall package fuzz fuzz-long bench-save-races tidy format format-check

# Builds the program alone, not the tests, and opens its window.
run:
	$(DEPS) build
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target vornak
	$(BUILD)/src/vornak

# Everything the build folder is configured for.
build:
	$(DEPS) build
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

test:
	$(DEPS) test
	cmake -S . -B $(BUILD) $(GENERATOR) $(BUILD_OPTIONS) $(TEST_OPTIONS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	$(DEPS) test
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DVORNAK_WERROR=ON -DVORNAK_SANITIZE=ON $(TEST_OPTIONS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# Refreshes translations/*.ts from the sources with lupdate: new texts come in unfinished.
translations:
	$(DEPS) build
	$(CONFIGURE)
	cmake --build $(BUILD) --target translations

# Renders the icon's drawings again into src/ui/icons/hicolor/, after a drawing changed.
icons:
	$(DEPS) test
	$(CONFIGURE)
	cmake --build $(BUILD) --target icons

bench: bench-build
	for b in $(BENCH_PROGRAMS); do QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/$$b || exit 1; done

# Builds the benchmarks without running them, so that CI sees one that no longer compiles.
bench-build:
	$(DEPS) bench
	$(BENCH_CONFIGURE)
	cmake --build $(BENCH_BUILD) -j $(JOBS)

# The command line beside pwgen as whole processes (bench/cli_vs_pwgen.sh), in $(BENCH_BUILD).
bench-cli:
	$(DEPS) bench
	$(BENCH_CONFIGURE)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target vornak
	bash bench/cli_vs_pwgen.sh $(BENCH_BUILD)/src/vornak

# The start-up of `vornak --version` and of the window to its first paint, each beside a bare Qt
# program of its kind (bench/start_up.sh), in $(BENCH_BUILD); the window's on a virtual X display.
bench-start-up:
	$(DEPS) bench
	$(BENCH_CONFIGURE)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target vornak bare_core_program bare_widget_program first_paint_exit
	bash bench/start_up.sh $(BENCH_BUILD)

# Real races of whole saving processes against a folder swapper and signals
# (bench/save_races.sh), in $(BENCH_BUILD); needs root.
bench-save-races:
	$(DEPS) bench
	$(BENCH_CONFIGURE)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target vornak rename_exchange_loop
	bash bench/save_races.sh $(BENCH_BUILD)/src/vornak $(BENCH_BUILD)/bench/rename_exchange_loop

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(TIDY_BUILD)

# Installs into PREFIX, under DESTDIR if set, and keeps the list of installed files (with
# DESTDIR) for uninstall: build/install_manifest.txt is rewritten by every install, the tests' too.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)
	DESTDIR="$(DESTDIR)" awk '{ print ENVIRON["DESTDIR"] $$0 }' $(BUILD)/install_manifest.txt > $(BUILD)/installed-files.txt

uninstall:
	bash packaging/uninstall.sh $(BUILD)/installed-files.txt

# The Debian package, in $(BUILD)/: vornak_<version>_<arch>.deb. Its ar members take their
# modes from CPack's files, so from the umask.
package: build
	$(DEPS) package
	cd $(BUILD) && umask 022 && cpack -G DEB

# Every fuzz target (fuzz/), built with clang, libFuzzer and the sanitizers in $(FUZZ_BUILD)/,
# each run for its fixed number of inputs from a fixed seed. Longer: FUZZ_RUNS=n or FUZZ_TIME=s.
fuzz:
	$(DEPS) check
	$(FUZZ_CONFIGURE)
	FUZZ_RUNS="$(FUZZ_RUNS)" FUZZ_TIME="$(FUZZ_TIME)" FUZZ_SEED="$(FUZZ_SEED)" \
	  cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_run

# For releases, not for CI: every fuzz target for a multiple of its inputs, at least
# 10 million in all (fuzz/CMakeLists.txt), from a random seed unless FUZZ_SEED is given.
fuzz-long:
	$(DEPS) check
	$(FUZZ_CONFIGURE)
	FUZZ_RUNS= FUZZ_TIME= FUZZ_SEED="$(or $(FUZZ_SEED),0)" cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_long_run

# clang-tidy with .clang-tidy over src/, from the compile commands of a clang configure;
# any finding fails. The generated moc sources lie in the build folder and are not checked.
tidy:
	$(DEPS) check
	cmake -S . -B $(TIDY_BUILD) $(GENERATOR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DVORNAK_BUILD_TESTS=OFF
	run-clang-tidy -p $(TIDY_BUILD) -quiet -j $(JOBS) '^$(CURDIR)/src/.*\.cpp$$'

# clang-format with .clang-format; format-check changes nothing and fails on a file that
# format would change.
format:
	$(DEPS) check
	$(FORMAT_FILES) | xargs -0 clang-format -i
format-check:
	$(DEPS) check
	$(FORMAT_FILES) | xargs -0 clang-format --dry-run --Werror

# Windows: the same sources cross-built with MinGW-w64 in $(WINDOWS_BUILD), against Qt and
# libsodium that scripts/windows-deps builds once from Debian's sources and keeps in its cache.
# windows-test runs the suite under Wine; windows-package makes the portable zip and installer.
WINDOWS_BUILD ?= build-windows
WINDOWS_BENCH_BUILD ?= build-windows-bench
WINDOWS_DEPS = bash scripts/windows-deps | tail -n 1
WINDOWS_CONFIGURE = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
.PHONY: windows-configure windows windows-test windows-package windows-bench

windows-configure:
	deps="$$($(WINDOWS_DEPS))" && \
	cmake -S . -B $(WINDOWS_BUILD) $(GENERATOR) $(WINDOWS_CONFIGURE) -DVORNAK_WINDOWS_DEPS="$$deps" $(BUILD_OPTIONS)

windows: windows-configure
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# Under a virtual display, since the tests' windows open on Windows' own platform plugin,
# which Wine shows through X; one Wine server for the whole run (wine-run keeps it), which
# spares every test the seconds of starting one, and ended with the run.
windows-test: windows
	cd $(WINDOWS_BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" bash -c \
	  'status=0; ./wine-run wineboot --init >/dev/null 2>&1; ctest --output-on-failure -j $(JOBS) || status=$$?; \
	   ./wine-run wineserver -k >/dev/null 2>&1; exit $$status'

windows-package: windows
	cmake --build $(WINDOWS_BUILD) --target windows_package

# The kernel and digest benchmarks, and `vornak-cli generate --count 1000000`, under Wine, in
# a Release build in $(WINDOWS_BENCH_BUILD); `make bench` gives the Linux figures to set beside.
windows-bench:
	deps="$$($(WINDOWS_DEPS))" && \
	cmake -S . -B $(WINDOWS_BENCH_BUILD) $(GENERATOR) $(WINDOWS_CONFIGURE) -DVORNAK_WINDOWS_DEPS="$$deps" \
	  -DCMAKE_BUILD_TYPE=Release -DVORNAK_BUILD_TESTS=OFF -DVORNAK_BUILD_BENCH=ON
	cmake --build $(WINDOWS_BENCH_BUILD) -j $(JOBS) --target bench_generator bench_md5 vornak
	$(WINDOWS_BENCH_BUILD)/wine-run $(WINDOWS_BENCH_BUILD)/bench/bench_generator.exe
	$(WINDOWS_BENCH_BUILD)/wine-run $(WINDOWS_BENCH_BUILD)/bench/bench_md5.exe
	bash -c 'time $(WINDOWS_BENCH_BUILD)/wine-run $(WINDOWS_BENCH_BUILD)/src/vornak-cli.exe generate --count 1000000 >/dev/null'
	$(WINDOWS_BENCH_BUILD)/wine-run wineserver -k
