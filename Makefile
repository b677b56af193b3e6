# make run   installs what is missing, builds, and starts the game
# make test  installs what is missing, builds, and runs every test (also under sanitizers)
# make soak  random play for SOAK_TICKS game ticks under the sanitizers, checking the records
# make fuzz  builds the fuzz targets with clang and runs each for FUZZ_SECONDS (600)
# make web   builds the web version in build-web (see tools/web/build.sh)
# make test-web  builds it and checks it against the native build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600

.PHONY: run test soak deps build build-debug fuzz web test-web format clean

run: build
	./build/nomlet

test: build build-debug
	ctest --preset default -j $(JOBS)
	ctest --preset debug -j $(JOBS)

SOAK_TICKS ?= 1000000
SOAK_SEED ?= 1
soak: build-debug
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 ./build-debug/nomlet-soak $(SOAK_TICKS) $(SOAK_SEED)

deps:
	@sh tools/install-deps.sh

build: deps
	@[ -f build/CMakeCache.txt ] || cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-debug: deps
	@[ -f build-debug/CMakeCache.txt ] || cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

fuzz: deps
	@[ -f build-fuzz/CMakeCache.txt ] || cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	sh fuzz/run.sh $(FUZZ_SECONDS)

web: deps
	JOBS=$(JOBS) sh tools/web/build.sh

test-web: web
	sh tools/web/install-deps.sh --test
	cmake --build --preset default --target nomlet-replay -j $(JOBS)
	ctest --preset default -R '^Web\.'

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-debug build-fuzz
