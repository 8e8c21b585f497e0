#include "MachineFixture.h"

#include "Image.h"
#include "Wirings.h"

const char* const TMachineFixture::RotorLists[3] = {"cbRotatorSlow", "cbRotatorMiddle",
                                                    "cbRotatorFast"};
const char* const TMachineFixture::RingLists[3] = {"cbZRslow", "cbZRmiddle", "cbZRfast"};
const char* const TMachineFixture::NotchLists[3] = {"cbNotchSlow", "cbNotchMiddle", "cbNotchFast"};
const char* const TMachineFixture::Edges[3] = {"imgRotatorSlow", "imgRotatorMiddle",
                                               "imgRotatorFast"};
const char* const TMachineFixture::Windows[3] = {"imgSlowPosition", "imgMiddlePosition",
                                                 "imgFastPosition"};
const char* const TMachineFixture::Signs[3] = {"imgRotatorSlowSign", "imgRotatorMiddleSign",
                                               "imgRotatorFastSign"};

void TMachineFixture::Choose(const char* list, int index) const {
    auto* box = Part<QComboBox>(QString::fromLatin1(list));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

int TMachineFixture::Shown(const QWidget* window) {
    const QString face = window->accessibleName();
    if (face.size() == 1 && face.at(0).isLetter())
        return face.at(0).unicode() - u'A' + 1;
    return face.toInt();
}

int TMachineFixture::SignShown(const QWidget* sign) {
    const std::string name = sign->accessibleName().toStdString();
    for (std::size_t kind = 0; kind < RotorKinds.size(); ++kind) {
        if (RotorKinds[kind].Name == name)
            return static_cast<int>(kind) + 1;
    }
    return 0;
}

void TMachineFixture::TurnTo(int place, int position) const {
    while (Shown(Part(QString::fromLatin1(Windows[place]))) != position)
        Click(QString::fromLatin1(Edges[place]));
}

void TMachineFixture::Plug(const QString& pairs) const {
    for (const QString& pair : pairs.split(u' ', Qt::SkipEmptyParts)) {
        for (const QChar letter : pair)
            Click(Socket(letter.unicode() - u'A' + 1));
    }
}

QString TMachineFixture::TypeWithMouse(const QString& letters) const {
    const QString before = Notes->Text();
    for (const QChar letter : letters)
        Click(Key(letter));
    return Notes->Text().mid(before.size());
}
