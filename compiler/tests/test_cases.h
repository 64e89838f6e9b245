// What the compiler's golden tests share: programs of repeated lines, the
// error report at a position, and the parameterised case of a source and the
// report it gives, named in test listings by its name.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// `line` n times over.
inline std::string repeat(const std::string &line, int n) {
    std::string s;
    for (int i = 0; i < n; i++)
        s += line;
    return s;
}

// The report at a position before the line being read: no source line.
inline std::string report(int line, int col, const std::string &msg) {
    return "line# " + std::to_string(line) + ", col# " + std::to_string(col) + "\n\nError: " + msg + "\n";
}

// The report on the line being read: the line, a caret under col, then the
// position (lines count from 1).
inline std::string at(const std::string &text, int col, const std::string &msg, int line = 1) {
    return text + "\n" + std::string(col, ' ') + "^\n" + report(line, col, msg);
}

// A source and the report it must give (whole, or its tail where the test
// says so).
struct ErrorCase {
    const char *name;
    std::string source;
    std::string err;
};

// Names a case in test listings instead of dumping its bytes. Cases declared
// in a test's own namespace take it in there with `using ::PrintTo;`.
template <class C>
    requires requires(const C &c, std::ostream &os) { os << c.name; }
void PrintTo(const C &c, std::ostream *os) {
    *os << c.name;
}

// The test name of a parameterised case: its name.
struct CaseName {
    template <class C>
    std::string operator()(const testing::TestParamInfo<C> &info) const {
        return std::string(info.param.name);
    }
};
