// Drawing the park and everybody in it.
#pragma once

// Draws and shows one frame. This is also what advances the hero's and the keepers' walk.
void draw_screen();

// Draws the hero over the frame on show, tunnel or no tunnel.
void reveal_glimbo();
