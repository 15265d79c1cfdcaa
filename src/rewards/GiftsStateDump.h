#pragma once

class App;

// Registers the wheel's, the calendar's and the timed gift's sections of
// app's state dump ("wheel", "gift7", "deadGift"); nothing without an app.
void InstallGiftsStateDump(App* app);
