/*
 * Reading the command line is kept apart from acting on it: ParseLaunch only fills a TLaunch, and
 * RunLauncher then prints an answer or starts the windows. A bad argument comes back as a TLaunch
 * with the action Fail, so the first error ends the reading. The folder helpers return false and a
 * message, which RunLauncher prints. The folder is entered before execv because the working folder
 * outlives it, and that is how the window program learns where its files lie. The exit status is 0
 * for an answer, 2 for a bad argument or folder and 127 when the window program cannot be started.
 */
#include "Launcher.h"

#include "AtomicFile.h"
#include "CommandLine.h"
#include "Version.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

constexpr const char* Usage =
    "usage: divodo [--workdir DIR | --user-folder] [--language fi|de|en]\n"
    "       divodo encipher [options]    (see divodo encipher --help)\n"
    "       divodo --help | --version\n"
    "\n"
    "Opens the machine window. Its two files, ENIGMA.INI and EnigmaKeys.txt,\n"
    "live in the current folder, in DIR with --workdir, or with --user-folder in\n"
    "$XDG_DATA_HOME/divodo (usually ~/.local/share/divodo), made when missing;\n"
    "the menu entry starts divodo that way.\n"
    "The windows speak Finnish (fi, as without --language), German (de) or\n"
    "English (en); the notebook's stamp switches the language.\n"
    "\"divodo encipher\" runs a text through the machine without any window.\n";

// readlink writes no closing zero, so the string is built from the returned length; a failure (-1)
// gives an empty string.
std::string ThisProgram() {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    return length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
}

// In the build tree the window program lies beside this one; installed, it
// lies where DIVODO_WINDOW_PROGRAM points from the folder of this one.
std::string WindowProgram() {
    // The kernel's link is an absolute path, so this still holds after EnterFolder has changed the
    // working folder.
    const std::string here = FolderOf(ThisProgram()) + '/';
    const std::string beside = here + "divodo-window";
    if (access(beside.c_str(), X_OK) == 0)
        return beside;
    return here + DIVODO_WINDOW_PROGRAM;
}

// False for null and for "", so a getenv result can be passed in unchecked.
bool Absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// A relative HOME would put the data folder under whatever folder the
// program is started in; like a relative XDG_DATA_HOME it is not used.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (Absolute(home))
        return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr && Absolute(user->pw_dir) ? user->pw_dir : "";
}

std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

// Makes the folder and every missing parent, readable only by the user as
// the XDG base directory rules ask.
bool MakeFolders(const std::string& path, std::string& error) {
    // Starting at 1 skips the root's slash: "/home/u/x" makes "/home", "/home/u" and, when find
    // returns npos, the whole path. An existing folder keeps its mode. EEXIST may also mean a
    // plain file; then the next mkdir or the chdir in EnterFolder fails.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = ErrnoText("cannot make the folder", part);
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}

// Only a launch with MakeFolder set creates its folder; one named with --workdir must exist
// already.
bool EnterFolder(const TLaunch& launch, std::string& error) {
    if (launch.Folder.empty())
        return true;
    if (launch.MakeFolder && !MakeFolders(launch.Folder, error))
        return false;
    if (chdir(launch.Folder.c_str()) == 0)
        return true;
    error = ErrnoText("cannot use the folder", launch.Folder);
    return false;
}

bool KnownLanguage(const std::string& code) {
    return code == "fi" || code == "de" || code == "en";
}

TLaunch Failed(const std::string& error) {
    TLaunch launch;
    launch.Action = TLaunch::Fail;
    launch.Error = error;
    return launch;
}

// A second choice of the folder, like a second language, would quietly
// replace the first: it is refused, naming the option that made the first.
std::optional<std::string> ChosenBefore(const std::string& earlier, const std::string& name) {
    // With "--workdir a --user-folder" the message is "--user-folder cannot go with --workdir".
    if (earlier.empty())
        return std::nullopt;
    return earlier == name ? name + " is given twice" : name + " cannot go with " + earlier;
}

} // namespace

TLaunch ParseLaunch(const std::vector<std::string>& args) {
    TLaunch launch;
    std::string folderOption; // the option that chose the folder
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::string name(OptionName(arg));
        // Arguments count in order: "--help --bogus" shows the help, "--bogus --help" fails.
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            launch.Action = arg == "--version" ? TLaunch::Version : TLaunch::Help;
            return launch;
        }
        if (arg == "--user-folder" || name == "--workdir") {
            if (const auto error = ChosenBefore(folderOption, name))
                return Failed(*error);
            folderOption = name;
        }
        if (arg == "--user-folder") {
            launch.Folder = UserDataFolder();
            launch.MakeFolder = true;
            // An empty Folder tells EnterFolder to stay where it is, so it must be refused here,
            // as for --workdir below.
            if (launch.Folder.empty())
                return Failed("no home folder for --user-folder");
            continue;
        }
        if (name == "--language") {
            // An empty Language can stand for "not given yet" because KnownLanguage refuses an
            // empty code.
            if (!launch.Language.empty())
                return Failed("--language is given twice");
            const auto code = TakeOptionValue(args, i);
            if (!code || !KnownLanguage(*code))
                return Failed("--language needs fi, de or en");
            launch.Language = *code;
            continue;
        }
        // rfind from position 0 tests only the start: "-x" is an unknown option, "x" an unexpected
        // argument.
        if (name != "--workdir")
            return Failed((arg.rfind('-', 0) == 0 ? "unknown option '" : "unexpected argument '") +
                          arg + "'");
        const auto folder = TakeOptionValue(args, i);
        if (!folder || folder->empty())
            return Failed("--workdir needs a folder");
        launch.Folder = *folder;
    }
    return launch;
}

std::string UserDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (Absolute(data))
        return std::string(data) + "/divodo";
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.local/share/divodo";
}

int RunLauncher(const std::vector<std::string>& args) {
    const TLaunch launch = ParseLaunch(args);
    switch (launch.Action) {
    case TLaunch::Help:
        std::fputs(Usage, stdout);
        return 0;
    case TLaunch::Version:
        std::puts("divodo " DIVODO_VERSION);
        return 0;
    case TLaunch::Fail:
        std::fprintf(stderr, "divodo: %s (see divodo --help)\n", launch.Error.c_str());
        return 2;
    case TLaunch::Windows:
        break;
    }
    std::string error;
    if (!EnterFolder(launch, error)) {
        std::fprintf(stderr, "divodo: %s\n", error.c_str());
        return 2;
    }
    const std::string windows = WindowProgram();
    std::vector<std::string> words{"divodo"};
    if (!launch.Language.empty())
        words.insert(words.end(), {"--language", launch.Language});
    // The pointers are taken only once words is complete: a later insertion could move the strings
    // and leave them dangling.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // execv returns only on failure, so the lines below need no test.
    execv(windows.c_str(), argv.data());
    std::fprintf(stderr, "divodo: %s\n", ErrnoText("cannot start", windows).c_str());
    return 127;
}
