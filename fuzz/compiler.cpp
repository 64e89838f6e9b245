// Fuzz target: the input compiled as a KOBRIX BASIC source (-s) in this
// process by one of the builds of the groups that have a grammar, chosen by
// the input's length, with every output written (-o -l -a) into a private
// folder; every error ends through the catchable exit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "driver.h"

extern const Profile profile_kobrix3w, profile_kobrix2w, profile_kobrix4w, profile_kobrix1w,
    profile_kobrix1wy, profile_kobrix5t, profile_kobrix4t, profile_kobrix5s, profile_kobrix5s_wgz,
    profile_kobrix2n, profile_kobrix5r, profile_kobrix5r_old, profile_kobrix3r, profile_kobrix3r_old,
    profile_kobrix5l, profile_kobrix3l, profile_kobrix4n, profile_kobrix5k, profile_kobrix3n,
    profile_kobrix1k, profile_kobrix3k, profile_kobrix1n;

namespace fs = std::filesystem;

namespace {

// A private folder for the source and the files a compile writes beside it.
struct Folder {
    fs::path dir;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "kobrix_fuzz_XXXXXX").string();
        dir = mkdtemp(tmpl.data());
    }
    ~Folder() { fs::remove_all(dir); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static Folder folder;
    static std::string source = (folder.dir / "p.bas").string();
    FILE *f = fopen(source.c_str(), "wb");
    if (!f)
        return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    // A seed aims at its build by its length modulo the count: new builds go last.
    static const Profile *const builds[] = {
        &profile_kobrix3w, &profile_kobrix2w, &profile_kobrix4w, &profile_kobrix1w, &profile_kobrix1wy,
        &profile_kobrix5t, &profile_kobrix4t, &profile_kobrix5s, &profile_kobrix5s_wgz,
        &profile_kobrix2n, &profile_kobrix5r, &profile_kobrix5r_old, &profile_kobrix3r, &profile_kobrix3r_old,
        &profile_kobrix5l, &profile_kobrix3l, &profile_kobrix4n, &profile_kobrix5k, &profile_kobrix3n,
        &profile_kobrix1k, &profile_kobrix3k, &profile_kobrix1n};
    char name[] = "kobrix", syntax[] = "-s", obj[] = "-o", lst[] = "-l", sim[] = "-a";
    char *argv[] = {name, syntax, obj, lst, sim, source.data()};
    compiler_main(*builds[size % std::size(builds)], std::size(argv), argv);
    return 0;
}
