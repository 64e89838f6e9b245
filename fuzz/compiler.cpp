// Fuzz target: the input compiled as a KOBRIX BASIC source by kobrix3w (-s),
// in this process; every error ends through the catchable exit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "driver.h"

extern const Profile profile_kobrix3w;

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
    char name[] = "kobrix3w", syntax[] = "-s";
    char *argv[] = {name, syntax, source.data()};
    compiler_main(profile_kobrix3w, 3, argv);
    return 0;
}
