# make run   installs what is missing, builds, and starts the game
# make test  installs what is missing, builds, and runs every test (also under sanitizers)
JOBS ?= $(shell nproc)

.PHONY: run test deps build build-debug format clean

run: build
	./build/nomlet

test: build build-debug
	ctest --preset default -j $(JOBS)
	ctest --preset debug -j $(JOBS)

deps:
	@sh tools/install-deps.sh

build: deps
	@[ -f build/CMakeCache.txt ] || cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-debug: deps
	@[ -f build-debug/CMakeCache.txt ] || cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-debug
