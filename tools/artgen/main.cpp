// artgen: draws the artwork of the three windows and synthesises the key
// click. Usage: artgen <asset folder> [<docs folder>]
// With a docs folder it also writes the contact sheet "artwork.png" there.

#include "ArtWriter.h"
#include "ClickSound.h"
#include "ContactSheet.h"
#include "KeyArt.h"
#include "PanelArt.h"
#include "PaperArt.h"
#include "PathArt.h"
#include "PlugArt.h"
#include "RotorArt.h"
#include "WoodArt.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: artgen <asset folder> [<docs folder>]\n";
        return 2;
    }
    TArtWriter writer(args.at(1));
    DrawWoodArt(writer);
    DrawPanelArt(writer);
    DrawKeyArt(writer);
    DrawRotorArt(writer);
    DrawPlugArt(writer);
    DrawPaperArt(writer);
    DrawPathArt(writer);
    writer.Bytes("click.wav", ClickWave());
    if (args.size() > 2) {
        QDir().mkpath(args.at(2));
        if (!WriteContactSheet(writer.Entries(), QDir(args.at(2)).filePath("artwork.png")))
            return 1;
    }
    return writer.Ok() ? 0 : 1;
}
