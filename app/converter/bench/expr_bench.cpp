// Expression compiling time on long left-nested sums, x + 1 + 1 + ..., the
// shape that makes the rewriting's text longest. Rewrites postfix texts of
// 10,000 and 100,000 terms and prints each time and their ratio (near 10 for
// near-linear passes), then compiles a sum from project.json text as deep as
// the conversion's nesting bound allows.
#include "converter/codegen.h"
#include "converter/expr.h"
#include "converter/kobrix.h"
#include "converter/loopvars.h"
#include "converter/tempvars.h"
#include "converter/tokenizer.h"

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

void StartStatement() {
  Kobrix::KOBRIX_KobrixType = QStringLiteral("KOBRIX-3W");
  LoopVars::LoopVar_Init();
  CodeGen::CodeGen_Init();
  TempVars::TempVar_Init();
  Kobrix::KOBRIX_Init();
  CodeGen::Block_Start_Single(false);
}

QString Postfix(int terms) {
  QString text = QString(terms - 1, u'(') + QLatin1Char('x');
  for (int k = 1; k < terms; ++k)
    text += QStringLiteral(",1,+)");
  return text;
}

QByteArray Json(int terms) {
  QByteArray text;
  for (int k = 1; k < terms; ++k)
    text += "[\"+\", ";
  text += "[\"readVariable\", \"x\"]";
  for (int k = 1; k < terms; ++k)
    text += ", 1]";
  return text;
}

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Rewrite(int terms) {
  StartStatement();
  const QString postfix = Postfix(terms);
  const auto start = Clock::now();
  const QString text = Expr::UnRpn(QString(), postfix);
  const double seconds = Seconds(start);
  std::printf("rewrite %6d terms: %8.4f s, %lld characters\n", terms, seconds,
              static_cast<long long>(text.size()));
  return seconds;
}

}  // namespace

int main() {
  const double small = Rewrite(10000);
  const double large = Rewrite(100000);
  std::printf("ratio 100,000 / 10,000 terms: %.1f\n", large / small);

  // Each term nests one reporter deeper, and each reporter is two levels of
  // the reader: half the bound, less the statement around it.
  const int terms = CodeGen::MAX_NESTING / 2 - 1;
  StartStatement();
  Token::srcText = Json(terms) + " end";
  Token::Token_Init();
  const auto start = Clock::now();
  const QString text = Expr::Expr();
  std::printf("compile %6d terms from project.json: %8.4f s, %lld characters%s\n", terms,
              Seconds(start), static_cast<long long>(text.size()),
              Token::abort ? ", failed" : "");
  return Token::abort ? 1 : 0;
}
