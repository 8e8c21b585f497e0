/*
 * Reads and writes the window's place as two whole numbers in the settings file of a work folder.
 * Loading checks the numbers against the screens, so a stale place is dropped rather than
 * returned.
 */
#include "PathPlace.h"

#include "IniFile.h"
#include "ScreenPlace.h"
#include "StrUtil.h"
#include "WorkFiles.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr const char* LeftKey = "PathLeft";
constexpr const char* TopKey = "PathTop";

} // namespace

std::optional<QPoint> LoadPathPlace(const std::string& workDir, int width) {
    const TIniText ini = TIniFile(SettingsFilePath(workDir)).LoadOrEmpty();
    std::int32_t left = 0;
    std::int32_t top = 0;
    // Both numbers must parse: one alone gives no place, not one with 0 for the other half.
    if (!TryStrToInt(ini.ReadString("Main", LeftKey, ""), left) ||
        !TryStrToInt(ini.ReadString("Main", TopKey, ""), top))
        return std::nullopt;
    if (!TitleOnScreen(left, top, width))
        return std::nullopt;
    return QPoint(left, top);
}

void SavePathPlace(const std::string& workDir, QPoint place) {
    TIniFile ini(SettingsFilePath(workDir));
    ini.WriteStrings(
        "Main", std::vector<std::pair<std::string, std::string>>{
                    {LeftKey, std::to_string(place.x())}, {TopKey, std::to_string(place.y())}});
}
