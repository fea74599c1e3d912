# The two commands that matter: `make run` starts the reader, `make test`
# runs every test. Both first install what is missing (once, see deps), then
# build.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench goals package clean

all: build

# The packages are checked once per build folder, and again whenever the
# installer's list changes: the stamp is newer than the script after a run.
DEPS_STAMP := $(BUILD)/.deps-installed

deps: $(DEPS_STAMP)

$(DEPS_STAMP): scripts/install-deps.sh
	@bash scripts/install-deps.sh
	@mkdir -p $(@D) && touch $@

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run-reader.sh $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@bash scripts/run-benchmarks.sh $(BUILD)

# The goal benchmarks offscreen and on a private X server, and their ratios
# (bench/README.md).
goals: build
	@bash scripts/run-goal-benchmarks.sh $(BUILD)

package: build
	@cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD)
