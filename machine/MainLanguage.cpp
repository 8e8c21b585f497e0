#include "main.h"

#include "Image.h"
#include "Language.h"

#include <utility>

void TfrmMain::SetLanguage(int language) {
    FLanguage = language;
    ApplyLanguage(*this, TTextWindow::Machine, language);
    const std::pair<const char*, QString*> fields[] = {{"HaltHint", &HaltHint},
                                                       {"FlapOpenHint", &FlapOpenHint},
                                                       {"FlapCloseHint", &FlapCloseHint}};
    for (const auto& [name, field] : fields)
        *field = LanguageText(TTextWindow::Machine, name, language);
    emit languageChanged(language);
    imgLathBottom->setToolTip(imgLathBottom->Tag == 1 ? FlapCloseHint : FlapOpenHint);
    repaint();
}
