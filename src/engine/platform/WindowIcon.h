#pragma once

struct SDL_Window;

// Gives the window the game's icon from the generated set
// Sprites/UI/AppIcon/Icon<size> (16 to 256 pixels). SDL takes one picture;
// on X11 every size is also handed to the window manager (_NET_WM_ICON), so
// taskbars and switchers pick the one they draw at instead of scaling.
// Returns false (logged) when no icon picture can be read.
bool SetWindowIcon(SDL_Window* window);
