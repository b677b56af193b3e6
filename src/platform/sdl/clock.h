// The clock handlers see. While a handler runs, the clock stands at the moment it began, so
// that everything it starts is timed from that moment, as a replay of the session times it;
// a wait for a sound moves it on by the sound's length.
#pragma once

#include "platform/controls.h"

namespace plat {

// The time now, whether or not a handler runs.
Micros RealNow();

void BeginHandler(Micros at);
// Moves the stopped clock on, as a handler that waited `us` for a sound; nothing outside one.
void HoldHandlerClock(Micros us);
// The handler's clock at its end; the clock runs again.
Micros EndHandler();
// The handler asked the clock the time.
bool HandlerReadClock();

}  // namespace plat
