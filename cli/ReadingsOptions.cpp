/*
 * Turns the command line's arguments into a ReadingsOptions, or into a UsageError with one
 * message, without opening a file or printing. A single pass sorts the arguments into flags, the
 * table path and a list of file names. The options are checked against one another and the names
 * given their roles after that pass, because --check changes what a name means wherever it stands
 * on the line. The help text is a fixed string, separate from the parsing.
 */
#include "cli/ReadingsOptions.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace tasquelo {

namespace {

// The switches, under every spelling each is taken in. A table rather than
// getopt_long: that would take abbreviations (--hel), bundled short options
// (-hh) and a value glued to a switch (--help=1) that the reader has always
// refused, and stop at the first operand when POSIXLY_CORRECT is set.
struct Switch {
    std::string_view spelling;
    // The flag this spelling sets, as a pointer to member, so two spellings can share one flag and
    // repeating a switch changes nothing.
    bool ReadingsOptions::*option;
};
// Holds just the switches without a value; --table takes one, so the parser handles it by itself.
constexpr Switch Switches[] = {
    {"--help", &ReadingsOptions::help},       {"-h", &ReadingsOptions::help},
    {"--version", &ReadingsOptions::version}, {"--check", &ReadingsOptions::check},
    {"--strict", &ReadingsOptions::strict},   {"--html", &ReadingsOptions::html},
    {"--lf", &ReadingsOptions::lf},
};

// Which options go together, once all of them are read.
std::optional<UsageError> ClashOf(const ReadingsOptions& options)
{
    // The first clash found is the one told: --strict --lf --html without --check gets this
    // message, though --lf and --html clash too.
    if (options.strict && !options.check)
        return UsageError{"option '--strict' goes with '--check'"};
    if (options.html && options.check)
        return UsageError{"option '--html' does not go with '--check'"};
    if (options.lf && options.check)
        return UsageError{"option '--lf' does not go with '--check'"};
    if (options.lf && options.html)
        return UsageError{"option '--lf' does not go with '--html'"};
    return std::nullopt;
}

} // namespace

// `args` must leave out the program's name: parsing starts at index 0 and would take it for a file
// name. An unknown option ends the parse at once, so it is told before a clash that stands earlier
// on the line.
Result<ReadingsOptions, UsageError> ParseReadingsOptions(const std::vector<std::string>& args)
{
    ReadingsOptions options;
    std::vector<std::string> files;
    bool onlyFilesFollow = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" has to be tested by name, since it starts with a dash but stands for a stream. After
        // "--" even "--html" is a file name.
        if (onlyFilesFollow || arg == "-" || !arg.starts_with('-')) {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFilesFollow = true;
            continue;
        }
        if (const auto* named = std::ranges::find(Switches, std::string_view(arg), &Switch::spelling);
            named != std::end(Switches)) {
            // Reads as options.*(named->option), because -> binds tighter than .*.
            options.*named->option = true;
        } else if (arg == "--table") {
            if (i + 1 == args.size())
                return UsageError{"option '--table' needs a file name"};
            // Takes the next argument whatever it looks like and steps past it: in `--table
            // --check`, "--check" becomes the path and no check is asked for. When --table is
            // repeated, the last path wins.
            options.tablePath = args[++i];
        } else if (arg.starts_with("--table=")) {
            // Cuts off the first eight characters and keeps the rest whole, so `--table=a=b` gives
            // the path "a=b".
            options.tablePath = arg.substr(std::string_view("--table=").size());
        } else {
            return UsageError{"unknown option '" + arg + "'"};
        }
    }
    // Runs after the loop so that `--strict --check` is as good as `--check --strict`.
    if (auto clash = ClashOf(options))
        return std::move(*clash);
    if (options.check) {
        // The one file name a check takes is the table's.
        if (files.size() > 1 || (files.size() == 1 && options.tablePath))
            return UsageError{"'--check' takes one table"};
        if (files.size() == 1)
            options.tablePath = files[0];
        // Returns before "-" gets its special meaning: `--check -` stores "-" itself as the table
        // path.
        return options;
    }
    if (files.size() > 2)
        return UsageError{"too many file names (at most INPUT and OUTPUT)"};
    // "-" names standard input or output, as usual.
    if (!files.empty() && files[0] != "-")
        options.input = files[0];
    // OUTPUT can be named only after an INPUT: `- out.txt` leaves input unset and sets output. An
    // unset path is what InputFile::Open and OpenOutput take as the standard stream.
    if (files.size() == 2 && files[1] != "-")
        options.output = files[1];
    return options;
}

std::string ReadingsUsage()
{
    // Written by hand rather than built from Switches, so a new switch needs its entry there, its
    // lines here and any clash in ClashOf.
    return "Usage: tasquelo-readings [--table PATH] [--lf] [INPUT [OUTPUT]]\n"
           "       tasquelo-readings --html [--table PATH] [INPUT [OUTPUT]]\n"
           "       tasquelo-readings --check [--strict] [TABLE]\n"
           "Writes INPUT as the editor would save it after the reading command:\n"
           "every non-empty line followed by its katakana reading.\n"
           "\n"
           "  INPUT          text to read (UTF-8; standard input when absent or -)\n"
           "  OUTPUT         where to write (a UTF-8 file with a byte-order mark and\n"
           "                 CR LF line ends; standard output when absent or -);\n"
           "                 written whole or not at all, see below\n"
           "  --table PATH   the reading rules (default: the first table.txt found,\n"
           "                 see below)\n"
           "  --lf           write LF line ends and no byte-order mark, for other\n"
           "                 tools, instead of the editor's bytes\n"
           "  --html         write a study sheet instead: one HTML page for screen and\n"
           "                 A4 paper, each word with its reading above it (ruby) and\n"
           "                 its stressed syllable in bold and underlined; lines that\n"
           "                 are the reading of the line above are left out\n"
           "  --check        check the table (TABLE, the --table PATH or the table\n"
           "                 found) the way the editor loads it: on a failure print\n"
           "                 the editor's message and the line at fault; otherwise\n"
           "                 print a warning for each rule that cannot work as\n"
           "                 written (never matches, swallows characters unseen,\n"
           "                 upper-case or accented letters); faults go to standard\n"
           "                 error, each after the table's path\n"
           "  --strict       with --check, let warnings fail too\n"
           "  --help         show this help and exit\n"
           "  --version      show the version and exit\n"
           "\n"
           "Without --table (or TABLE), the table is the first of:\n"
           "  ./table.txt                          in the current folder\n"
           "  $XDG_CONFIG_HOME/tasquelo/table.txt  (default ~/.config/tasquelo/table.txt)\n"
           "  DIR/tasquelo/table.txt               for each DIR in $XDG_DATA_DIRS\n"
           "                                       (default /usr/local/share:/usr/share)\n"
           "  PREFIX/share/tasquelo/table.txt      where the program is installed\n"
           "\n"
           "OUTPUT is replaced by a new file (a new inode: other hard links keep the\n"
           "old content) with the old one's permissions, and its owner and group when\n"
           "allowed; if the run fails or is interrupted, OUTPUT stays as it was. A file\n"
           "you may not write is refused. When the folder takes no new file (it is\n"
           "read-only, or shared and sticky) but OUTPUT is writable, the new text is\n"
           "copied into OUTPUT in place instead, once room for it is reserved: that\n"
           "case is not atomic, and a crash during the copy can leave OUTPUT cut\n"
           "short. A symbolic link is followed to the file it names; a device or a\n"
           "FIFO is written in place; /dev/stdout, /dev/fd/N write to that stream.\n"
           "\n"
           "Exit status: 0 on success, 1 when the table or a file fails (or, with\n"
           "--check --strict, when there are warnings), 2 on bad usage.\n";
}

} // namespace tasquelo
