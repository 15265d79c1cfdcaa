#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// whiskbot-server run as its own process on an ephemeral loopback port; its
// stdout and stderr go to files in dir. Stopped (SIGTERM) when it goes.
class ServerProcess {
public:
    ServerProcess(const std::string& dir, std::vector<std::string> args) : dir_(dir) {
        args.insert(args.begin(), {WHISKBOT_SERVER_BINARY, "--listen", "127.0.0.1:0"});
        // An earlier server's line must not be read as this one's.
        std::remove((dir + "/server.out").c_str());
        pid_ = fork();
        if (pid_ == 0) {
            freopen((dir + "/server.out").c_str(), "w", stdout);
            freopen((dir + "/server.err").c_str(), "a", stderr);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // Bounded wait for the "listening on 127.0.0.1:PORT" line.
        for (int i = 0; i < 5000 && port_ == 0; ++i) {
            std::ifstream in(dir + "/server.out");
            std::string line;
            std::getline(in, line);
            size_t colon = line.rfind(':');
            if (line.find("listening on") != std::string::npos && colon != std::string::npos)
                port_ = std::stoi(line.substr(colon + 1));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~ServerProcess() { Stop(SIGTERM); }
    // Ends the process with sig (SIGKILL: as a crash would); returns its status.
    int Stop(int sig) {
        if (pid_ <= 0) return -1;
        kill(pid_, sig);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    // Sends sig without waiting for the process to end.
    void Signal(int sig) {
        if (pid_ > 0) kill(pid_, sig);
    }
    // Waits, up to 20 s, for the process to end by itself; its status, or
    // -1 when it had to be killed.
    int WaitExit() {
        for (int i = 0; i < 4000 && pid_ > 0; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Stop(SIGKILL);
        return -1;
    }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Stderr() const {
        std::ifstream in(dir_ + "/server.err");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};
