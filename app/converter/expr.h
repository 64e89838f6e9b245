#pragma once

#include <QString>

// The expression compiler. A Scratch reporter is read into a postfix text (a
// fully parenthesised tree: "(" left "," right "," operator ")", unary groups
// with "not" or "rounded", "(RANDOM)"), constants folded on the way; that text
// is then rewritten into the compilers' strictly left-to-right form, right
// operands that are operations computed first into temporaries by set-up lines
// written ahead of the statement.
namespace Expr {

// The target expression of the reporter argument at the current token, read
// past; its set-up lines are written first.
QString Expr();
// The same for a number of seconds, whose fraction becomes milliseconds: a
// lone number is given as it is written.
QString Seconds();
// A condition for "If ... Then" and "Loop Until": an operand, "<>" or "=",
// and 0.
QString BooleanExpr();
// A single operand (a name, a number or a temporary), for slots that take no
// expression.
QString VarExpr();

// The postfix text rewritten into the target's left-to-right form; with a
// destination temporary, the assignment to it.
QString UnRpn(const QString& destination, QString postfix);
// The target text of one group's content, its operands already target texts.
QString UnRpnFixOp(const QString& content);
// Every occurrence of the pattern followed by a blank or the end replaced;
// changed is set when anything was.
void Expr_Shrink(bool& changed, QString& text, const QString& pattern, const QString& replacement);

// The postfix text of the reporter argument at the current token, read past.
// Errors are reported; some text is returned in any case.
QString RpnBuilder();

// The target text of a operator b, joined by single blanks, simplified by the
// identity table when folding is on.
QString Fold(QString a, const QString& op, const QString& b);

}  // namespace Expr
