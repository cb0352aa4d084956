/*
 * Runs a program as a child process with its output in files and a limit on its time. Start forks
 * and executes it, Wait polls until it ends or kills it, and the destructor kills and reaps one
 * still running. A positive pid means a child not yet reaped, so Start refuses a second one until
 * Wait has returned.
 */
#include "childprocess.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::~ChildProcess() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

int ChildProcess::Start(const std::vector<std::string>& argv, const std::string& outPath,
                        const std::string& errPath) {
    if (argv.empty() || pid > 0) return 0;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Empties the stdio buffers first, or the child would inherit unwritten text.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) return 0;
    if (child == 0) {
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit skips the parent's exit handlers in the child. Start has already returned 1 by
        // then, so 126 (no output file) and 127 (no exec) show up only in Wait.
        if (out < 0 || err < 0) _exit(126);
        dup2(out, 1);
        dup2(err, 2);
        for (const auto& e : env)
            setenv(e.first.c_str(), e.second.c_str(), 1);
        execv(args[0], args.data());
        _exit(127);
    }
    pid = child;
    return 1;
}

int ChildProcess::Wait(int waitMs) {
    if (pid <= 0) return status;
    timespec step = {0, 5 * 1000 * 1000};
    // With waitMs 12 it looks at 0, 5, 10 and 15 ms, then kills; with 0 it looks once.
    for (int waited = 0;; waited += 5) {
        int st = 0;
        pid_t r = waitpid(pid, &st, WNOHANG);
        if (r == pid) {
            pid = -1;
            status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            return status;
        }
        if (waited >= waitMs) break;
        nanosleep(&step, nullptr);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
    status = -1;
    return status;
}

int ChildProcess::Signal(int sig) {
    return pid > 0 && kill(pid, sig) == 0;
}

// A file that cannot be opened reads as an empty string.
std::string ChildProcess::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

ChildProcess::Result ChildProcess::Run(const std::vector<std::string>& argv, const std::string& workDir,
                                       int waitMs) {
    ChildProcess p;
    Result r;
    std::string out = workDir + "/stdout.txt", err = workDir + "/stderr.txt";
    r.status = p.Start(argv, out, err) ? p.Wait(waitMs) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
}
