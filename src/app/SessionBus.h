#pragma once

// Without a session bus (a bare X session, a kiosk, a remote desktop), D-Bus would
// start one of its own the first time Qt or the engine asks for the bus: it writes
// ~/.dbus/ and leaves dbus-launch and dbus-daemon running after the program ends.
// Call before the application object exists; a bus the session has is left alone.
void stayOffAbsentSessionBus();
