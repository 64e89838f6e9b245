#!/bin/sh
# Stands in for a target compiler in the application's tests. It records its arguments
# one a line in $FAKE_COMPILER_ARGS and a copy of its source in $FAKE_COMPILER_SOURCE,
# leaves beside the source the files a compiler writes there, prints the file
# $FAKE_COMPILER_OUTPUT and ends with the status $FAKE_COMPILER_STATUS.
if [ -n "$FAKE_COMPILER_ARGS" ]; then
  : > "$FAKE_COMPILER_ARGS"
  for word in "$@"; do printf '%s\n' "$word" >> "$FAKE_COMPILER_ARGS"; done
fi
source=""
for word in "$@"; do source="$word"; done
if [ -f "$source" ]; then
  [ -n "$FAKE_COMPILER_SOURCE" ] && cp "$source" "$FAKE_COMPILER_SOURCE"
  base="${source%.*}"
  for extension in err lst sim asm; do : > "$base.$extension"; done
fi
[ -n "$FAKE_COMPILER_OUTPUT" ] && cat "$FAKE_COMPILER_OUTPUT"
exit "${FAKE_COMPILER_STATUS:-0}"
