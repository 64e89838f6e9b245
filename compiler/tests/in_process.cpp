/*
 * Runs compiler stages inside the calling process on source text held in memory. The preprocessor
 * reads it from a temporary stream, while a full compile gets it as p.bas in a folder made for
 * that one call. What the run left there is read back, if asked for, before the folder is removed.
 */
#include "in_process.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "driver.h"
#include "preproc.h"
#include "state.h"

namespace fs = std::filesystem;

std::string preprocess_text(const std::string &src) {
    FILE *in = tmpfile();
    fwrite(src.data(), 1, src.size(), in);
    rewind(in);
    std::string text;
    preprocess(in, text);
    fclose(in);
    return text;
}

int compile_text(const std::string &src, const std::vector<std::string> &switches,
                 const Profile &profile, std::map<std::string, std::string> *written) {
    char tmpl[] = "/tmp/kobrix_unit_XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    fs::path file = dir / "p.bas";
    // The stream is a temporary closed at the end of this statement, so the source is written out
    // before the compiler opens it.
    std::ofstream(file, std::ios::binary) << src;
    std::vector<std::string> args{"kobrix3w"};
    args.insert(args.end(), switches.begin(), switches.end());
    args.push_back(file.string());
    // These pointers lead into the strings of args, so args must not change until compiler_main
    // returns.
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    int status = compiler_main(profile, (int)argv.size(), argv.data());
    if (written)
        for (const fs::directory_entry &e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::string text(std::istreambuf_iterator<char>(in), {});
            for (size_t at; (at = text.find(dir.string())) != std::string::npos;)
                text.replace(at, dir.string().size(), "<folder>");
            (*written)[e.path().filename().string()] = text;
        }
    fs::remove_all(dir);
    return status;
}
