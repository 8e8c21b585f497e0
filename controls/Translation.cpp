#include "Translation.h"

#include "ErrorReport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

#include <array>

namespace {

constexpr std::array<const char*, 3> Codes{"fi", "de", "en"};

int Shown(int language) {
    return language >= 0 && language < static_cast<int>(Codes.size()) ? language : 0;
}

struct TInstalled {
    QPointer<QTranslator> Translator;
    int Language = -1;
};

TInstalled& Installed() {
    static TInstalled installed;
    return installed;
}

// The control of that name in the window; the window itself for "".
QWidget* Control(QWidget& window, const char* name) {
    if (*name == '\0')
        return &window;
    return window.findChild<QWidget*>(QString::fromLatin1(name));
}

void SetText(QWidget& control, TTextProperty property, const QString& text) {
    if (property == TTextProperty::Hint) {
        control.setToolTip(text);
        // Not every control's accessible face falls back on its hint.
        control.setAccessibleDescription(text);
        return;
    }
    auto* label = qobject_cast<QLabel*>(&control);
    if (!label) {
        control.setWindowTitle(text);
        return;
    }
    label->setText(text);
    // A label keeps the width it was first shown with; another language's
    // caption may be longer.
    label->adjustSize();
}

} // namespace

int NextLanguage(int language) {
    return language == 1 ? 2 : language == 2 ? 0 : 1;
}

std::optional<int> LanguageNamed(QStringView code) {
    for (std::size_t i = 0; i < Codes.size(); ++i) {
        if (code == QLatin1String(Codes[i]))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

void InstallLanguage(int language) {
    TInstalled& installed = Installed();
    const int shown = Shown(language);
    if (installed.Translator && installed.Language == shown)
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString file = QStringLiteral(":/i18n/divodo_%1.qm").arg(QLatin1String(Codes[shown]));
    if (!translator->load(file))
        qCWarning(lcDivodo, "cannot load the translation %s", qPrintable(file));
    // Removing the old translator and installing the new one each post the
    // windows a language change, which Qt folds into one.
    delete installed.Translator;
    QCoreApplication::installTranslator(translator);
    installed = {translator, shown};
    // The windows have their new texts before the caller goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void ShowTexts(QWidget& window, const char* context, std::span<const TControlText> texts) {
    for (const TControlText& text : texts) {
        QWidget* control = Control(window, text.Control);
        if (!control) {
            qCWarning(lcDivodo, "%s has no control %s for its text",
                      qPrintable(window.objectName()), text.Control);
            continue;
        }
        SetText(*control, text.Property, QCoreApplication::translate(context, text.Text));
    }
}
