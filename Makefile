BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench clean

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
run: build
	@mkdir -p $(RUNDIR)
	@[ -f $(RUNDIR)/citys.cty ] || [ ! -f res/citys.cty ] || cp res/citys.cty $(RUNDIR)/citys.cty
	cd $(RUNDIR) && $(abspath $(BUILD))/app/galeplot

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD)
