// The game tick: every 10 ms of play.
#pragma once

namespace nomlet {

void tmrKeyBoard_Timer();

}  // namespace nomlet
