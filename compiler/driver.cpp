// The driver: banner, switches, files, then preprocess, parse, wrap up and
// hand over to the download.
#include "driver.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "bitstream.h"
#include "gram_state.h"
#include "kobrix.h"
#include "preproc.h"
#include "report.h"
#include "simfile.h"
#include "state.h"
#include "wrapup.h"

// Stands until -c replaces it: init stores it before it reads the switches.
static const char *const default_device = "/dev/tty.usbserial-0000101D";

[[noreturn]] static void usage() {
    fputs("Incorrect usage. Use -h for help.\n", stderr);
    die(1);
}

[[noreturn]] static void illegal(const char *arg) {
    fprintf(stderr, "Illegal command line switch used '%s'!\n", arg);
    die(1);
}

// Ends the run with status 0 as soon as the switch is read, so arguments after -h are not looked
// at. The texts come from the profile; -ha adds the advanced part.
[[noreturn]] static void help(bool advanced) {
    const Profile &p = *code.profile;
    fputs(p.help_usage, stdout);
    fputs(p.help_switches, stdout);
    if (advanced)
        fputs(p.help_advanced, stdout);
    fputs(p.help_examples, stdout);
    die(0);
}

// A letter counts only if the build's profile lists it, even when the switch below has a case for
// it. The test for an empty letter is needed because strchr finds the closing zero of the list, so
// a lone "-" would pass.
static void read_switch(const char *a) {
    char letter = a[1];
    if (!letter || !strchr(code.profile->switches, letter))
        illegal(a);
    char variant = a[2];
    switch (letter) {
    case 'a': code.use_ofp_file = 1; break;
    // The name follows the letter with no space: -c/dev/tty1 gives /dev/tty1.
    case 'c': code.device = a + 2; break;
    // run() picks the session by this number: 1 and 2 go to KOBRIX_debug, 3 to 5 to
    // KOBRIX_terminal. A later -d, -e or -t replaces the number of an earlier one.
    case 'd': code.use_terminal = variant == 'h' ? 2 : 1; break;
    case 'e':
        if (variant == 'h') {
            // -eh does the same as -dh and leaves use_debug_high alone.
            code.use_terminal = 2;
        } else {
            code.use_terminal = 1;
            code.use_debug_high = 1;
        }
        break;
    // syntax_only goes with firmware_only so that run() skips program_KOBRIX and calls
    // KOBRIX_firmware alone.
    case 'f': code.syntax_only = code.firmware_only = 1; break;
    case 'g': code.syntax_only = code.firmware_only = 1; code.slot = 99; break;
    case 'h': help(variant == 'a');
    case 'i': code.shift_line_numbers = 0; break;
    case 'l': code.use_lst_file = 1; break;
    case 'o': code.use_obj_file = 1; break;
    case 'p': code.report_pass = 1; break;
    case 's': code.syntax_only = 1; break;
    case 't': code.use_terminal = variant == 'h' ? 4 : variant == 'i' ? 5 : 3; break;
    default: illegal(a);
    }
}

// Also leaves the name in code.out_file, which therefore holds the name formed last, even one that
// is only to be removed.
static std::string output_name(const char *ext) {
    code.out_file = code.base + ext;
    return code.out_file;
}

// Compares device and inode, so a link or another spelling of the path is found too. A path that
// does not exist is no match.
static bool same_file(const struct stat &a, const char *path) {
    struct stat b;
    return stat(path, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The outputs are formed from the source name; a source that one of them
// would overwrite or remove is refused before any file is touched.
static void refuse_output_names(const struct stat &st) {
    // Must list each extension that init creates or unlinks. For the source prog.asm the base is
    // prog, so ".asm" gives the source's own name and the run is refused.
    static const char *const exts[] = {".err", ".ba~", ".asm", ".obj", ".eee", ".lst"};
    for (const char *ext : exts) {
        std::string out = code.base + ext;
        if (out == code.source || same_file(st, out.c_str())) {
            fprintf(stderr, "BASIC source file '%s' would be overwritten by the output file '%s'!\n",
                    code.source.c_str(), out.c_str());
            die(1);
        }
    }
}

static FILE *create(const char *ext) {
    return open_output(output_name(ext).c_str());
}

// The order matters: the switches choose the files, the source is checked before names are formed
// from it, and the names are checked before the first output is cut.
static void init(int argc, char **argv) {
    const Profile &p = *code.profile;
    code.revision = 0;
    code.slot = 0;
    code.disable_table = code.disable_data = code.disable_auto_end = 0;

    printf("%s. Version %i.%i\n%s\n", p.banner, p.version_major, p.version_minor, p.notice);
    fflush(stdout);

    code.device = default_device;
    errno = 0;
    if (argc < 2)
        usage();

    int i = 1;
    while (i < argc && argv[i][0] == '-')
        read_switch(argv[i++]);
    // The source has to be the last argument. In "a.bas -s" reading stops at a.bas, and since
    // something follows it, a.bas is reported as illegal.
    if (i < argc) {
        if (i + 1 < argc)
            illegal(argv[i]);
        code.source = argv[i];
    } else {
        // Here each argument began with a dash. The last one, already read as a switch, is taken
        // as the file name as well.
        code.source = argv[argc - 1];
    }
    const char *src = code.source.c_str();

    struct stat st;
    FILE *f = fopen(src, "r");
    // The directory test is separate because fopen for reading can succeed on a directory.
    if (!f || stat(src, &st) != 0 || S_ISDIR(st.st_mode)) {
        if (f)
            fclose(f);
        fprintf(stderr, "Can't open BASIC source file '%s'!\n", src);
        die(1);
    }
    fclose(f);

    // Cuts at the last dot: demo.v2.bas gives demo.v2. A name without a dot is the base as it
    // stands.
    size_t dot = code.source.rfind('.');
    code.base = dot == std::string::npos ? code.source : code.source.substr(0, dot);
    refuse_output_names(st);

    // The report is cut at once, as it stays open through a download or a
    // terminal session that may be stopped by force: it must never show the
    // errors of a run before. It is small, so cutting it costs little.
    oferr = fopen(output_name(".err").c_str(), "w");
    if (!oferr) {
        err("Can't open error file !");
        die(1);
    }

    fflush(stdout);
    code.yyin = fopen(src, "r");
    if (!code.yyin) {
        printf("Can't open BASIC file '%s'!", src);
        printf(" \n");
        nerr(nullptr, "Can't open BASIC file '%s'!", src);
    }

    // The preprocessed text stays in memory; a companion file of that name
    // left by an older compiler goes, as that compiler removed it at its end.
    unlink(output_name(".ba~").c_str());
    preprocess(code.yyin, code.text);
    fclose(code.yyin);
    code.yyin = nullptr;

    // The optional outputs are opened only after the preprocessor is through, so a run that ends
    // there leaves the .asm, .obj, .eee and .lst files of an earlier run alone.
    if (code.use_ofp_file) {
        code.ofp = create(".asm");
        if (!code.ofp)
            die(1);
    }
    if (code.use_obj_file) {
        code.obj = create(".obj");
        if (!code.obj) {
            err("Can't open object file !");
            die(1);
        }
        // a chip without a data EEPROM gets no data image
        code.eee = p.eee_bytes ? create(".eee") : nullptr;
        // A null eee is an error only when the chip has a data EEPROM; otherwise it is the
        // intended value.
        if (p.eee_bytes && !code.eee) {
            err("Can't open data eeprom file !");
            die(1);
        }
    }
    if (code.use_lst_file) {
        code.lst = create(".lst");
        if (!code.lst) {
            err("Can't open list file !");
            die(1);
        }
    }

    init_symbols();
    ass_init(src);
    errno = 0;
}

void prepare_download() {
    DownloadJob &job = download.job;
    // Clears the whole job first, so that no field keeps a value from an earlier run.
    job = DownloadJob{};
    job.profile = code.profile->download;
    if (!job.profile) {
        errno = 0;
        err("No download profile for %s!", code.profile->name);
        die(1);
    }
    job.device = code.device;
    job.firmware_only = code.firmware_only;
    job.slot = code.slot;
    job.report_pass = code.report_pass;
    job.disable_data = code.disable_data;
    job.disable_table = code.disable_table;
    job.use_terminal = code.use_terminal;
    job.use_debug_high = code.use_debug_high;
    // These point into the bitstream's own buffers, so the job is good only until those are reset
    // or resized.
    job.MEM = bitstream.MEM.data();
    job.MEM2 = bitstream.MEM2.data();
    // Taken as a number, so wrap_up must have written its last bit before this.
    job.next = bitstream.next;
    job.revision = code.revision;
    job.use3wplus = gram.use3wplus;
}

// Leaves through die, also on success; compiler_main turns that into the exit status.
[[noreturn]] static void run(int argc, char **argv) {
    const Profile &p = *code.profile;
    init(argc, argv);
    p.grammar->parse();
    wrap_up();
    prepare_download();

    // Reads the job, so it must follow prepare_download. The result may exceed the chip's memory
    // and is capped for the report: 260 on a chip of 256 bytes is shown as 256.
    int used = correctArray(download);
    if (used > p.program_bytes)
        used = p.program_bytes;
    if (!code.firmware_only) {
        printf("Compiled successfully.\n");
        printf("Memory used = %i out of %i bytes.\n\n", used, p.program_bytes);
        fflush(stdout);
    }
    if (!code.syntax_only)
        program_KOBRIX();
    if (code.firmware_only) {
        KOBRIX_firmware();
    } else if (code.report_pass) {
        fprintf(oferr, "PASS - Compiled successfully.\n");
        fprintf(oferr, "Memory used = %i out of %i bytes.\n", used, p.program_bytes);
        fflush(oferr);
    }
    // Done before a terminal or debug session starts, as that may be stopped by force.
    finish_output(oferr, true, "Can't write to error file !");

    if (code.use_terminal >= 3 && code.use_terminal <= 5)
        KOBRIX_terminal(code.device.c_str());
    else if (code.use_terminal == 1 || code.use_terminal == 2)
        KOBRIX_debug(code.device.c_str());
    die(0);
}

void reset_run(const Profile &p) {
    // A run that ended by an exception may leave files open.
    if (code.yyin)
        fclose(code.yyin);
    // The handles must be closed before code is replaced below, or they would be lost.
    for (FILE **f : {&code.ofp, &code.obj, &code.eee, &code.lst, &oferr})
        close_output(*f);
    code = CodeState();
    code.profile = &p;
    lex = LexState();
    reset_symbols();
    reset_strings();
    bitstream.reset(p);
    gram_reset();
    kobrix_reset();
}

// reset_run is inside the try, so an exit raised while closing old files also becomes a status.
int compiler_main(const Profile &p, int argc, char **argv) {
    try {
        reset_run(p);
        run(argc, argv);
    } catch (const CompileExit &e) {
        return e.status;
    }
}
