# make run     builds the game alone and starts it
# make test    checks the tree, builds everything with -Werror, and runs every test in the
#              release build and under the sanitizers
# make web     builds the game for web browsers into build-web (tools/web/README.md)
# make test-web  the web tests alone
# make web-serve  builds the page and serves it on http://127.0.0.1:8642/ (WEB_PORT=N for another)
# make package builds the Debian package build/nomlet_VERSION_ARCH.deb (no root needed)
# make golden  re-writes the golden files after an intended change
# make soak    random play for SOAK_TICKS game ticks under the sanitizers, checking the records
# make fuzz    builds the fuzz targets with clang and runs each for FUZZ_SECONDS (600)
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
SOURCES = $(shell git ls-files '*.cpp' '*.h')

.PHONY: run game package test check format tidy build build-debug web test-web web-serve golden soak fuzz clean

run: game
	./build/nomlet

# Only the game and its pictures and sounds: a first build configures without the tests.
game:
	@sh tools/install-deps.sh run
	@[ -f build/CMakeCache.txt ] || cmake --preset default -DNOMLET_TESTS=OFF -DNOMLET_BENCHMARKS=OFF
	cmake --build --preset default -j $(JOBS) --target nomlet

# The package holds the game as `cmake --install` puts it under /usr; cpack builds what the
# build tree was configured for first.
package: game
	@sh tools/install-deps.sh package
	cd build && cpack -G DEB

test: check build build-debug tidy web
	ctest --preset default -j $(JOBS)
	ctest --preset debug -j $(JOBS)

# The tree as checked in: formatted, and every build free of warnings.
check:
	@sh tools/install-deps.sh test
	clang-format --dry-run -Werror $(SOURCES)

format:
	clang-format -i $(SOURCES)

tidy: build
	sh tools/tidy.sh build $(JOBS)

build:
	@sh tools/install-deps.sh test
	cmake --preset default -DNOMLET_TESTS=ON -DNOMLET_BENCHMARKS=ON -DNOMLET_WERROR=ON >/dev/null
	cmake --build --preset default -j $(JOBS)

build-debug:
	@sh tools/install-deps.sh test
	@[ -f build-debug/CMakeCache.txt ] || cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

# Every comparison with a golden file writes the file instead (only when its content changed),
# then a second run checks the files written.
golden: build
	NOMLET_UPDATE_GOLDEN=1 ./build/tests/nomlet_tests --gtest_brief=1
	./build/tests/nomlet_tests --gtest_brief=1

SOAK_TICKS ?= 1000000
SOAK_SEED ?= 1
soak: build-debug
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 ./build-debug/nomlet-soak $(SOAK_TICKS) $(SOAK_SEED)

fuzz:
	@sh tools/install-deps.sh fuzz
	@[ -f build-fuzz/CMakeCache.txt ] || cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	sh fuzz/run.sh $(FUZZ_SECONDS)

# The game in a web page and the replay tool for node, in build-web; make test builds them
# too and checks them against the native build.
web:
	@sh tools/install-deps.sh test
	sh tools/web/install-deps.sh --test
	JOBS=$(JOBS) sh tools/web/build.sh

# Only the web tests: the web build against the native one.
test-web: web
	cmake --build --preset default --target nomlet-replay -j $(JOBS)
	ctest --preset default -R '^Web\.'

# The page on this machine only (the loopback address); Ctrl+C stops the server.
WEB_PORT ?= 8642
web-serve: web
	python3 -m http.server --bind 127.0.0.1 --directory build-web/page $(WEB_PORT)

clean:
	rm -rf build build-debug build-fuzz build-web
