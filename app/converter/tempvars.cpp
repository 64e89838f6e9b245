/*
 * Keeps track of which temporaries the current statement has taken, and turns their numbers into
 * tags in generated text and back. TempVar_Init starts each statement, TempVar_Find hands out a
 * tag, and the marks change as texts holding tags are freed or used. The marks and the lock flag
 * are shared by the whole conversion.
 */
#include "converter/tempvars.h"

#include "converter/codegen.h"
#include "converter/output_buffer.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"

namespace TempVars {

namespace {

bool IsTemporary(int n) { return n >= 0 && n < TEMPVAR_COUNT; }

// indexOf counts from 0 and TempVar_GetNumber from 1, hence p + 1. Numbers outside 0 to 7 belong
// to other variables and are passed over.
void MarkAll(const QString& text, bool taken) {
  const QString& tag = Converter_Utility::CHR_VARTAG;
  for (qsizetype p = text.indexOf(tag); p >= 0; p = text.indexOf(tag, p + 1)) {
    const int n = TempVar_GetNumber(int(p + 1), text);
    if (IsTemporary(n))
      tempVar[n] = taken;
  }
}

}  // namespace

void Reset() {
  tempVar.fill(false);
  varLocked = false;
}

bool TempVar_IsAvailable(int n) {
  return n >= CodeGen::model->firstTemporary && n <= CodeGen::model->lastTemporary;
}

void TempVar_Init() {
  for (int n = 0; n < TEMPVAR_COUNT; ++n)
    tempVar[n] = !TempVar_IsAvailable(n);
  varLocked = false;
}

QString TempVar_Tag(int n) {
  // Asked for with every operand a statement computes: the temporaries' own
  // tags are views of characters made once, which a copy takes without
  // counting a reference.
  static const auto tags = [] {
    std::array<std::array<QChar, 3>, TEMPVAR_COUNT> all;
    for (int k = 0; k < TEMPVAR_COUNT; ++k)
      all[k] = {Converter_Utility::CHR_VARTAG[0], QChar(u'0' + k), Converter_Utility::CHR_VAREND[0]};
    return all;
  }();
  if (IsTemporary(n))
    return QString::fromRawData(tags[n].data(), 3);
  return Converter_Utility::CHR_VARTAG + QString::number(n) + Converter_Utility::CHR_VAREND;
}

QString TempVar_Find(const QString& a, const QString& b) {
  // An operand already in a temporary is reused for the result, a before b, with no new lock.
  int n = TempVar_GetNumber(a);
  if (!IsTemporary(n))
    n = TempVar_GetNumber(b);
  if (!IsTemporary(n)) {
    n = -1;
    // Temporaries missing on this model were marked taken by TempVar_Init, so the search passes
    // them over.
    for (int i = 0; i < TEMPVAR_COUNT && n < 0; ++i)
      if (!tempVar[i])
        n = i;
    if (!varLocked) {
      CodeGen::Block_Lock(true);
      varLocked = true;
    }
    if (n < 0) {
      Token::Failed(Foreign::Foreign(QStringLiteral("Expression is too complicated to process")),
                    QString());
      // The failure is reported, but callers still get a valid tag.
      n = 0;
    }
  }
  tempVar[n] = true;
  return TempVar_Tag(n);
}

void TempVar_Free(const QString& text) { MarkAll(text, false); }

void TempVar_Used(const QString& text) { MarkAll(text, true); }

int TempVar_GetNumber(int position, const QString& text) {
  if (text.isEmpty() || position < 1 || position > text.size() ||
      text[position - 1] != Converter_Utility::CHR_VARTAG[0])
    return -1;
  // Tags are ours and short; a run of digits too long for a temporary reads as none.
  int n = 0;
  qsizetype i = position;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && i - position < 4; ++i)
    n = n * 10 + (text[i].unicode() - u'0');
  // A tag with no digit after it gives -1; one followed by 3 gives 3.
  return i > position ? n : -1;
}

int TempVar_GetNumber(const QString& text) { return TempVar_GetNumber(1, text); }

}  // namespace TempVars
