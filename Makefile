# Thin wrapper around CMake; see README.md.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
SANITIZE ?=
PREFIX ?= /usr/local
DESTDIR ?=

# CI builds fail on any compiler warning.
ifneq ($(CI),)
CMAKE_FLAGS += -DGLYPHOR_WERROR=ON
FUZZ_FLAGS += -DGLYPHOR_WERROR=ON
endif

ifeq ($(SANITIZE),1)
BUILD_DIR := build-sanitize
CMAKE_FLAGS += -DGLYPHOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
endif

.PHONY: all deps configure build test run bench clean install package screenshot fuzz

all: build

deps:
	@sh tools/ensure-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The editor writes its working files into the current folder; keep them out of the source
# tree. File arguments are taken relative to where make was started. Only the two programs
# and the manual they open are built, so a first start waits for no test or benchmark;
# `make test` builds the rest.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target glyphor glyphor-tool manual
	@mkdir -p $(BUILD_DIR)/run
	@cd $(BUILD_DIR)/run && $(CURDIR)/$(BUILD_DIR)/bin/glyphor $(abspath $(ARGS))

bench: build
	@$(BUILD_DIR)/bin/glyphor-bench

# The pictures of the README and the manual: the real editor under Xvfb, its regions
# numbered, and a rendered font panel.
screenshot: build
	@sh tools/screenshot.sh $(CURDIR)/$(BUILD_DIR)/bin $(CURDIR)/docs

# DESTDIR stages the files for a package; the paths inside stay those of PREFIX.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A Release build of the programs alone with Debian's hardening flags, in a folder of its
# own; CPack packs it, and the .deb goes to build/ beside the everyday build.
PACKAGE_DIR := build-package
PACKAGE_FLAG = $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get $(1))

package: deps
	@cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DGLYPHOR_BUILD_TESTS=OFF \
		-DGLYPHOR_BUILD_BENCH=OFF \
		-DCMAKE_CXX_FLAGS="$(call PACKAGE_FLAG,CPPFLAGS) $(call PACKAGE_FLAG,CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$(call PACKAGE_FLAG,LDFLAGS)" >/dev/null
	@cmake --build $(PACKAGE_DIR) -j $(JOBS)
	@rm -f $(PACKAGE_DIR)/atari-glyphor_*.deb build/atari-glyphor_*.deb
	@cd $(PACKAGE_DIR) && cpack >/dev/null
	@mkdir -p build && cp $(PACKAGE_DIR)/atari-glyphor_*.deb build/
	@ls build/atari-glyphor_*.deb

clean:
	@rm -rf build build-sanitize build-fuzz $(PACKAGE_DIR)

# libFuzzer targets with AddressSanitizer and UndefinedBehaviorSanitizer; clang only, so
# in a build folder of their own. Each target runs FUZZ_SECONDS; see fuzz/run.sh.
FUZZ_SECONDS ?= 60
FUZZ_DIR := build-fuzz

fuzz:
	@sh tools/ensure-deps.sh fuzz
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DGLYPHOR_FUZZ=ON -DGLYPHOR_BUILD_TESTS=OFF -DGLYPHOR_BUILD_BENCH=OFF $(FUZZ_FLAGS) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target glyphor-fuzz
	@sh fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)
