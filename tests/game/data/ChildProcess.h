#pragma once
// Starting a test tool or the game as a child process with its standard output
// on a pipe, for the crash and start-up tests.

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace DataTest {

class ChildProcess {
public:
    // Starts `args[0]` with `args`, its standard output (and, with
    // `withStderr`, its standard error) on a pipe. Environment variables named
    // in `unset` are left out of the child's environment, and `set` ("NAME=value") added.
    ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& unset = {},
                 bool withStderr = false, const std::vector<std::string>& set = {}) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        if (withStderr)
            posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (char** e = environ; *e; ++e) {
            bool keep = true;
            for (const auto& name : unset)
                keep = keep && std::strncmp(*e, (name + "=").c_str(), name.size() + 1) != 0;
            if (keep)
                envp.push_back(*e);
        }
        for (const auto& e : set)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        _out = fds[0];
    }
    ~ChildProcess() {
        if (_pid > 0 && !_reaped) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
        if (_out >= 0)
            ::close(_out);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return _pid > 0; }

    // Reads what the child wrote for up to `milliseconds` (or until it closes its output).
    void ReadFor(int milliseconds) { ReadUntil({}, milliseconds); }
    // Reads until the output holds `text` (never, when empty), for up to `milliseconds` or
    // until the child closes its output; whether it holds it.
    bool ReadUntil(const std::string& text, int milliseconds) {
        const auto until = Now() + milliseconds;
        auto found = [&] { return !text.empty() && _output.find(text) != std::string::npos; };
        while (!found()) {
            const long left = until - Now();
            pollfd p{_out, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left > 0 ? left : 0)) <= 0 || !Drain())
                break;
        }
        return found();
    }
    // Reads everything left, up to the end of the child's output.
    void ReadAll() {
        while (Drain()) {
        }
    }
    void Kill() { ::kill(_pid, SIGKILL); }
    // Waits for the end of the child; its exit status, or 128 + signal.
    int Wait() {
        int status = 0;
        while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    const std::string& Output() const { return _output; }

private:
    static long Now() {
        timespec t{};
        ::clock_gettime(CLOCK_MONOTONIC, &t);
        return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
    }
    bool Drain() {
        char buffer[4096];
        const ssize_t n = ::read(_out, buffer, sizeof buffer);
        if (n <= 0)
            return n < 0 && errno == EINTR;
        _output.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t _pid = -1;
    int _out = -1;
    bool _reaped = false;
    std::string _output;
};

} // namespace DataTest
