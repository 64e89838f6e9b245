// Wrap-up: closes the program after the parse (end, header, vectors, gosub
// table, forward references), runs the checks in their fixed order, and
// writes the requested output files.
#pragma once

void wrap_up();
