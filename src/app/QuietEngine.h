#pragma once

// The program prints nothing: the web engine's start-up report and its own log (a
// session bus it cannot reach while a lecture plays, a graphics processor it does not
// find) stay off standard error, in the engine's processes as in ours. Before the
// application object exists.
void keepEngineQuiet();
