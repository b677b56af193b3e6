#include "runner.h"

#include <cstdint>
#include <string>

#include "game/state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shot_file.h"
#include "trace.h"
#include "ui/form.h"

namespace replay {
namespace {

namespace hl = plat::headless;

class Runner {
 public:
  Runner(std::FILE* out, const ShotWriter& shot) : trace_(out), shot_(shot) {}

  void Run(const CommandList& commands) {
    hl::Start(nomlet::frmNomlet);
    for (const Command& c : commands) {
      if (hl::Ended()) break;
      switch (c.kind) {
        case Command::Key:
          while (Step(hl::Time())) {
          }
          if (!hl::Ended()) hl::KeyDown(static_cast<int>(c.number));
          break;
        case Command::Hold:
          hl::Hold(plat::VK_UP, (c.number & Command::kUp) != 0);
          hl::Hold(plat::VK_DOWN, (c.number & Command::kDown) != 0);
          hl::Hold(plat::VK_LEFT, (c.number & Command::kLeft) != 0);
          hl::Hold(plat::VK_RIGHT, (c.number & Command::kRight) != 0);
          break;
        case Command::Wait: {
          const plat::Micros target = hl::Time() + c.number * 1000;
          while (Step(target)) {
          }
          hl::AdvanceTo(target);
          break;
        }
        case Command::Ticks:
          RunTicks(c.number);
          break;
        case Command::Shot:
          Shoot(c);
          break;
      }
    }
    trace_.Flush();
  }

  std::int64_t Ticks() const { return ticks_; }

 private:
  void Shoot(const Command& c) {
    try {
      shot_(c.text, hl::Screen());
    } catch (const plat::FatalError& e) {
      throw plat::FatalError("line " + std::to_string(c.line) + ": " + e.what());
    }
  }

  // Runs the next timer due by `limit`; a game tick writes its trace line.
  bool Step(plat::Micros limit) {
    hl::ClearSounds();
    const plat::Timer* t = hl::Step(limit);
    if (!t) return false;
    if (t == &nomlet::frmNomlet.tmrKeyBoard) {
      ++ticks_;
      const auto& cues = hl::Sounds();
      trace_.Tick(ticks_, cues.data(), cues.size());
      last_was_tick_ = true;
    } else {
      last_was_tick_ = false;
    }
    return !hl::Ended();
  }

  void RunTicks(std::int64_t n) {
    if (!nomlet::Settings.Running) return;
    std::int64_t done = 0;
    while (done < n) {
      if (!Step(INT64_MAX)) return;
      if (last_was_tick_) {
        ++done;
        if (!nomlet::Settings.Running) return;
      }
    }
  }

  TraceWriter trace_;
  const ShotWriter& shot_;
  std::int64_t ticks_ = 0;
  bool last_was_tick_ = false;
};

}  // namespace

void WriteShot(std::string_view file, const plat::Image& window) {
  WriteShotFile(file, plat::EncodePicture(window));
}

std::int64_t RunScript(const CommandList& commands, std::FILE* trace, const ShotWriter& shot) {
  Runner runner(trace, shot);
  runner.Run(commands);
  return runner.Ticks();
}

}  // namespace replay
