#pragma once
#include <string>
#include <vector>

// What the engine is told of the application it runs; main hands it in.
struct AppInfo {
    std::string command = "app";     // the program's name in messages, the usage and the log file
    std::string name = "App";        // the maker's folder of the per-user data folder
    std::string dataFolder = "app";  // the per-user data folder's own name
    std::string scriptRoot;          // the object that script paths are relative to
    std::string title = "App";       // the window's title until the app sets one
    std::vector<std::string> switches;  // the app's own command-line switches ("--name")
};
