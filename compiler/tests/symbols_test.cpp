// Parse nodes, the symbol table, and the symbol directive's constants.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "driver.h"
#include "in_process.h"
#include "kinds.h"
#include "node.h"
#include "report.h"
#include "state.h"

namespace {

class Symbols : public testing::Test {
protected:
    // The tests call the symbol functions directly, without a compile, so the run state and the
    // predefined names have to be set up here, in this order.
    void SetUp() override {
        reset_run(profile_kobrix3w);
        init_symbols();
    }
    static NODEP ref(const char *name, int kind = T_VAR) { return sym_scan(name, (int)strlen(name), kind); }
};

TEST_F(Symbols, PredefinedTable) {
    EXPECT_EQ(profile_kobrix3w.symbols->count, 362);
    // The entries sample both kinds: constants must carry exactly S_CONST, variables no flag at
    // all. B14 and W7 check the start of the second run of variable codes, and S_W7 and TIME are
    // two names for code 63.
    struct Entry {
        const char *name;
        uint32_t value;
        int kind;
    } entries[] = {
        {"3W", 1, T_VAR}, {"PINB.7", 7, T_VAR}, {"OUTPINC.7", 15, T_VAR}, {"A.0", 8, T_CONST},
        {"DIRC.0", 72, T_VAR}, {"BIT16", 80, T_VAR}, {"PINSA", 33, T_VAR}, {"B14", 98, T_VAR},
        {"W7", 114, T_VAR}, {"S_W7", 63, T_VAR}, {"@BPTRDEC", 125, T_VAR}, {"TIME", 63, T_VAR},
        {"K31", 10, T_CONST}, {"M32", 242, T_CONST}, {"T2400_4", 0, T_CONST}, {"N4800_4", 7, T_CONST},
        {"T2400", 0, T_CONST}, {"T9600_8", 3, T_CONST}, {"N38400_32", 7, T_CONST},
        {"B300_4", 3332, T_CONST}, {"B9600_8", 207, T_CONST}, {"B115200_32", 68, T_CONST},
        {"B31250_32", 255, T_CONST}, {"I2CSLOW32", 167, T_CONST}, {"I2CSLOW_32", 207, T_CONST},
        {"IT_3V0", 30, T_CONST}, {"FVR4096", 143, T_CONST}, {"CLS", 1, T_CONST}, {"LF", 10, T_CONST},
    };
    for (const Entry &e : entries) {
        symbol_s *sp = sym_lookup(e.name);
        // Stops at a missing name, since the checks below dereference sp.
        ASSERT_TRUE(sp) << e.name;
        EXPECT_EQ(sp->s_val, e.value) << e.name;
        EXPECT_EQ(sp->s_tok, e.kind) << e.name;
        EXPECT_EQ(sp->s_flags, e.kind == T_CONST ? S_CONST : 0) << e.name;
    }
}

TEST_F(Symbols, CaseInsensitiveNames) {
    // b5 is 34 + 5 = 39. The label form with its colon also finds the predefined variable, and its
    // kind stays T_VAR in spite of the T_LABEL asked for.
    NODEP a = ref("b5"), b = ref("B5"), c = ref("b5:", T_LABEL);
    for (NODEP n : {a, b, c}) {
        EXPECT_EQ(n->n_tok, T_VAR);
        EXPECT_EQ(n->n_val.l, 39u);
    }
    NODEP def = ref("Loop:", T_LABEL), use = ref("LOOP");
    EXPECT_EQ(def->n_sym, use->n_sym);
    // A name that has only been referred to counts as not found until sym_def gives it a value.
    // That call also fills in the earlier node use, although it is handed def.
    EXPECT_EQ(sym_find("loop:"), 0);
    sym_def(def, 100, T_LABEL);
    EXPECT_EQ(sym_find("loop:"), 1);
    EXPECT_EQ(use->n_tok, T_LABEL);
    EXPECT_EQ(use->n_val.l, 100u);
}

// References to an undefined name form a chain: s_node holds the newest node and n_left leads to
// the one before. sym_def writes kind and value into each node on it and then empties the chain.
TEST_F(Symbols, PendingReferences) {
    NODEP first = ref("later"), second = ref("later");
    symbol_s *sp = first->n_sym;
    EXPECT_EQ(sp->s_node, second);
    EXPECT_EQ(second->n_left, first);
    // With a third reference in place, second sits in the middle of the chain, so freeing it must
    // join third to first.
    NODEP third = ref("later");
    free_node(second);  // a freed reference does not receive the value
    EXPECT_EQ(sp->s_node, third);
    EXPECT_EQ(third->n_left, first);
    sym_def(third, 7, T_CONST);
    EXPECT_EQ(sp->s_node, nullptr);
    for (NODEP n : {first, third}) {
        EXPECT_EQ(n->n_tok, T_CONST);
        EXPECT_EQ(n->n_val.l, 7u);
        EXPECT_TRUE(n->n_flags & N_CONST);
    }
    EXPECT_EQ(ref("LATER")->n_tok, T_CONST);
}

TEST_F(Symbols, NamesApartAndAlike) {
    EXPECT_EQ(hash_val("PinC.1"), hash_val("pINc.1"));
    NODEP ab = ref("AB"), ba = ref("BA");
    EXPECT_NE(ab->n_sym, ba->n_sym);
    // Raw bytes would order these the other way, as 'a' (97) is above 'A' (65); with case folded,
    // b before c decides.
    EXPECT_LT(cmp_ncase("ab", "AC"), 0);
    EXPECT_EQ(cmp_ncase("pInC.1", "PINC.1"), 0);
}

// The hash folds a few bytes besides the letters ("[" meets "{"): names alike
// but for those are still apart, while the letters' two cases still meet.
TEST_F(Symbols, HashAlikeNamesApart) {
    // "[" and "{" differ in the same single bit as the two cases of a letter, so the hashes meet
    // and only the name comparison can keep the symbols apart.
    EXPECT_EQ(hash_val("a[1"), hash_val("A{1"));
    NODEP x = ref("a[1"), y = ref("A{1");
    EXPECT_NE(x->n_sym, y->n_sym);
    EXPECT_EQ(sym_lookup("A[1"), x->n_sym);
    EXPECT_EQ(sym_lookup("a{1"), y->n_sym);
    EXPECT_EQ(ref("a[1:", T_LABEL)->n_sym, x->n_sym);
    EXPECT_EQ(sym_lookup("a["), nullptr);
}

// Thousands of names make the table grow several times over: each name keeps
// its own symbol, whatever its case, and the predefined ones stay found.
TEST_F(Symbols, ThousandsOfNames) {
    enum { COUNT = 20000 };
    std::vector<symbol_s *> syms;
    for (int i = 0; i < COUNT; i++)
        syms.push_back(ref(("lim" + std::to_string(i) + "_x").c_str())->n_sym);
    // The pointers were taken while the table was still growing, so this also requires that growth
    // leaves existing symbols where they are.
    for (int i = 0; i < COUNT; i++)
        ASSERT_EQ(sym_lookup(("LIM" + std::to_string(i) + "_X").c_str()), syms[i]) << i;
    EXPECT_EQ(sym_lookup("B14")->s_val, 98u);
    EXPECT_EQ(sym_lookup("lim_x"), nullptr);
}

TEST_F(Symbols, PoolReusesFreedNodesAfterTheBlock) {
    // The counts below only work from the start of a block, so the test begins with a new run that
    // has no symbols set up.
    reset_run(profile_kobrix3w);
    std::vector<NODEP> nodes;
    for (int i = 0; i < 32; i++)
        nodes.push_back(new_node(0));
    NODEP n33 = new_node(0);  // a new block of 32
    free_node(nodes[0]);      // waits behind the new block's free nodes
    EXPECT_NE(n33, nodes[0]);
    // The second block has 31 nodes left after n33. They are handed out first, and the freed node
    // comes only after them.
    for (int i = 0; i < 31; i++)
        EXPECT_NE(new_node(0), nodes[0]);
    EXPECT_EQ(new_node(0), nodes[0]);
}

TEST_F(Symbols, DoubleFree) {
    NODEP n = new_node(T_CONST);
    free_node(n);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // The second free ends the compile through an exception, which lets the test go on and read
    // the message from stderr.
    EXPECT_THROW(free_node(n), CompileExit);
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error: Program contains Next without For!\n"), std::string::npos) << err;
}

// A copy of an unresolved node has to join the chain as its newest member, or it would miss the
// value that sym_def hands out later.
TEST_F(Symbols, DupNodeJoinsPendingChain) {
    NODEP a = ref("x1");
    NODEP d = dup_node(a, 0);
    EXPECT_EQ(a->n_sym->s_node, d);
    sym_def(a, 3, T_CONST);
    EXPECT_EQ(d->n_val.l, 3u);
}

// The symbol directive, through whole compiles in this process.
class SymbolDirective : public testing::Test {
protected:
    // Keeps stderr in err for the checks and drops stdout. Both captures must be ended here,
    // because googletest allows one at a time for each stream.
    int compile(const std::string &src) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = compile_text(src);
        testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return status;
    }
    // Reads the table that the last compile left. A missing name gives 0xDEAD, which no test
    // expects, so it shows up as a mismatch rather than a null dereference.
    static uint32_t value(const char *name) {
        symbol_s *sp = sym_lookup(name);
        return sp ? sp->s_val : 0xDEAD;
    }
    std::string err;
};

TEST_F(SymbolDirective, Values) {
    // The slash in |/, ^/ and &/ inverts the right operand: 6 &/ 3 is 6 AND NOT 3 = 4. 65535 times
    // 65535 is hex FFFE0001, of which ** gives the high word 65534 and * the low word 1.
    // Subtraction wraps at 32 bits instead, so 1 - 2 is 4294967295.
    ASSERT_EQ(compile("symbol two = 1 + 1\nsymbol led = b3\nsymbol orn = 1 |/ 1\nsymbol xn = 0 ^/ 0\n"
                      "symbol dd = 7 / 2\nsymbol r = 7 // 2\nsymbol h = 65535 ** 65535\nsymbol l = 65535 * 65535\n"
                      "symbol s = 1 - 2\nsymbol an = 6 &/ 3\nsymbol x = 6 ^ 3\nsymbol o = 6 | 3\nsymbol aa = 6 & 3\n"),
              0) << err;
    EXPECT_EQ(value("two"), 2u);
    EXPECT_EQ(value("led"), 37u);
    EXPECT_EQ(sym_lookup("led")->s_tok, T_VAR);
    EXPECT_EQ(value("orn"), 4294967295u);
    EXPECT_EQ(value("xn"), 4294967295u);
    EXPECT_EQ(value("dd"), 3u);
    EXPECT_EQ(value("r"), 1u);
    EXPECT_EQ(value("h"), 65534u);
    EXPECT_EQ(value("l"), 1u);
    EXPECT_EQ(value("s"), 4294967295u);
    EXPECT_EQ(value("an"), 4u);
    EXPECT_EQ(value("x"), 5u);
    EXPECT_EQ(value("o"), 7u);
    EXPECT_EQ(value("aa"), 2u);
}

struct Refusal {
    const char *src, *message;
};

TEST_F(SymbolDirective, Refusals) {
    // A variable may be given a new name by itself, as led is above, but is refused on either side
    // of an operator. The overlong name has 31 characters.
    const Refusal refusals[] = {
        {"symbol b1 = 5\n", "Error: Symbol is already defined!\n"},
        {"symbol x = b1 + 1\n", "Error: Incorrect symbol - B1\n"},
        {"symbol x = 1 + b1\n", "Error: Incorrect symbol - B1\n"},
        {"symbol x = nowhere\n", "Error: Unknown symbol - nowhere\n"},
        {"symbol x = 2 max 3\n", "Error: MAX not supported\n"},
        {"symbol x = 2 min 3\n", "Error: MIN not supported\n"},
        {"symbol x = b1\nsymbol x = 2\n", "Error: Symbol is already defined!\n"},
        {"symbol abcdefghijabcdefghijabcdefghij1 = 1\n", "Error: Symbol too long - abcdefghijabcdefghijabcdefghij1\n"},
        {"symbol x = 1 / 0\n", "Error: Division by zero!\n"},
    };
    for (const Refusal &r : refusals) {
        EXPECT_EQ(compile(r.src), 1) << r.src;
        // Guards the subtraction below, which would wrap around if the output were shorter than
        // the message.
        ASSERT_GE(err.size(), strlen(r.message)) << err;
        // Compares the end of the output, so nothing may be printed after the message.
        EXPECT_EQ(err.substr(err.size() - strlen(r.message)), r.message) << r.src;
    }
}

TEST_F(SymbolDirective, ManyRunsInOneProcess) {
    // Good and failing compiles alternate, so a k or main left over from an earlier run would make
    // the next good one fail as a duplicate.
    for (int i = 0; i < 50; i++) {
        ASSERT_EQ(compile("symbol k = 5\nmain:\ngoto main\n"), 0) << err;
        ASSERT_EQ(compile("main:\nmain:\n"), 1);
    }
}

}  // namespace
