// Wrap-up: closes the program after the parse (end, header, vectors, gosub
// table, forward references), runs the checks in their fixed order, and
// writes the requested output files. wrap_up() itself is declared with the
// driver's other stages (stages.h).
#pragma once

// Program bytes used, for "Memory used = %i out of %i bytes.": the words in
// use among the first 1281 byte pairs once each 512-byte page is reversed,
// as the download arranges the image.
int memory_used();
