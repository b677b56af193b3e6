/*
 * Runs a parsed script on the game through the headless backend. HeadlessMachine adapts the
 * backend to the Machine interface that RunCommands drives. RunScript builds one, which starts the
 * game form, runs the commands on it, flushes the trace and returns the count of game ticks. A
 * step that fires the keyboard timer is a game tick and writes one trace line with the sounds cued
 * during that step.
 */
#include "runner.h"

#include <cstdint>
#include <string>

#include "game/state.h"
#include "game/trace.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "script/interpreter.h"
#include "script/shot_file.h"
#include "ui/form.h"

namespace replay {
namespace {

namespace hl = plat::headless;

// The game on the headless backend, writing a trace line after each game tick.
class HeadlessMachine : public Machine {
 public:
  HeadlessMachine(std::FILE* out, const ShotWriter& shot) : trace_(out), shot_(shot) {
    hl::Start(nomlet::frmNomlet);
  }
  void Finish() { trace_.Flush(); }
  std::int64_t Ticks() const { return ticks_; }

  std::int64_t Time() const override { return hl::Time(); }
  void AdvanceTo(std::int64_t t) override { hl::AdvanceTo(t); }
  std::int64_t NextDue() const override {
    const plat::Timer* t = nomlet::frmNomlet.NextTimer();
    return t != nullptr ? t->Due() : -1;
  }
  Ran Step(std::int64_t limit) override {
    // Cleared first so that the cues passed to the trace are only those raised by this step.
    hl::ClearSounds();
    const plat::Timer* t = hl::Step(limit);
    if (t == nullptr) return Ran::Nothing;
    // Only tmrKeyBoard is a game tick; any other timer that ran returns Handler and writes no
    // trace line.
    if (t != &nomlet::frmNomlet.tmrKeyBoard) return Ran::Handler;
    ++ticks_;
    const auto& cues = hl::Sounds();
    trace_.Tick(ticks_, cues.data(), cues.size());
    return Ran::Tick;
  }
  void KeyEvent(int code, int shift) override { hl::KeyEvent(code, shift); }
  void SetKey(int vk, bool down) override { hl::Hold(vk, down); }
  bool Ended() const override { return hl::Ended(); }
  bool GameRunning() const override { return nomlet::Settings.Running; }
  void Shot(const Command& c) override {
    try {
      shot_(c.text, hl::Screen());
    } catch (const plat::FatalError& e) {
      throw plat::FatalError("line " + std::to_string(c.line) + ": " + e.what());
    }
  }

 private:
  TraceWriter trace_;
  const ShotWriter& shot_;
  std::int64_t ticks_ = 0;
};

}  // namespace

void WriteShot(std::string_view file, const plat::Image& window) {
  WriteShotFile(file, plat::EncodePicture(window));
}

std::int64_t RunScript(const CommandList& commands, std::FILE* trace, const ShotWriter& shot) {
  HeadlessMachine machine(trace, shot);
  RunCommands(commands, machine);
  machine.Finish();
  return machine.Ticks();
}

}  // namespace replay
