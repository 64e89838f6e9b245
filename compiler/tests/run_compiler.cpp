#include "run_compiler.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

static std::string slurp(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

RunResult run_compiler(const std::string &exe, const std::vector<std::string> &args,
                       const std::map<std::string, std::string> &files) {
    char tmpl[] = "/tmp/kobrix_test_XXXXXX";
    fs::path top = mkdtemp(tmpl);
    fs::path work = top / "work";
    fs::create_directories(work);
    for (const auto &[name, text] : files) {
        fs::path p = work / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(work.c_str()) != 0 || !freopen("/dev/null", "r", stdin) ||
            !freopen((top / "stdout").c_str(), "w", stdout) || !freopen((top / "stderr").c_str(), "w", stderr))
            _exit(127);
        std::vector<char *> argv{const_cast<char *>(exe.c_str())};
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        alarm(10);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);

    RunResult r;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    r.out = slurp(top / "stdout");
    r.err = slurp(top / "stderr");
    for (const auto &e : fs::recursive_directory_iterator(work))
        if (e.is_regular_file())
            r.files[fs::relative(e.path(), work).string()] = slurp(e.path());
    fs::remove_all(top);
    return r;
}
