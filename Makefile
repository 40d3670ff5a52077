# Wraps the CMake presets. Every target first installs missing packages.
JOBS ?= 2
FUZZ_SECONDS ?= 30
# `make install` / `make uninstall`: where the program goes; DESTDIR stages.
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps build run test install uninstall deb asan tsan bench fuzz fuzz-build fuzz-check format clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# Only what the program needs to start (the program, z3ctl, the virtual
# mouse, the skins and the default config.ini): a fresh clone shows the
# window without first building the tests, benchmarks and install data.
RUN_TARGETS = zerrat-z3 z3ctl z3-virtual-mouse skins wl_pointer

run: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target $(RUN_TARGETS)
	@bash scripts/run.sh

test: build
	@# Unit, Qt, lint and package tests fail at once; an end-to-end program
	@# (real displays and compositors, timing on a loaded machine) gets a
	@# second try, as in `make asan`.
	ctest --preset release --label-exclude e2e
	ctest --preset release-e2e

install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"
	@# Only a real installation tells the running system about the new files.
	@if [ -z "$(DESTDIR)" ]; then \
	  if [ "$$(id -u)" -eq 0 ]; then . packaging/device-access.sh && z3_refresh_device_access load; fi; \
	  command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t "$(PREFIX)/share/icons/hicolor" 2>/dev/null || true; \
	  command -v update-desktop-database >/dev/null && update-desktop-database -q "$(PREFIX)/share/applications" 2>/dev/null || true; \
	fi

uninstall:
	@bash packaging/uninstall.sh "$(DESTDIR)" "$(PREFIX)"
	@if [ -z "$(DESTDIR)" ] && [ "$$(id -u)" -eq 0 ]; then . packaging/device-access.sh && z3_refresh_device_access; fi

# build/zerrat-z3_<version>_<arch>.deb: the install rules under /usr, with
# maintainer scripts that give the user at the seat the mouse at once.
deb: build
	@bash scripts/install-deps.sh package
	bash packaging/build-deb.sh build

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	@# A failed unit, Qt or lint test fails at once; only an end-to-end
	@# program (a real display, timing under ASan's slowdown) gets a second try.
	ctest --preset asan
	ctest --preset asan-e2e

tsan: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

bench: build
	build/bin/z3bench

# Everything the preset configures, the program included: the one clang
# build, so CI sees clang's warnings as well as the fuzz targets.
fuzz-build: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

# Grows fuzz/corpus/<target> with inputs that reach new coverage.
fuzz: fuzz-build
	@bash scripts/run-fuzzers.sh build-fuzz/bin $(FUZZ_SECONDS) grow

# CI: the checked-in corpora, read only.
fuzz-check: fuzz-build
	@bash scripts/run-fuzzers.sh build-fuzz/bin $(FUZZ_SECONDS) check

format:
	git ls-files -co --exclude-standard '*.cpp' '*.h' '*.cc' | xargs -r clang-format -i

clean:
	rm -rf build build-debug build-asan build-tsan build-fuzz
