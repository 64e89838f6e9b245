// Turns the predefined-symbol tables (*.sym) into C++ at build time.
//
// A table file holds sections, each a keyword line followed by entries
// separated by ';' or ',':
//   from: <table>      start from another table's entries
//   include: <table>   add another table's entries
//   var: / const:      new entries: NAME = value, or NAME0 to NAME7 = a to b
//   values:            new values for existing entries (their kind stays)
//   without:           entries to drop: NAME, or NAME0 to NAME7
// '#' starts a comment. A name entered twice, or a missing name dropped or
// changed, stops the generator: the tables must say exactly what they mean.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    long value;
    bool constant;
};

using Table = std::vector<Entry>;

std::string dir;
std::map<std::string, Table> done;

std::string trim(const std::string &s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    size_t b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::string upper(std::string s) {
    for (char &c : s)
        c = (char)toupper((unsigned char)c);
    return s;
}

[[noreturn]] void fail(const std::string &table, const std::string &why) {
    throw std::runtime_error(table + ".sym: " + why);
}

// "W0 to W6" gives W0, W1, ... W6: a common prefix and a numbered run.
std::vector<std::string> names(const std::string &table, const std::string &text) {
    size_t to = text.find(" to ");
    if (to == std::string::npos)
        return {trim(text)};
    std::string a = trim(text.substr(0, to)), b = trim(text.substr(to + 4));
    size_t da = a.find_last_not_of("0123456789") + 1, db = b.find_last_not_of("0123456789") + 1;
    if (da == a.size() || db == b.size() || a.substr(0, da) != b.substr(0, db))
        fail(table, "bad run '" + text + "'");
    std::vector<std::string> out;
    for (int i = std::stoi(a.substr(da)); i <= std::stoi(b.substr(db)); i++)
        out.push_back(a.substr(0, da) + std::to_string(i));
    return out;
}

// "a to b" over n names, evenly spaced; "(step k)" only restates the spacing.
std::vector<long> values(const std::string &table, std::string text, size_t n) {
    size_t paren = text.find('(');
    if (paren != std::string::npos)
        text = text.substr(0, paren);
    size_t to = text.find(" to ");
    long a = std::stol(trim(text.substr(0, to)));
    long b = to == std::string::npos ? a : std::stol(trim(text.substr(to + 4)));
    if (n == 1 ? a != b : (b - a) % (long)(n - 1) != 0)
        fail(table, "values '" + text + "' do not fit " + std::to_string(n) + " names");
    long step = n == 1 ? 0 : (b - a) / (long)(n - 1);
    std::vector<long> out;
    for (size_t i = 0; i < n; i++)
        out.push_back(a + step * (long)i);
    return out;
}

Table::iterator find(Table &t, const std::string &name) {
    return std::find_if(t.begin(), t.end(),
                        [&](const Entry &e) { return upper(e.name) == upper(name); });
}

const Table &load(const std::string &table);

void apply(const std::string &table, Table &t, const std::string &section, const std::string &item) {
    if (section == "from" || section == "include") {
        const Table &other = load(item);
        if (section == "from" && !t.empty())
            fail(table, "'from' must come first");
        for (const Entry &e : other) {
            if (find(t, e.name) != t.end())
                fail(table, "'" + e.name + "' entered twice");
            t.push_back(e);
        }
        return;
    }
    if (section == "without") {
        for (const std::string &n : names(table, item)) {
            auto it = find(t, n);
            if (it == t.end())
                fail(table, "'" + n + "' is not in the table");
            t.erase(it);
        }
        return;
    }
    size_t eq = item.find('=');
    if (eq == std::string::npos)
        fail(table, "'" + item + "' has no value");
    std::vector<std::string> ns = names(table, item.substr(0, eq));
    std::vector<long> vs = values(table, item.substr(eq + 1), ns.size());
    for (size_t i = 0; i < ns.size(); i++) {
        auto it = find(t, ns[i]);
        if (section == "values") {
            if (it == t.end())
                fail(table, "'" + ns[i] + "' is not in the table");
            it->value = vs[i];
        } else {
            if (it != t.end())
                fail(table, "'" + ns[i] + "' entered twice");
            t.push_back({ns[i], vs[i], section == "const"});
        }
    }
}

const Table &load(const std::string &table) {
    auto found = done.find(table);
    if (found != done.end())
        return found->second;
    std::ifstream in(dir + "/" + table + ".sym");
    if (!in)
        fail(table, "cannot be read");
    Table t;
    std::string section, line;
    while (std::getline(in, line)) {
        line = trim(line.substr(0, line.find('#')));
        size_t colon = line.find(':');
        std::string word = colon == std::string::npos ? "" : line.substr(0, colon);
        if (word == "from" || word == "include" || word == "var" || word == "const" ||
            word == "values" || word == "without") {
            section = word;
            line = line.substr(colon + 1);
        }
        std::string item;
        std::istringstream items(line);
        while (std::getline(items, item, (section == "without" || section == "from" ||
                                          section == "include") ? ',' : ';')) {
            item = trim(item);
            if (item.empty())
                continue;
            if (section.empty())
                fail(table, "'" + item + "' outside a section");
            apply(table, t, section, item);
        }
    }
    if (t.size() > 65535)
        fail(table, "too large");
    for (const Entry &e : t)
        if (e.value < 0 || e.value > 65535)
            fail(table, "'" + e.name + "' is not a 16-bit value");
    return done[table] = t;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: symgen <out.cpp> <dir> <build>...\n");
        return 2;
    }
    dir = argv[2];
    try {
        std::ostringstream out;
        out << "// Generated from the predefined-symbol tables; do not edit.\n"
               "#include \"predefined.h\"\n#include \"kinds.h\"\n\nnamespace {\n";
        for (int i = 3; i < argc; i++) {
            out << "\nconst SYM_INIT t_" << argv[i] << "[] = {\n";
            for (const Entry &e : load(argv[i]))
                out << "    {\"" << e.name << "\", " << e.value << ", "
                    << (e.constant ? "T_CONST, S_CONST" : "T_VAR, 0") << "},\n";
            out << "};\n";
        }
        out << "\n}  // namespace\n";
        for (int i = 3; i < argc; i++)
            out << "\nextern const SymbolTable symbols_" << argv[i] << " = {t_" << argv[i]
                << ", sizeof t_" << argv[i] << " / sizeof t_" << argv[i] << "[0]};\n";
        std::ofstream f(argv[1]);
        f << out.str();
        if (!f)
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception &e) {
        fprintf(stderr, "symgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
