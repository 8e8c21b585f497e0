#pragma once
// The command line of "divodo" outside the batch mode: --help and --version
// answered at once, the folder the windows keep their files in, the language
// they start in, and the start of the window program. Standard library and POSIX only, so that
// these answers need no display and load no windowing library.

#include <string>
#include <vector>

struct TLaunch {
    enum TAction { Windows, Help, Version, Fail };
    TAction Action = Windows;
    // The folder to start the windows in; empty keeps the current one.
    std::string Folder;
    // The folder is the user's data folder and is made when missing.
    bool MakeFolder = false;
    // The interface's language, "fi", "de" or "en"; empty starts in Finnish.
    std::string Language;
    std::string Error;
};

// Reads the arguments after the program name.
TLaunch ParseLaunch(const std::vector<std::string>& args);

// $XDG_DATA_HOME/divodo, or ~/.local/share/divodo when XDG_DATA_HOME is unset,
// empty or relative. The home folder is $HOME when it is absolute, else the
// user's entry in the password database; empty when neither is.
std::string UserDataFolder();

// Runs "divodo [options]": answers, or changes into the folder and replaces
// this process by the window program, handing it "--language CODE" when a
// language was chosen. Returns the exit status when it does
// not start the windows.
int RunLauncher(const std::vector<std::string>& args);
