#pragma once
// Where the path window stood, kept in the settings file's [Main] section as
// PathLeft and PathTop beside the machine window's own Left and Top. A file
// whose user never opened the window holds neither.

#include <QPoint>

#include <optional>
#include <string>

// The saved place, when the file holds one and the title bar of a window of
// that width would lie on a screen there; none otherwise.
std::optional<QPoint> LoadPathPlace(const std::string& workDir, int width);
// Writes the place; throws TIniWriteError.
void SavePathPlace(const std::string& workDir, QPoint place);
