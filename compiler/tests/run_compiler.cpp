/*
 * Runs a compiler as a child process in a new temporary directory and returns its exit status, its
 * output and the files in its work directory. Both public functions go through run. Normally the
 * output goes to files, which wait_child can search while the child still runs. Under a file size
 * limit it goes through pipes, which the limit does not touch.
 */
#include "run_compiler.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file.
static std::string slurp(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits for the child; with a key pipe, presses Enter once its output shows
// `text` and the child still runs.
static int wait_child(pid_t pid, int key, const std::string &text, const fs::path &out) {
    int st = 0;
    if (key >= 0) {
        // Enter is sent after 8 seconds even if the text never came, ahead of the 10-second alarm
        // that would kill the child.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (waitpid(pid, &st, WNOHANG) == 0) {
            if (slurp(out).find(text) != std::string::npos || std::chrono::steady_clock::now() > limit) {
                // The child may have ended on its own: no signal for that.
                signal(SIGPIPE, SIG_IGN);
                if (write(key, "\n", 1) != 1) {
                    // nobody reads any more; its status tells what happened
                }
                close(key);
                return waitpid(pid, &st, 0) == pid ? st : -1;
            }
            usleep(2000);
        }
        close(key);
        // The loop's waitpid has already collected the child and filled st, so there is nothing
        // left to wait for.
        return st;
    }
    waitpid(pid, &st, 0);
    return st;
}

// Reads both pipes to their ends, as the child fills them.
static void drain(int out, int err, std::string &out_text, std::string &err_text) {
    // Both pipes are watched together, because a child blocked on one full pipe would never finish
    // the other.
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string *texts[2] = {&out_text, &err_text};
    int open = 2;
    while (open > 0 && poll(fds, 2, -1) > 0)
        for (int i = 0; i < 2; i++) {
            if (fds[i].fd < 0 || !fds[i].revents)
                continue;
            char buf[4096];
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                texts[i]->append(buf, n);
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so the finished pipe no longer wakes the loop.
                fds[i].fd = -1;
                open--;
            }
        }
}

static RunResult run(const std::string &exe, const std::vector<std::string> &args,
                     const std::map<std::string, std::string> &files,
                     const std::optional<std::string> &enter_when, std::optional<rlim_t> limit) {
    char tmpl[] = "/tmp/kobrix_test_XXXXXX";
    fs::path top = mkdtemp(tmpl);
    // The captured output lies beside work, not in it, and so stays out of the returned files.
    fs::path work = top / "work";
    fs::create_directories(work);
    for (const auto &[name, text] : files) {
        fs::path p = work / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    int keys[2] = {-1, -1}, outs[2] = {-1, -1}, errs[2] = {-1, -1};
    if (enter_when && pipe(keys) != 0)
        return {};
    if (limit && (pipe(outs) != 0 || pipe(errs) != 0))
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        if (enter_when) {
            dup2(keys[0], 0);
            close(keys[0]);
            close(keys[1]);
        }
        if (chdir(work.c_str()) != 0 || (!enter_when && !freopen("/dev/null", "r", stdin)))
            _exit(127);
        if (limit) {
            dup2(outs[1], 1);
            dup2(errs[1], 2);
            for (int fd : {outs[0], outs[1], errs[0], errs[1]})
                close(fd);
            rlimit r{*limit, *limit};
            // An ignored signal would stay ignored across execv. With the default action, going
            // over the limit ends the child.
            signal(SIGXFSZ, SIG_DFL);
            if (setrlimit(RLIMIT_FSIZE, &r) != 0)
                _exit(127);
        } else if (!freopen((top / "stdout").c_str(), "w", stdout) ||
                   !freopen((top / "stderr").c_str(), "w", stderr)) {
            _exit(127);
        }
        std::vector<char *> argv{const_cast<char *>(exe.c_str())};
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        // The alarm survives execv. A child that hangs dies of SIGALRM, 14, and is reported as 128
        // + 14 = 142.
        alarm(10);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    if (enter_when)
        close(keys[0]);
    RunResult r;
    if (limit) {
        // While the parent holds a write end, drain would never see the end of the pipe.
        close(outs[1]);
        close(errs[1]);
        // Comes before the wait, since a child stuck on a full pipe would not exit.
        drain(outs[0], errs[0], r.out, r.err);
    }
    int st = wait_child(pid, keys[1], enter_when.value_or(""), top / "stdout");

    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    if (!limit) {
        r.out = slurp(top / "stdout");
        r.err = slurp(top / "stderr");
    }
    // Input files are returned too, under paths relative to work, so a test can see whether they
    // changed.
    for (const auto &e : fs::recursive_directory_iterator(work))
        if (e.is_regular_file())
            r.files[fs::relative(e.path(), work).string()] = slurp(e.path());
    fs::remove_all(top);
    return r;
}

RunResult run_compiler(const std::string &exe, const std::vector<std::string> &args,
                       const std::map<std::string, std::string> &files,
                       const std::optional<std::string> &enter_when) {
    return run(exe, args, files, enter_when, std::nullopt);
}

RunResult run_compiler_limited(const std::string &exe, const std::vector<std::string> &args,
                               const std::map<std::string, std::string> &files, rlim_t limit) {
    return run(exe, args, files, std::nullopt, limit);
}
