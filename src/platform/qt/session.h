// The program's session with the window system, at its two ends.
// - Opening the display: Qt aborts the process when no platform plugin can start (no X server,
//   a dead DISPLAY, no Wayland compositor). The program instead prints one line on stderr that
//   says why and exits with code 1, like every other start-up error.
// - Ending the session: SIGTERM and SIGHUP (the session manager, a closed terminal) and SIGINT
//   end the message loop as closing the window does, so the exit code is 0. When the X server
//   goes away (log-off), Qt's X11 plugin exits the process at once; it then exits with 0 as well.
#pragma once

class QObject;

namespace breakeven {

// Call before the QApplication is constructed: until displayOpened(), Qt's messages are held back
// and a fatal one ends the process with the line and exit code 1.
void watchDisplayOpening(const char* programPath);

// The display is open: the messages held back are passed on.
void displayOpened();

// SIGTERM, SIGHUP and SIGINT (those not ignored when the program started) end the application's
// event loops with exit code 0. Safe to call more than once. The notifier is a child of `owner`.
void endLoopOnSessionSignals(QObject* owner);

}  // namespace breakeven
