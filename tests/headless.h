// The real library and the real data file, with a memory bitmap for a screen.
#pragma once

#include <functional>
#include <string>

#include "data_file.h"

// Does its work once, however often it is called.
void start_headless();

// Reads a line in the game's font off any picture; `is_ink` tells whether the pixel at (x, y) has
// the text's colour. What matches no character reads as '?'.
std::string read_text(int left, int top, int length, const std::function<bool(int, int)>& is_ink);
