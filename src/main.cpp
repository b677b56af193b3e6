// Nomlet: the arcade maze game in its own window.
//   nomlet [--record FILE] [--trace FILE]   play; write the session as a replay script and
//                                           as the replay tool's trace
//   nomlet --play FILE                      show a recording at its own pace (Esc ends it)
// Exit status: 0 when the player ended the game, 1 when it cannot go on, 2 for a wrong
// command line or a recording that cannot be read.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "game/state.h"
#include "platform/platform.h"
#include "platform/sdl/run.h"
#include "script/script_file.h"
#include "session/recording.h"
#include "ui/form.h"

namespace {

constexpr const char* kUsage =
    "usage: nomlet [--record FILE] [--trace FILE]\n"
    "       nomlet --play FILE\n";

struct Arguments {
  std::string record, trace, play;
};

std::optional<Arguments> Parse(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    std::string* value = flag == "--record"  ? &a.record
                         : flag == "--trace" ? &a.trace
                         : flag == "--play"  ? &a.play
                                             : nullptr;
    if (value == nullptr || i + 1 == argc || !value->empty() || argv[i + 1][0] == '\0') {
      return std::nullopt;
    }
    *value = argv[++i];
  }
  if (!a.play.empty() && (!a.record.empty() || !a.trace.empty())) return std::nullopt;
  return a;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForWriting(const std::string& name, const char* what) {
  if (name.empty()) return nullptr;
  File f(std::fopen(name.c_str(), "we"));
  if (!f) {
    throw plat::FatalError(std::string("cannot write the ") + what + " \"" + name +
                           "\": " + std::strerror(errno));
  }
  return f;
}

int Play(const std::string& name) {
  replay::Script script;
  try {
    script = replay::ReadScriptFile(name);
  } catch (const replay::ScriptError& e) {
    std::fprintf(stderr, "nomlet: the recording \"%s\", %s\n", name.c_str(), e.what());
    return 2;
  } catch (const replay::ReadFailure& e) {
    std::fprintf(stderr, "nomlet: %s\n", e.what());
    return 2;
  }
  plat::WindowOptions options;
  options.play = &script.commands;
  options.tick_timer = &nomlet::frmNomlet.tmrKeyBoard;
  options.game_running = [] { return nomlet::Settings.Running; };
  return plat::RunWindow(nomlet::frmNomlet, options);
}

int Run(const Arguments& a) {
  if (!a.play.empty()) return Play(a.play);
  if (a.record.empty() && a.trace.empty()) return plat::RunWindow(nomlet::frmNomlet);
  const File script = OpenForWriting(a.record, "recording");
  const File trace = OpenForWriting(a.trace, "trace");
  nomlet::SessionRecording recording(script.get(), a.record, trace.get(),
                                     &nomlet::frmNomlet.tmrKeyBoard);
  plat::WindowOptions options;
  options.listener = &recording;
  return plat::RunWindow(nomlet::frmNomlet, options);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const auto arguments = Parse(argc, argv);
  if (!arguments) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    return Run(*arguments);
  } catch (const plat::FatalError& e) {
    std::fprintf(stderr, "nomlet: %s\n", e.what());
    return 1;
  }
}
