#pragma once
#include <string>

// Text messages for scene objects from outside the main loop (the Android
// side's hand-overs, from any thread): a message names an object, a method
// and one string argument, and is delivered at the start of the next frame to
// every component of the active object of that name (OnTextMessage).
namespace Messages {
// Safe from any thread.
void Post(std::string object, std::string method, std::string arg);
// Main loop: delivers what was posted; a message for an object that is not
// there goes to the error log.
void Deliver();
}  // namespace Messages
