// The built game in a window on a real X server (an Xvfb of its own): the
// window opens, shows its frames and the game exits cleanly, with no
// sanitizer report from the libraries a real display brings in (the other
// scenarios run on SDL's dummy video driver).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "scenario/GameRun.h"

namespace {

// An Xvfb on the first free display; empty display when none starts.
class OwnXServer {
public:
    OwnXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x2048x24", "-nolisten", "tcp",
                   nullptr);
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display's number once it accepts clients.
        pollfd p{fds[0], POLLIN, 0};
        char buf[16] = {};
        if (pid_ > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], buf, sizeof buf - 1) > 0) {
            const int n = std::atoi(buf);
            if (n > 0 || buf[0] == '0') display_ = ":" + std::to_string(n);
        }
        close(fds[0]);
    }
    ~OwnXServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

bool HaveXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

TEST(RealDisplayScenario, AWindowedRunExitsCleanly) {
    if (!HaveXvfb()) GTEST_SKIP() << "no Xvfb";
    OwnXServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    TempDir dir;
    const std::string err = dir / "stderr.txt";
    const std::string cmd = "DISPLAY=" + x.display() +
                            " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" + dir / "no-xdg" +
                            " LSAN_OPTIONS=suppressions=" WHISKBOT_SOURCE_DIR "/tools/lsan.supp:print_suppressions=0 " +
                            WHISKBOT_BINARY " --frames 30 --data-dir " + dir.str() + " >/dev/null 2>" + err;
    const int status = std::system(cmd.c_str());
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    const std::string log = text.str();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    EXPECT_NE(log.find("window: first frame presented"), std::string::npos) << log;
    EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
}

}  // namespace
