// The game binary in a window (SDL's dummy video driver, so no display is
// needed) asked by the system to end: it quits as a normal quit does instead of
// asking the player.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Ended {
    bool exited = false;
    int status = -1;
    std::string output;
};

// Starts the windowed game with `sig` already pending (blocked across the start,
// so it arrives whenever the game is ready to take it) and waits for the end.
Ended run_window_and_send(int sig, const fs::path& dir) {
    const fs::path out = dir / "output.txt";
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, sig);
    sigprocmask(SIG_BLOCK, &block, &old);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string user = (dir / "user").string();
        const std::string log = out.string();
        FILE* f = std::freopen(log.c_str(), "w", stderr);
        if (f) dup2(fileno(stderr), fileno(stdout));
        execl(JIYI_BINARY, JIYI_BINARY, "--user-dir", user.c_str(), "--fps", "30",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    Ended e;
    if (pid < 0) return e;
    kill(pid, sig);
    // A safety net only: a game that asks instead of quitting never ends by itself.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int st = 0;
    while (waitpid(pid, &st, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > give_up) {
            kill(pid, SIGKILL);
            waitpid(pid, &st, 0);
            break;
        }
        usleep(20 * 1000);
    }
    e.exited = WIFEXITED(st);
    e.status = e.exited ? WEXITSTATUS(st) : -1;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    e.output = text.str();
    return e;
}

TEST(AppSignals, ATerminationRequestFromTheSystemQuitsWithoutAskingOrSaving) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        const fs::path dir = fs::temp_directory_path() / ("jiyi_signals_" + std::to_string(sig) +
                                                          "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "user");
        const Ended e = run_window_and_send(sig, dir);
        if (e.status == 1 && e.output.find("cannot open a window") != std::string::npos)
            GTEST_SKIP() << "no SDL dummy video driver here: " << e.output;
        EXPECT_TRUE(e.exited) << e.output;
        EXPECT_EQ(e.status, 0) << e.output;
        EXPECT_FALSE(fs::exists(dir / "user" / "savedata_jiyi.json"));
        fs::remove_all(dir);
    }
}

}  // namespace
