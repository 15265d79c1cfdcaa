#pragma once

class App;

// The frame loop in a browser: the page calls the app's loop step once per
// animation frame (the same capped catch-up as the desktop loop), the page's
// visibility is the app's background, and the data folder's file system is
// written back to the browser's storage. Does not return.
void RunInBrowser(App& app, double lastFrameStart);
