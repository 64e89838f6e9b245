// Texts and files that kobrix3w's golden runs expect: the banner, the success
// lines, an image given as a hex prefix, and the simulation file around its
// records.
#pragma once

#include <string>

inline const std::string BANNER =
    "\nKOBRIX-3W Enhanced Compiler. Version 2.4\n"
    "KOBRIX BASIC compiler and downloader for the KOBRIX-3W and 3W+.\n\n";

// The success lines with the figure worked out from the image: 14-bit words
// in use times 14 / 8.
inline std::string compiled(int used) {
    return "Compiled successfully.\nMemory used = " + std::to_string(used) + " out of 2048 bytes.\n\n";
}

// A file of `size` bytes that starts with the bytes given in hex, zeros after.
inline std::string unhex(const std::string &hex, size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes[i / 2] = (char)std::stoi(hex.substr(i, 2), nullptr, 16);
    return bytes;
}

// The simulation file of p.bas: header, the records, the automatic end, trailer.
inline std::string asm_file(const std::string &body) {
    return "\n#REM\tKOBRIX Simulation File"
           "\n#REM\tFile Version:  2.4"
           "\n#REM\tFrom source:\tp.bas"
           "\n#REM\tWritten by the kobrix3w compiler"
           "\n#REM\tSee the KOBRIX documentation for the simulator"
           "\n" +
           body + "\n0\tend\n#REM\tEnd of File";
}
