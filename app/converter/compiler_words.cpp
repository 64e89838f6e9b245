/*
 * Finds a compiler's row by its exact name, then answers whether a word is in one of that row's
 * two sorted lists.
 */
#include "converter/compiler_words.h"

#include "foundations/text.h"

#include <algorithm>
#include <cstring>

namespace CompilerWords {

namespace {

bool InList(const char* const* list, int count, const QString& name) {
  // The lists are in lower case, so "B5" has to become "b5" before the byte comparison.
  const QByteArray key = Text::foldCase(name).toUtf8();
  const char* const* end = list + count;
  // Binary search in strcmp order: a list sorted otherwise would miss words. The result is the
  // first entry not below the key, hence the equality test.
  const char* const* at = std::lower_bound(
      list, end, key.constData(), [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
  return at != end && std::strcmp(*at, key.constData()) == 0;
}

}  // namespace

const Build* For(const char* compiler) {
  for (int i = 0; i < kBuildCount; ++i)
    if (std::strcmp(compiler, kBuilds[i].compiler) == 0)
      return &kBuilds[i];
  return nullptr;
}

bool Taken(const Build& build, const QString& name) {
  return InList(build.taken, build.takenCount, name);
}

bool IsRegister(const Build& build, const QString& name) {
  return InList(build.registers, build.registerCount, name);
}

}  // namespace CompilerWords
