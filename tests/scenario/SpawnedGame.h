#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// A copy of the built game running beside the test (so the test can signal
// it or start another), its JSON lines read as they come.
class SpawnedGame {
public:
    explicit SpawnedGame(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            std::vector<char*> argv{const_cast<char*>(WHISKBOT_BINARY)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(WHISKBOT_BINARY, argv.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fdopen(fds[0], "r");
    }
    ~SpawnedGame() {
        if (pid_ > 0 && code_ < 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (out_) fclose(out_);
    }
    SpawnedGame(const SpawnedGame&) = delete;
    SpawnedGame& operator=(const SpawnedGame&) = delete;

    pid_t pid() const { return pid_; }
    // The next JSON line the game prints; null at the end of its output.
    nlohmann::json NextJson() {
        char* line = nullptr;
        size_t cap = 0;
        nlohmann::json j;
        while (out_ && getline(&line, &cap, out_) > 0) {
            if (line[0] != '{') continue;
            j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded()) break;
            j = nullptr;
        }
        free(line);
        return j;
    }
    // Every JSON line up to the end; the last is the exit dump.
    std::vector<nlohmann::json> Rest() {
        std::vector<nlohmann::json> all;
        for (nlohmann::json j = NextJson(); !j.is_null(); j = NextJson()) all.push_back(j);
        return all;
    }
    // The exit code, or -1 when it did not exit normally.
    int Wait() {
        if (code_ >= 0 || pid_ <= 0) return code_;
        int status = 0;
        waitpid(pid_, &status, 0);
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
        return code_ == 1000 ? -1 : code_;
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    int code_ = -1;
};
