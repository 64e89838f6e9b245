#pragma once
// The text half of turning a template into a new project in the user's language: the
// project.json of a template, its extension's block texts and listed menu items
// translated, with the menus "language" and "translated" added after its "translate"
// menu. Everything else is copied byte for byte, layout included.
#include <QByteArray>
#include <QString>

namespace TemplateRewrite {

QByteArray ProjectText(const QByteArray& text, const QString& language);

// A text as it stands between the quotes of a JSON string.
QByteArray JsonEscaped(const QString& text);

}  // namespace TemplateRewrite
