/*
 * Turns the saved menus of a project into two lookup tables that the pin checks and the
 * translation of menu words read. Menu_AddItem takes tokens up to the closing bracket, joins them
 * into one text and stores it under the menu's name; the menu named "translated" is also split
 * into word pairs. Menu_Init empties both tables, so that nothing of an earlier project remains.
 */
#include "converter/menu_items.h"

#include "converter/codegen_context.h"
#include "converter/converter_options.h"
#include "converter/output_buffer.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"
#include "foundations/utility.h"

namespace MenuItems {

namespace {

const QString kSeparator = QStringLiteral("|");

}  // namespace

void Menu_Init() {
  menus = Text::Dictionary();
  dForeignSensorToEnglish = Text::Dictionary();
}

void Reset() { Menu_Init(); }

void Menu_AddItem() {
  CodeGen::EnterSub(QStringLiteral("MenuDefs"));
  if (Converter_Options::flgDebugJsonSections)
    Converter_Utility::Print(QStringLiteral("; MenuDefs ") + Token::w);
  const QString name = Token::s;
  Token::GetWord();
  Token::Want(QStringLiteral(":"));
  Token::Want(QStringLiteral("["));
  if (Token::w != QLatin1String("]")) {
    QString items;
    do {
      Utility::List_Add(items, Token::s, kSeparator);
      // An empty word or an abort ends the loop too, so a menu without its "]" cannot keep it
      // running.
      Token::GetWord();
    } while (Token::w != QLatin1String("]") && !Token::w.isEmpty() && !Token::abort);
    // A repeated name is reported and the menu entered first stays as it was.
    if (menus.hasKey(name)) {
      Token::Failed(Foreign::Foreign(QStringLiteral("Duplicate menu item"), {name}), QString());
    } else if (!items.isEmpty()) {
      menus.addFirst(name, items);
      if (Text::same(name, QStringLiteral("translated")))
        Menu_AddTranslated(items);
    }
  }
  Token::Want(QStringLiteral("]"));
  CodeGen::LeaveSub();
}

void Menu_AddTranslated(const QString& items) {
  QString rest = items;
  while (!rest.isEmpty()) {
    const QString item = Utility::List_GetFirst(rest, kSeparator);
    // Splits at the first "=", so "a=b=c" enters "a" with "b=c"; an item without "=" is passed
    // over.
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    if (eq >= 0)
      dForeignSensorToEnglish.addFirst(item.left(eq), item.mid(eq + 1));
  }
}

bool Menu_Contains(const QString& menu, const QString& item) {
  return Utility::List_Contains(menus.value(menu), item, kSeparator);
}

}  // namespace MenuItems
