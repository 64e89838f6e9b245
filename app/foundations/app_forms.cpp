// Window position memory: by window key, the state of the last close and its geometry.
#include "foundations/app.h"
#include "foundations/app_forms.h"

#include "foundations/inifile.h"
#include "foundations/text.h"

#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace App {
namespace {

// Keys compare without regard to ASCII case; the first time a key is stored fixes its
// place in the order that the save numbers the windows by.
class WindowMemory {
public:
  // Nothing is returned for an unknown key, which callers must tell apart from a stored 0, the
  // code of a normal window.
  std::optional<qint32> value(const QString& key) const {
    for (const auto& [k, v] : entries_)
      if (Text::same(k, key))
        return v;
    return std::nullopt;
  }
  void set(const QString& key, qint32 value) {
    for (auto& [k, v] : entries_)
      if (Text::same(k, key)) {
        // Overwriting in place keeps the key's position, so a window keeps its number in the file
        // however often it is closed.
        v = value;
        return;
      }
    entries_.emplace_back(key, value);
  }
  QStringList windowKeys() const {
    QStringList keys;
    // Geometry entries share the list under names such as "BRQ_Window.Top"; the dot sets them
    // apart from windows. A window key must therefore hold no dot, or it would be left out of the
    // save.
    for (const auto& [k, v] : entries_)
      if (!k.contains(u'.'))
        keys << k;
    return keys;
  }

private:
  std::vector<std::pair<QString, qint32>> entries_;
};

// Empty until a window section is loaded or a window is closed; until then opening a window
// changes nothing and the save writes no window sections.
std::optional<WindowMemory> dWindow;

// The names and order of the geometry lines in a window's section. FormClosed spells the same
// names, and an entry under any other name would not be saved.
const char* const kGeometry[] = {"Top", "Left", "Height", "Width"};

QString entry(const QString& key, const char* name) {
  return key + u'.' + QLatin1String(name);
}

QString stateWord(qint32 state) {
  switch (state) {
  case -2: return QStringLiteral("Fixed");
  case -1: return QStringLiteral("Minimised");
  case 0: return QStringLiteral("Normal");
  case 1: return QStringLiteral("Maximised");
  default: return QStringLiteral("Reset");
  }
}

}  // namespace

void Reset_Forms() { dWindow.reset(); }

// Records the state at each close, but geometry only where it describes the normal window. A
// window closed at top 120 in state 0 and later closed maximised keeps Top 120 with state 1.
void FormClosed(QWidget* window, const QString& key, int state) {
  if (!dWindow)
    dWindow.emplace();
  dWindow->set(key, state);
  // The new state is already stored here; a window at or above the top edge of the screen keeps
  // the geometry of an earlier close.
  if (window->y() <= 0)
    return;
  if (state == -2 || state == 0) {
    dWindow->set(entry(key, "Top"), window->y());
    dWindow->set(entry(key, "Left"), window->x());
  }
  // A fixed-size window has its position remembered but not its size.
  if (state == 0) {
    dWindow->set(entry(key, "Height"), window->height());
    dWindow->set(entry(key, "Width"), window->width());
  }
}

void FormOpened(QWidget* window, const QString& key) {
  if (!dWindow)
    return;
  const auto state = dWindow->value(key);
  if (!state)
    return;
  const auto top = dWindow->value(entry(key, "Top"));
  // The two coordinates are applied separately, each move keeping the window's other one, so a
  // missing or non-positive value leaves that coordinate alone.
  if (top && *top > 0)
    window->move(window->x(), *top);
  const auto left = dWindow->value(entry(key, "Left"));
  if (left && *left > 0)
    window->move(*left, window->y());
  // Only the maximised state is brought back; a window closed minimised opens with its position
  // alone. The flag is added to the present state so that other flags survive.
  if (*state > 0)
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void LoadSettings_Form(const QString& key) {
  if (key.isEmpty()) {
    IniFile::IniFile_SetSection(QStringLiteral("Forms"));
    // The windows are listed as 1, 2, 3 and so on, and the first missing number ends the list. An
    // empty name must not be passed on, because the empty key would start the whole list again.
    for (int n = 1;; ++n) {
      const QString window = IniFile::IniFile_ReadString(QString::number(n), QString());
      if (window.isEmpty())
        break;
      LoadSettings_Form(window);
      // The call above has switched to the window's own section, so the list's section is selected
      // again before the next number is read.
      IniFile::IniFile_SetSection(QStringLiteral("Forms"));
    }
    return;
  }
  IniFile::IniFile_SetSection(key + QStringLiteral(" Form"));
  if (!dWindow)
    dWindow.emplace();
  // Three letters decide, so "Maximised" and "Maximized" both give 1.
  const QString word = IniFile::IniFile_ReadString(QStringLiteral("State"), QString()).left(3);
  static const std::pair<const char*, qint32> states[] = {
      {"Fix", -2}, {"Min", -1}, {"Nor", 0}, {"Max", 1}};
  std::optional<qint32> state;
  for (const auto& [w, code] : states)
    if (Text::same(word, QLatin1String(w)))
      state = code;
  // A missing state or the word "Reset" matches no entry, and the window is not remembered.
  if (!state)
    return;
  dWindow->set(key, *state);
  for (const char* name : kGeometry) {
    const QString text = IniFile::IniFile_ReadString(QLatin1String(name), QString());
    if (!text.isEmpty())
      dWindow->set(entry(key, name), IniFile::NumberValue(text));
  }
}

void SaveSettings_Form(const QString& key) {
  if (!dWindow)
    return;
  if (key.isEmpty()) {
    IniFile::IniFile_SetSection(QStringLiteral("Forms"));
    const QStringList windows = dWindow->windowKeys();
    int n = 0;
    // The whole list is written before any window's section. Mixing the two would split "Forms"
    // into several runs, and the reader searches only the first run of a section.
    for (const QString& window : windows)
      IniFile::IniFile_WriteString(QString::number(++n), window);
    for (const QString& window : windows)
      SaveSettings_Form(window);
    return;
  }
  IniFile::IniFile_SetSection(key + QStringLiteral(" Form"));
  const auto state = dWindow->value(key);
  // The 2 lies outside the known codes and so gives "Reset" for a window without a state.
  const QString word = stateWord(state.value_or(2));
  IniFile::IniFile_WriteString(QStringLiteral("State"), word);
  if (word == QLatin1String("Reset"))
    return;
  for (const char* name : kGeometry)
    if (const auto v = dWindow->value(entry(key, name)))
      IniFile::IniFile_WriteNumber(QLatin1String(name), *v);
}

}  // namespace App
