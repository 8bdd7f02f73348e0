#pragma once

// Replays the last counted placement in three stages, one per timer tick.
void startReplay();
// One tick of a running replay (replayPhase 1, 2 or 3).
void advanceReplay();
