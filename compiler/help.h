// The help text of the builds (-h, -ha), in its four groups.
#pragma once

// Being inline, these arrays can be included by several sources and remain one object each.
// Adjacent literals join into one string, so every line needs its own \n; the second one here
// leaves a blank line before the next group.
inline const char help_usage[] =
    "Usage:\n"
    "   ./kobrixXXX filename.bas\n\n";

// The text is fixed and not derived from the code that reads the switches, so a changed switch or
// default port must be edited here too. A port name follows -c without a space, as in the first
// example.
inline const char help_switches[] =
    "Optional switches:\n"
    "   -s           Syntax check only (no download)\n"
    "   -f           Firmware check only (no download)\n"
    "   -cPortName   Assign USB port device (default /dev/tty.usbserial-0000101D)\n"
    "                (alternately use #com directive within program)\n"
    "   -d           Leave port open for debug display (b0-13)\n"
    "   -dh          Leave port open for debug display (hex mode)\n"
    "   -e           Leave port open for debug display (b14-b27)\n"
    "   -eh          Leave port open for debug display (hex mode)\n"
    "   -t           Leave port open for sertxd display\n"
    "   -th          Leave port open for sertxd display (hex mode)\n"
    "   -ti          Leave port open for sertxd display (int mode)\n"
    "   -p           Add pass message to error report file\n"
    "   -h           Display this help\n\n";

inline const char help_advanced[] =
    "Advanced switches:\n"
    "   -l           Output the line number lookup file .lst\n"
    "   -o           Output the object and eeprom files .obj .eee\n"
    "   -a           Output the simulation file .asm\n"
    "   -i           Use 0 indexed line numbers instead of 1\n\n"
    "   -g           Start the simulation mode program\n\n";

// Unlike the other groups, this one ends in a single newline, so text printed after it would
// follow without a blank line.
inline const char help_examples[] =
    "Examples:\n"
    "   3W chip on USB with KBL310 USB cable\n"
    "      ./kobrix3w -c/dev/tty.usbserial-0000101D test.bas\n"
    "   4W chip syntax check without download\n"
    "      ./kobrix4w -s test.bas\n";
