#include "PathPlace.h"

#include "IniFile.h"
#include "StrUtil.h"
#include "WorkFiles.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr const char* LeftKey = "PathLeft";
constexpr const char* TopKey = "PathTop";
// A part of the title bar that must lie on a screen for the window to be
// grabbed and moved.
constexpr QPoint Grip{40, 10};

bool OnScreen(QPoint place) {
    return QGuiApplication::screenAt(place + Grip) != nullptr;
}

} // namespace

std::optional<QPoint> LoadPathPlace(const std::string& workDir) {
    const TIniText ini = TIniFile(SettingsFilePath(workDir)).LoadOrEmpty();
    std::int32_t left = 0;
    std::int32_t top = 0;
    if (!TryStrToInt(ini.ReadString("Main", LeftKey, ""), left) ||
        !TryStrToInt(ini.ReadString("Main", TopKey, ""), top))
        return std::nullopt;
    // Far off every screen: the coordinate is never handed to the window.
    const std::int64_t guard = 1 << 24;
    if (left < -guard || left > guard || top < -guard || top > guard || !OnScreen({left, top}))
        return std::nullopt;
    return QPoint(left, top);
}

void SavePathPlace(const std::string& workDir, QPoint place) {
    TIniFile ini(SettingsFilePath(workDir));
    ini.WriteStrings(
        "Main", std::vector<std::pair<std::string, std::string>>{
                    {LeftKey, std::to_string(place.x())}, {TopKey, std::to_string(place.y())}});
}
