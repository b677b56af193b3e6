// The replay tool's script reader and runner on any bytes. The script is read whole and in
// uneven pieces, which must come to the same; a refusal must name a line the input has, on
// one short line of printable text. An accepted script within a small budget of time is
// run on the game from a fresh start, its trace thrown away and its shots checked but not
// written; afterwards the game's records must still keep their rules.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "check.h"
#include "invariants.h"
#include "outcome.h"
#include "platform/headless/headless.h"
#include "platform/image.h"
#include "platform/platform.h"
#include "runner.h"
#include "script/script.h"
#include "script/shot_file.h"

namespace {

// A few seconds of play and a few shots: what an input may cost is kept small.
replay::Limits FuzzLimits() {
  replay::Limits limits;
  limits.max_total_ms = 20'000;
  limits.max_shots = 4;
  return limits;
}

// The script read whole, or the message refusing it.
struct Reading {
  std::string error;
  std::string commands;  // every command as text, for comparing two readings
  replay::Script script;
};

Reading Read(std::string_view text, std::size_t piece) {
  Reading r;
  try {
    replay::ScriptReader reader(FuzzLimits());
    for (std::size_t at = 0; at < text.size(); at += piece) reader.Feed(text.substr(at, piece));
    r.script = reader.Finish();
  } catch (const replay::ScriptError& e) {
    r.error = e.what();
    return r;
  }
  for (const replay::Command& c : r.script.commands) {
    r.commands += std::to_string(c.line) + " " + std::to_string(c.kind) + " " +
                  std::to_string(c.number) + " " + std::string(c.text) + "\n";
  }
  return r;
}

void CheckRefusal(const std::string& error, std::string_view text) {
  // "line N: ", N a line the input has.
  FUZZ_CHECK(error.rfind("line ", 0) == 0);
  const std::size_t colon = error.find(": ");
  FUZZ_CHECK(colon != std::string::npos);
  std::int64_t line = 0;
  for (std::size_t i = 5; i < colon; ++i) {
    FUZZ_CHECK(error[i] >= '0' && error[i] <= '9');
    line = line * 10 + (error[i] - '0');
  }
  std::int64_t lines = 1;
  for (const char c : text) lines += c == '\n';
  FUZZ_CHECK(line >= 1 && line <= lines);
  FUZZ_CHECK(error.size() < 200);
  for (const char c : error) FUZZ_CHECK(c >= ' ' && c < 127);
  fuzz::NoteOutcome(fuzz::Mix(1, fuzz::HashText(error.substr(colon))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::headless::SetAppPath(NOMLET_ASSET_DIR);  // the game's pictures and sounds
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Reading whole = Read(text, text.size() + 1);
  const Reading pieces = Read(text, 1 + size % 7);
  FUZZ_CHECK(whole.error == pieces.error);
  FUZZ_CHECK(whole.commands == pieces.commands);
  if (!whole.error.empty()) {
    CheckRefusal(whole.error, text);
    return 0;
  }
  const replay::Script& script = whole.script;
  FUZZ_CHECK(script.total_ms <= FuzzLimits().max_total_ms);
  FUZZ_CHECK(script.commands.Bytes() <= size);
  fuzz::NoteOutcome(fuzz::Mix(2, fuzz::Magnitude(script.commands.Count())));

  static std::FILE* const sink = std::fopen("/dev/null", "w");
  int shots = 0;
  const auto shoot = [&](std::string_view file, const plat::Image& window) {
    FUZZ_CHECK(replay::ShotNameProblem(file).empty());
    FUZZ_CHECK(window.Width() == 448 && window.Height() == 553);
    ++shots;
  };
  const std::int64_t ticks = replay::RunScript(script.commands, sink, shoot);
  FUZZ_CHECK(shots <= script.shots);
  // A tick is 10 ms; a key or a death's sound may bring on a few more.
  const auto commands = static_cast<std::int64_t>(script.commands.Count());
  FUZZ_CHECK(ticks <= script.total_ms / replay::kTickMs + 8 * commands + 8);
  fuzz::NoteOutcome(fuzz::Mix(3, fuzz::Magnitude(static_cast<std::uint64_t>(ticks))));
  soak::InvariantChecker checker;
  const std::string broken = checker.Check();
  if (!broken.empty()) std::fprintf(stderr, "%s\n", broken.c_str());
  FUZZ_CHECK(broken.empty());
  return 0;
}
