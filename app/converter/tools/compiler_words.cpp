// compiler_words: writes, at build time, the words that each compiler of the
// W and T series keeps for itself, read from the compilers' own keyword and
// predefined-symbol tables, as a C++ table for the converter (compiler_words.h):
//   compiler_words OUT.cpp
// A program cannot name a variable with such a word, and the registers among
// the predefined names are the ones a variable may be itself.
#include "profile.h"

#include <algorithm>
#include <iterator>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

extern const Profile profile_kobrix3w, profile_kobrix2w, profile_kobrix4w, profile_kobrix1w,
    profile_kobrix1wy, profile_kobrix5t, profile_kobrix4t, profile_kobrix5s, profile_kobrix5s_wgz;

namespace {

const Profile *const kProfiles[] = {
    &profile_kobrix3w, &profile_kobrix2w, &profile_kobrix4w, &profile_kobrix1w, &profile_kobrix1wy,
    &profile_kobrix5t, &profile_kobrix4t, &profile_kobrix5s, &profile_kobrix5s_wgz,
};

std::string lower(std::string s) {
    for (char &c : s)
        c = (char)std::tolower((unsigned char)c);
    return s;
}

// b, w or bit followed by digits: a register's name.
bool register_name(const std::string &name) {
    size_t digits = name.rfind("bit", 0) == 0 ? 3 : (name[0] == 'b' || name[0] == 'w') ? 1 : 0;
    return digits > 0 && name.size() > digits &&
           std::all_of(name.begin() + (long)digits, name.end(), [](char c) { return std::isdigit((unsigned char)c); });
}

void sorted(std::vector<std::string> &words) {
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
}

void write_list(std::ofstream &out, const std::string &name, const std::vector<std::string> &words) {
    out << "const char* const " << name << "[] = {";
    for (size_t i = 0; i < words.size(); i++)
        out << (i % 8 == 0 ? "\n    " : " ") << '"' << words[i] << "\",";
    out << "\n};\n";
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: compiler_words OUT.cpp\n");
        return 2;
    }
    // Written beside the output and renamed, so that a failed run leaves no table.
    const std::string path = argv[1], part = path + ".part";
    std::ofstream out(part);
    out << "// Generated at build time by compiler_words from the compilers' own tables.\n"
           "#include \"converter/compiler_words.h\"\n\nnamespace CompilerWords {\n\nnamespace {\n\n";
    std::string rows;
    for (const Profile *p : kProfiles) {
        std::vector<std::string> taken, registers;
        for (const char *word : p->grammar->keywords())
            taken.push_back(lower(word));
        for (int k = 0; k < p->symbols->count; k++) {
            const SYM_INIT &entry = p->symbols->entries[k];
            const std::string name = lower(entry.si_name);
            taken.push_back(name);
            if (!(entry.si_flags & S_CONST) && register_name(name))
                registers.push_back(name);
        }
        sorted(taken);
        sorted(registers);
        const std::string id = p->name;
        write_list(out, id + "_taken", taken);
        write_list(out, id + "_registers", registers);
        out << '\n';
        rows += "    {\"" + id + "\", " + id + "_taken, " + std::to_string(taken.size()) + ", " + id +
                "_registers, " + std::to_string(registers.size()) + "},\n";
    }
    out << "}  // namespace\n\nextern const Build kBuilds[] = {\n" << rows << "};\nextern const int kBuildCount = "
        << std::size(kProfiles) << ";\n\n}  // namespace CompilerWords\n";
    out.close();
    if (!out || std::rename(part.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "compiler_words: cannot write '%s'\n", path.c_str());
        std::remove(part.c_str());
        return 1;
    }
    return 0;
}
