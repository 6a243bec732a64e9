#pragma once
// A logout, a shutdown or `kill` sends SIGTERM (a terminal's hang-up SIGHUP, Ctrl+C SIGINT):
// each ends the game as its close mark does, through the message loop, so the close keeps what
// it keeps. A second such signal while the first is handled ends the process at once.
class QObject;

namespace Application {

// Once, before the loop runs; parent owns what listens.
void EndOnSignals(QObject* parent);

}  // namespace Application
