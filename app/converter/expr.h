#pragma once

#include <QString>

// The expression compiler. A Scratch reporter is read into a postfix text (a
// fully parenthesised tree: "(" left "," right "," operator ")", unary groups
// with "not" or "rounded", "(RANDOM)"), constants folded on the way; that text
// is then rewritten into the compilers' strictly left-to-right form, right
// operands that are operations computed first into temporaries by set-up lines
// written ahead of the statement.
namespace Expr {

// The postfix text of the reporter argument at the current token, read past.
// Errors are reported; some text is returned in any case.
QString RpnBuilder();

// The target text of a operator b, joined by single blanks, simplified by the
// identity table when folding is on.
QString Fold(QString a, const QString& op, const QString& b);

}  // namespace Expr
