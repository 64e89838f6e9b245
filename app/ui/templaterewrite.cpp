#include "ui/templaterewrite.h"

#include "converter/json_splitter.h"
#include "foundations/foreign.h"
#include "foundations/text.h"
#include "foundations/utility.h"

namespace TemplateRewrite {
namespace {

const QString kBar = QStringLiteral("|");

bool Is(const QByteArray& token, const char* word) {
  return Text::same(QString::fromUtf8(token), QLatin1String(word));
}

bool IsString(const QByteArray& token) {
  return token.size() >= 2 && token.startsWith('"') && token.endsWith('"');
}

// The text between a token's first and last characters.
QString Inner(const QByteArray& token) {
  return QString::fromUtf8(token.mid(1, qMax<qsizetype>(0, token.size() - 2)));
}

class Rewriter {
public:
  Rewriter(const QByteArray& text, const QString& language) : text_(text), language_(language) {}

  QByteArray Run() {
    GatherTranslateList();
    JSON_Parser::SetText(text_);
    Next();
    while (!AtEnd()) {
      if (Is(token_, "\"blockSpecs\":"))
        BlockSpecs();
      else if (Is(token_, "\"menus\":"))
        Menus();
      CopyAndNext();  // the list's closing token, or any other
    }
    return out_;
  }

private:
  void Next() { token_ = JSON_Parser::GetToken(); }
  bool AtEnd() const { return token_.isEmpty(); }
  void CopyAndNext() {
    out_ += token_;
    Next();
  }
  // Copies tokens up to the first one that is the word, or that begins with a quote.
  void CopyUpTo(const char* word) {
    while (!AtEnd() && token_ != word)
      CopyAndNext();
  }
  void CopyUpToQuote() {
    while (!AtEnd() && !token_.startsWith('"'))
      CopyAndNext();
  }
  // Copies tokens up to and including the word; false when the text ends first.
  bool CopyThrough(const char* word) {
    CopyUpTo(word);
    if (AtEnd())
      return false;
    CopyAndNext();
    return true;
  }

  // The contents of the string tokens of the "translate" menu, in their order.
  void GatherTranslateList() {
    JSON_Parser::SetText(text_);
    Next();
    while (!AtEnd() && !Is(token_, "\"translate\":"))
      Next();
    while (!AtEnd() && token_ != "]") {
      if (IsString(token_))
        Utility::List_Add(translateList_, Inner(token_), kBar);
      Next();
    }
  }

  // The translation between quotes; a text without one stays exactly as written.
  void AppendTranslated(const QString& english, const QString& translation) {
    out_ += '"';
    out_ += translation == english ? english.toUtf8() : JsonEscaped(translation);
    out_ += '"';
  }

  // A listed text is translated, and the pair recorded once when the translation differs;
  // every other token is copied.
  void TranslateListed() {
    const QString s = Inner(token_);
    if (!IsString(token_) || !Utility::List_Contains(translateList_, s, kBar)) {
      CopyAndNext();
      return;
    }
    const QString t = Foreign::Foreign(s);
    const QString pair = QString::fromUtf8(JsonEscaped(t)) + u'=' + s;
    if (!Text::same(t, s) && !Utility::List_Contains(pairs_, pair, kBar))
      Utility::List_Add(pairs_, pair, kBar);
    AppendTranslated(s, t);
    Next();
  }

  // Each block of the list: type and opcode kept, block text translated, listed texts after
  // the opcode translated.
  void BlockSpecs() {
    CopyAndNext();
    if (!CopyThrough("["))
      return;
    while (!AtEnd() && token_ != "]") {
      if (token_ == "[") {
        CopyAndNext();
        CopyUpToQuote();
        CopyAndNext();  // the block type
        CopyUpToQuote();
        if (AtEnd())
          return;
        AppendTranslated(Inner(token_), Foreign::Foreign(Inner(token_)));
        Next();
        CopyUpToQuote();
        CopyAndNext();  // the opcode
        while (!AtEnd() && token_ != "]")
          TranslateListed();
      }
      CopyAndNext();  // the block's "]", or a token between blocks
    }
  }

  void Menus() {
    CopyAndNext();
    if (!CopyThrough("{"))
      return;
    while (!AtEnd() && token_ != "}") {
      if (Is(token_, "\"translate\":")) {
        CopyAndNext();
        if (!CopyThrough("]"))
          return;
        AppendAddedMenus();
      } else {
        TranslateListed();
      }
    }
  }

  void AppendAddedMenus() {
    out_ += ",\n\"language\": [ \"" + JsonEscaped(language_) + "\" ]";
    if (pairs_.isEmpty())
      return;
    out_ += ",\n\"translated\": [ ";
    bool first = true;
    while (!pairs_.isEmpty()) {
      if (!first)
        out_ += ", ";
      first = false;
      out_ += '"' + Utility::List_GetFirst(pairs_, kBar).toUtf8() + '"';
    }
    out_ += " ]";
  }

  const QByteArray& text_;
  const QString language_;
  QString translateList_;
  QString pairs_;
  QByteArray out_;
  QByteArray token_;
};

}  // namespace

QByteArray JsonEscaped(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c == u'"' || c == u'\\')
      out += u'\\' + QString(c);
    else if (c.unicode() < 0x20)
      out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    else
      out += c;
  }
  return out.toUtf8();
}

QByteArray ProjectText(const QByteArray& text, const QString& language) {
  return Rewriter(text, language).Run();
}

}  // namespace TemplateRewrite
