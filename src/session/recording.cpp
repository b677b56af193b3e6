/*
 * Passes the platform's session events on to a ScriptRecorder and a TraceWriter, either of which
 * may be absent. The recorder is created only in Loading, with the load time as its origin, so no
 * script is written before Loading has run. Sound cues are gathered from each BeforeHandler on and
 * go into the trace after each run of the tick timer. Idle flushes at most once per kFlushEvery,
 * and Ending always flushes.
 */
#include "session/recording.h"

#include <cerrno>
#include <cstring>

namespace nomlet {
namespace {

// Written out at least this often, so that a crash loses no more.
constexpr plat::Micros kFlushEvery = 1'000'000;

replay::ScriptRecorder::Arrows Convert(const plat::SessionListener::Arrows& arrows) {
  replay::ScriptRecorder::Arrows out;
  // Copies held and pressed for each arrow, keeping the same order.
  for (std::size_t i = 0; i < arrows.size(); ++i) out[i] = {arrows[i].held, arrows[i].pressed};
  return out;
}

}  // namespace

SessionRecording::SessionRecording(std::FILE* script, std::string script_name, std::FILE* trace,
                                   const plat::Timer* tick)
    : script_file_(script), script_name_(std::move(script_name)), tick_(tick) {
  if (trace != nullptr) trace_.emplace(trace);
}

void SessionRecording::Loading(plat::Micros at) {
  if (script_file_ != nullptr) script_.emplace(script_file_, at);
  last_flush_ = at;
}

void SessionRecording::BeforeHandler(const Arrows& arrows) {
  // Cleared before every handler, so a tick's trace line lists only the sounds its own handler
  // started.
  cues_.clear();
  if (script_) script_->BeforeHandler(Convert(arrows));
}

void SessionRecording::KeyDown(int code, int shift, plat::Micros t) {
  if (script_) script_->KeyDown(code, shift, t);
}

void SessionRecording::AfterKey(plat::Micros end, const Arrows& arrows) {
  if (script_) script_->AfterKey(end, Convert(arrows));
}

void SessionRecording::AfterTimer(const plat::Timer& timer, plat::Micros due, plat::Micros start,
                                  plat::Micros end, bool clock_read, const Arrows& arrows) {
  if (script_) {
    // Interval() is multiplied by 1000 to give the period in microseconds that the recorder
    // expects.
    script_->AfterTimer(due, start, end, clock_read,
                        static_cast<std::int64_t>(timer.Interval()) * 1000, Convert(arrows));
  }
  // Only the tick timer writes trace lines, numbered from 1.
  if (trace_ && &timer == tick_) trace_->Tick(++ticks_, cues_.data(), cues_.size());
}

void SessionRecording::SoundStarted(const std::string& path, std::uint32_t flags) {
  cues_.push_back({plat::CueName(path), flags, 0});
}

void SessionRecording::Idle(plat::Micros now) {
  // Flushes only once kFlushEvery has passed since the last flush or since Loading.
  if (now - last_flush_ < kFlushEvery) return;
  last_flush_ = now;
  Flush();
}

void SessionRecording::Ending() {
  Flush();
}

void SessionRecording::Flush() {
  if (script_ && !script_->Flush()) {
    // errno may still be 0 when the write failed without setting it, so a generic reason is used
    // instead.
    throw plat::FatalError("cannot write the recording \"" + script_name_ +
                           "\": " + (errno ? std::strerror(errno) : "the output failed"));
  }
  if (trace_) trace_->Flush();
}

}  // namespace nomlet
