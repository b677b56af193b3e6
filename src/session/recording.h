// The live session written down as it plays: a script that replays it exactly
// (--record) and its trace, as the replay tool writes it (--trace).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/trace.h"
#include "platform/platform.h"
#include "platform/sdl/run.h"
#include "script/recorder.h"

namespace nomlet {

class SessionRecording : public plat::SessionListener {
 public:
  // Either file may be null. `tick` is the game's tick timer, after each run of which a
  // trace line is written. The names are for messages.
  SessionRecording(std::FILE* script, std::string script_name, std::FILE* trace,
                   const plat::Timer* tick);

  void Loading(plat::Micros at) override;
  void BeforeHandler(const Arrows& arrows) override;
  void KeyDown(int code, int shift, plat::Micros t) override;
  void AfterKey(plat::Micros end, const Arrows& arrows) override;
  void AfterTimer(const plat::Timer& timer, plat::Micros due, plat::Micros start, plat::Micros end,
                  bool clock_read, const Arrows& arrows) override;
  void SoundStarted(const std::string& path, std::uint32_t flags) override;
  void Idle(plat::Micros now) override;
  void Ending() override;

  // Writes out all so far; throws plat::FatalError saying what cannot be written and why.
  void Flush();

 private:
  std::FILE* script_file_;
  std::string script_name_;
  std::optional<replay::ScriptRecorder> script_;
  std::optional<replay::TraceWriter> trace_;
  const plat::Timer* tick_;
  std::int64_t ticks_ = 0;
  std::vector<plat::SoundEvent> cues_;
  plat::Micros last_flush_ = 0;
};

}  // namespace nomlet
