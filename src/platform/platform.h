// Services the game takes from its platform. The common ones are the same for every
// backend; the rest are defined once by the backend the program is linked with
// (sdl for the game, headless for tests and tools).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls.h"
#include "image.h"

namespace plat {

// A fault the program cannot go on from, such as a picture file that cannot be read.
// The message says what went wrong and names the file.
struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---- common to every backend ----

// Reads a BMP file as a 32-bit picture; throws FatalError naming the file and what is wrong
// when it is missing, cannot be read, is no file (a directory, a named pipe, a device, ...)
// or cannot be decoded.
Image LoadPicture(const std::string& path);

// Decodes a BMP file's bytes; `name` is the file named in the error thrown when they are
// no picture, or one larger than 4096 pixels a side.
Image DecodePicture(const std::uint8_t* data, std::size_t size, const std::string& name);

// A picture as the bytes of a 24-bit BMP file.
std::vector<std::uint8_t> EncodePicture(const Image& image);

// The program's random source: one std::mt19937 with its default seed for the whole run;
// each number is its next output divided by 2^32, in [0, 1).
double Rnd();
void ResetRnd();  // back to the default seed

// Rounds to the nearest integer, halves to even.
std::int32_t RoundHalfEven(double v);

// Virtual-key codes of the arrow keys and the key-down codes of the game's keys.
constexpr int VK_ESCAPE = 27;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;

// A sound the program started: the file name as asked for, without its directory and
// ".wav", its flags, and the clock's time then.
struct SoundEvent {
  std::string cue;
  std::uint32_t flags = 0;
  Micros at = 0;
};
// The cue of a wave file's path: its name without the directory and ".wav".
std::string CueName(const std::string& path);

// Flags of the wave player.
constexpr std::uint32_t SND_SYNC = 0;
constexpr std::uint32_t SND_ASYNC = 1;

// ---- defined by the backend ----

// The clock the timers run on, in microseconds.
Micros Now();

// The directory of the program file, without a trailing separator.
const std::string& AppPath();

// Lets pending window events run (shows the window at start-up).
void DoEvents();

// Closes the window and ends the program at once.
[[noreturn]] void EndProgram();

// Non-zero when the key is held now or was pressed since the last query of that key.
std::int16_t GetAsyncKeyState(int vk);

// Plays a wave file. SND_ASYNC starts it and returns, cutting off any sound still playing;
// SND_SYNC returns when it has finished, and the program stands still meanwhile. The file
// is looked up in the program's directory ignoring letter case; a missing or unplayable
// file is silent.
void sndPlaySound(const std::string& path, std::uint32_t flags);

}  // namespace plat
