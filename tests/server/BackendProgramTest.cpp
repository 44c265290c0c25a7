/*
 * Runs the backend as a real child process and checks it from outside. BackendProgram starts it
 * with its output on a pipe, reads the line that announces the ports, and later signals it and
 * collects the exit status. One test uses those ports for HTTP requests and then asks the program
 * to stop; the other only waits for it to refuse bad arguments by itself.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <string>
#include "server/TempDatabase.h"

namespace Tremvoll::Kestrune::Backend {
namespace {

// The program on 127.0.0.1 with free ports; it prints "port N push M" once it listens.
class BackendProgram {
  public:
    explicit BackendProgram(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // In the child, standard output becomes the pipe. Both original descriptors are then
            // surplus and are closed.
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv{const_cast<char*>(KESTRUNE_BACKEND_PROGRAM)};
            // argv points into the strings in args, which live until execv replaces the process.
            // The list must end with a null pointer.
            for (auto& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(KESTRUNE_BACKEND_PROGRAM, argv.data());
            // Reached only if execv failed. _exit skips the handlers and buffers copied from the
            // test process, and 127 stands apart from the exit codes expected below.
            _exit(127);
        }
        // The parent must drop its copy of the write end; otherwise read would not report the end
        // of output when the child exits.
        close(out[1]);
        out_ = out[0];
    }
    ~BackendProgram() {
        // A child that StopWith has collected must not be signalled again, as its process id may
        // belong to another process by then.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    // The first line of output, or "" when none came within five seconds.
    std::string FirstLine() {
        std::string line;
        // A line may arrive in several pieces, so reading goes on until a newline shows up. A
        // closed pipe ends it with "".
        while (line.find('\n') == std::string::npos) {
            pollfd ready{out_, POLLIN, 0};
            if (poll(&ready, 1, 5000) <= 0) return "";
            char buffer[256];
            const ssize_t got = read(out_, buffer, sizeof buffer);
            if (got <= 0) return "";
            line.append(buffer, static_cast<std::size_t>(got));
        }
        return line.substr(0, line.find('\n'));
    }

    // Sends the signal and waits up to five seconds for the exit status; -1 when it did not end.
    int StopWith(int signal) {
        kill(pid_, signal);
        // 500 rounds of 10 ms make the five seconds. WNOHANG keeps waitpid from blocking while the
        // child still runs.
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                // A death by signal is reported as 128 plus its number, as shells do: SIGKILL, 9,
                // gives 137. It cannot be mistaken for a clean exit with 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            usleep(10'000);
        }
        return -1;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
};

TEST(BackendProgram, ServesOnLoopbackAndStopsCleanlyOnTerm) {
    TempDatabase db;
    // Port 0 lets the system pick free ports, so parallel runs do not collide. The real numbers
    // are known only from the printed line.
    BackendProgram program({"--db", db.Path(), "--port", "0", "--push-port", "0"});
    const std::string line = program.FirstLine();
    int port = 0, pushPort = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "port %d push %d", &port, &pushPort), 2) << line;
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(5, 0);
    const auto guest = client.Post("/v1/auth/guest", "", "application/json");
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->status, 200);
    const auto info = client.Get("/v1/info");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->body, "{\"PushPort\":" + std::to_string(pushPort) + "}");
    EXPECT_EQ(program.StopWith(SIGTERM), 0);
}

TEST(BackendProgram, RefusesIncompleteCommandLines) {
    TempDatabase db;
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "0"},                         // no database
        {"--db", db.Path()},                     // no port
        {"--db", db.Path(), "--port", "70000"},  // no such port
        {"--db", db.Path(), "--port", "1x"},
        {"--db", db.Path(), "--port"},
        {"--db", db.Path(), "--port", "0", "--color", "red"},
    };
    for (const auto& args : cases) {
        BackendProgram program(args);
        // Signal 0 delivers nothing, so this just waits for the program to exit by itself. A
        // program that accepted the arguments and kept running would give -1 after five seconds.
        EXPECT_EQ(program.StopWith(0), 2) << args.size();
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Backend
