#pragma once
// Where the path window stood, kept in the settings file's [Main] section as
// PathLeft and PathTop beside the machine window's own Left and Top. A file
// whose user never opened the window holds neither.

#include <QPoint>

#include <optional>
#include <string>

// The saved place, when the file holds one and its title bar would lie on a
// screen; none otherwise.
std::optional<QPoint> LoadPathPlace(const std::string& workDir);
// Writes the place; throws TIniWriteError.
void SavePathPlace(const std::string& workDir, QPoint place);
