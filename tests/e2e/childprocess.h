#pragma once
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// A program run by a test: its output goes to files, and it is killed if it outlives its time.
class ChildProcess {
public:
    ChildProcess() : pid(-1), status(-1) {}
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Set in the environment of the next Start.
    void SetEnv(const std::string& name, const std::string& value) { env.push_back({name, value}); }
    // 1 when started. stdout and stderr go to the given files.
    int Start(const std::vector<std::string>& argv, const std::string& outPath, const std::string& errPath);
    // The exit status; -1 when it had to be killed after waitMs or ended by a signal.
    int Wait(int waitMs);
    int IsRunning() const { return pid > 0; }
    // 1 when the signal was sent to the running program.
    int Signal(int sig);

    // A whole run: start, wait, and the text of both streams.
    struct Result {
        int status;
        std::string out;
        std::string err;
    };
    static Result Run(const std::vector<std::string>& argv, const std::string& workDir, int waitMs);
    static std::string ReadFile(const std::string& path);

private:
    pid_t pid;
    int status;
    std::vector<std::pair<std::string, std::string>> env;
};
