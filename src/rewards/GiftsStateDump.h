#pragma once

// Registers the wheel's, the calendar's and the timed gift's sections of the
// state dump ("wheel", "gift7", "deadGift").
void InstallGiftsStateDump();
