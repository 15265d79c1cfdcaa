#pragma once
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// An X server for the windowed runs: DISPLAY's, else an Xvfb started here
// (stopped at exit), else none (the dummy video driver).
struct XServer {
    std::string display;
    pid_t pid = -1;
    XServer() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            display = d;
            return;
        }
        int n = 90 + int(getpid() % 100);
        // Built by append: GCC 12 warns falsely on "literal" + std::string in Release.
        std::string name = ":";
        name += std::to_string(n);
        pid = fork();
        if (pid == 0) {
            if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x2048x24", "-nolisten", "tcp", nullptr);
            _exit(127);
        }
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        for (int i = 0; i < 100 && pid > 0; ++i) {
            if (std::filesystem::exists(socket)) {
                display = name;
                return;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) break;  // no Xvfb
            usleep(30000);
        }
        Stop();
    }
    ~XServer() { Stop(); }
    void Stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
};
