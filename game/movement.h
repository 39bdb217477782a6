// The rules of play.
#pragma once

// One step: everybody moves, the frame is drawn, and contacts are settled. The wait for the next
// tick is the caller's.
void play_step();
