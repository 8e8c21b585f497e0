// The INI reader on any bytes: no crash, every byte kept when nothing is
// written, and a written value reads back while the other sections stay.
#include "IniText.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TIniText text(bytes);
    if (text.Bytes() != bytes)
        std::abort();
    const auto sections = text.SectionNames();
    std::string value;
    for (const auto& s : sections)
        text.FindValue(s, "Use", value);

    const std::string section = sections.empty() ? "New" : sections.front();
    try {
        text.SetValue(section, "Fuzz", "1,2,3");
    } catch (const std::invalid_argument&) {
        return 0; // a name the format cannot hold
    }
    if (!text.FindValue(section, "fuzz", value) || value != "1,2,3")
        std::abort();
    if (TIniText(text.Bytes()).SectionNames().size() < sections.size())
        std::abort();
    return 0;
}
