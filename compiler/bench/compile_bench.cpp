// Times kobrix3w -s -o -l on a generated 20,000-line source against tcc -c on a C file
// of as many lines of the same kinds, in alternating runs, and prints the medians and
// their ratio as one row of the benchmark table (figure, ours, reference, ratio, goal;
// tab-separated) on standard output.
#include "bench_sources.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

enum { LINES = 20000, RUNS = 11 };

// Runs the program with its output discarded; the time in ms, or -1 when it failed.
double timedRun(const std::vector<std::string> &args) {
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool write(const std::filesystem::path &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out.flush());
}

}  // namespace

int main() {
    std::string folder = (std::filesystem::temp_directory_path() / "compile_bench_XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        perror("compile_bench: mkdtemp");
        return 1;
    }
    const std::filesystem::path dir = folder;
    const std::vector<std::string> ours = {KOBRIX3W, "-s", "-o", "-l", (dir / "bench.bas").string()};
    const std::vector<std::string> ref = {"tcc", "-c", (dir / "bench.c").string(), "-o", (dir / "bench.o").string()};
    int status = 0;
    std::vector<double> oursMs, refMs;
    if (!write(dir / "bench.bas", basicSource(LINES)) || !write(dir / "bench.c", cSource(LINES))) {
        fputs("compile_bench: cannot write the sources\n", stderr);
        status = 1;
    }
    for (int i = 0; i < RUNS && status == 0; i++) {
        oursMs.push_back(timedRun(ours));
        refMs.push_back(timedRun(ref));
        if (oursMs.back() < 0 || refMs.back() < 0) {
            fprintf(stderr, "compile_bench: %s failed on its source in %s\n", oursMs.back() < 0 ? "kobrix3w" : "tcc",
                    folder.c_str());
            status = 1;
        }
    }
    if (status == 0) {
        double a = median(oursMs), b = median(refMs);
        printf("Compiling %d lines: kobrix3w -s -o -l vs tcc -c\t%.1f ms\t%.1f ms\t%.2f\t<= 1.0\n", LINES, a, b, a / b);
        std::filesystem::remove_all(dir);
    }
    return status;
}
