BUILD ?= build
PREFIX ?= /usr/local
# One compile job a processor, but no more than the memory available holds at
# about 1.5 GB a job (Qt's headers make big compilers): a busy machine would
# otherwise kill the build for want of memory.
JOBS ?= $(shell n=$$(nproc); m=$$(awk '/^MemAvailable:/ {print int($$2 / 1572864)}' /proc/meminfo 2> /dev/null); \
	[ -n "$$m" ] && [ "$$m" -lt "$$n" ] && n=$$m; [ "$$n" -lt 1 ] && n=1; echo $$n)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench clean install package test-sanitize test-memcheck startup-time fuzz format format-check

all: build

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program keeps its text files in the current directory: run it in a
# private working folder, seeded with the sample city table on first use.
RUNDIR ?= run
# Only the program is built; it keeps the terminal until its window closes.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target galeplot
	@mkdir -p $(RUNDIR)
	@[ -f $(RUNDIR)/citys.cty ] || [ ! -f res/citys.cty ] || cp res/citys.cty $(RUNDIR)/citys.cty
	cd $(RUNDIR) && $(abspath $(BUILD))/app/galeplot

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# DESTDIR=... stages the installation elsewhere, as usual.
install: build
	cmake --install $(BUILD)

# The Debian package lands in the top folder: apt-get install ./galeplot_*.deb
package: build
	cd $(BUILD) && cpack -G DEB
	cp $(BUILD)/galeplot_*.deb .

# The whole test suite, GUI tests included, under AddressSanitizer and
# UndefinedBehaviorSanitizer. The options hold for the build too, because test
# discovery runs the test programs.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_ENV = QT_QPA_PLATFORM=offscreen \
	ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
	LSAN_OPTIONS=suppressions=$(abspath tests/lsan.supp):print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DGALEPLOT_SANITIZE=ON -DGALEPLOT_BENCH=OFF $(CMAKE_FLAGS) > /dev/null
	@$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)
	tests/e2e/session_leaks.sh $(SANITIZE_BUILD)/app/galeplot $(SANITIZE_BUILD)/cli/galeplot-tool

# The same session of the window program under valgrind's memcheck (slow).
test-memcheck: build
	tests/e2e/session_leaks.sh --valgrind $(BUILD)/app/galeplot $(BUILD)/cli/galeplot-tool

# Time from launching the window program to its first painted map, under Xvfb.
startup-time: build
	tests/e2e/startup_time.sh $(BUILD)/app/galeplot

# libFuzzer targets built with clang; FUZZ_SECONDS per target.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DGALEPLOT_FUZZ=ON -DGALEPLOT_SANITIZE=ON \
		-DGALEPLOT_BENCH=OFF $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	tests/fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)

# Every C and C++ file of the repository in the form of .clang-format.
FORMAT_SOURCES = git ls-files -z '*.cpp' '*.h' '*.c'
format: deps
	@$(FORMAT_SOURCES) | xargs -0 clang-format -i
format-check: deps
	@$(FORMAT_SOURCES) | xargs -0 clang-format --dry-run -Werror
