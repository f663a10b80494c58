# Thin front door over the scripts in scripts/, which install what is
# missing first; scripts/build holds the configure and build steps.
BUILD ?= build
CMAKE_FLAGS ?=
export CMAKE_FLAGS

.PHONY: run build test clean

run:
	sh scripts/run $(BUILD)

build:
	sh scripts/build run $(BUILD)

test:
	sh scripts/test $(BUILD)

clean:
	rm -rf $(BUILD) build-*

.PHONY: bench
bench:
	scripts/install-deps test
	cmake --preset tests -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD)
	./$(BUILD)/bench/engine_bench
	./$(BUILD)/bench/window_bench

# Fuzzes the calculator's conversion and results: FUZZ_SECONDS=600 make fuzz
FUZZ_SECONDS ?= 600
.PHONY: fuzz
fuzz:
	scripts/install-deps test
	fuzz/run $(FUZZ_SECONDS)

# The Debian package, built from debian/ for this machine or, cross-built,
# for a Raspberry Pi 4/5 (arm64), a Raspberry Pi 2 or later on a 32-bit
# system (armhf) or a 32-bit PC (i386), then checked; on Debian 12 or 13,
# with that release's libraries:
#   make package ARCH=arm64        (amd64, arm64, armhf, i386; default: this machine's)
# into PACKAGE_DIR (default: build-deb-ARCH).
ARCH ?= $(shell dpkg --print-architecture)
PACKAGE_DIR ?= build-deb-$(ARCH)
.PHONY: package
package:
	if [ "$(ARCH)" = "$$(dpkg --print-architecture)" ]; then sh scripts/install-deps package; \
	else sh scripts/install-deps cross-$(ARCH); fi
	deb=$$(packaging/build-deb --arch $(ARCH) $(PACKAGE_DIR)) && packaging/check-deb "$$deb"

# The program built for arm64, armhf or i386 and tested under qemu-user,
# with its package: make test-arch ARCH=armhf
.PHONY: test-arch
test-arch:
	scripts/test-arch $(ARCH)

# The test command on a clone of the last commit, in a pristine root of
# another Debian release (as root): Debian 13 with its Orca, as CI runs it;
# Debian testing, the next release, as a canary (not in CI).
.PHONY: test-debian13 test-testing
test-debian13:
	scripts/test-release --screen-reader trixie HEAD

test-testing:
	scripts/test-release testing HEAD

# What CI leaves out, as it takes longer than CI's hour on a new two-core
# machine: run before submitting. The suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the builds for the Raspberry Pi (arm64,
# armhf) and 32-bit PCs (i386) under qemu-user with their packages. The
# cross builds come last: installing another architecture's Qt upgrades
# this machine's libraries to the same versions.
.PHONY: presubmit
presubmit:
	scripts/install-deps test
	cmake --workflow --preset asan
	scripts/test-arch arm64
	scripts/test-arch armhf
	scripts/test-arch i386

# A PNG of the program's window, from an Xvfb of its own:
#   make screenshot SHOT=out.png SCALE=2
SHOT ?= screenshot.png
SCALE ?= 1
.PHONY: screenshot
screenshot: build
	scripts/install-deps test
	KALMENO_BIN=$(BUILD)/KALMENO KALMENO_SCALE=$(SCALE) scripts/screenshot $(SHOT)

# A long monkey run on the window, with a new seed each time unless one is
# given: make monkey MONKEY_EVENTS=1000000 MONKEY_SEED=42
MONKEY_EVENTS ?= 1000000
MONKEY_SEED ?= $(shell date +%s)
.PHONY: monkey memcheck
monkey:
	scripts/install-deps test
	cmake --preset tests -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) --target monkey_tests
	KALMENO_MONKEY_EVENTS=$(MONKEY_EVENTS) KALMENO_MONKEY_SEED=$(MONKEY_SEED) ./$(BUILD)/jeu/KALMENO.monkey --gtest_filter=Monkey.*

# A whole exercise by keyboard alone, checked in what Orca said.
.PHONY: screen-reader-check
screen-reader-check: build
	scripts/install-deps test
	scripts/screen-reader-check $(BUILD)

# The real program under valgrind's memcheck, every handler reached.
memcheck: build
	scripts/install-deps test
	scripts/memcheck $(BUILD)

# Windows x64: KALMENO.exe with its portable ZIP and its MSI, in build-windows/
# (Qt for Windows is built once into ~/.cache/kalmeno by scripts/qt-windows);
# then its tests and the real program under wine.
.PHONY: windows windows-check
windows:
	sh scripts/windows build-windows

windows-check:
	sh scripts/windows-check build-windows
