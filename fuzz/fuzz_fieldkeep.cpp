// The field-data program's settings files beside a database: the database type file (".typ") and the
// language encoding files (".lng"). The same bytes are read as both, and every query a load makes is
// asked of them.
#include "files/dictDatabaseTypeU.h"
#include "fuzzSupport.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const QString folder = Fuzz::ScratchPath("fieldkeep");
    QDir().mkpath(folder);
    Fuzz::WriteFile(folder + "/lexicon.typ", bytes);
    Fuzz::WriteFile(folder + "/Language.lng", bytes);
    TWdDatabaseTypeManager manager;
    if (!manager.Initialise(folder + "/lexicon.typ"))
        return 0;
    manager.RecordMarker();
    TWdFieldkeepMarkers* markers = manager.Markers();
    for (int i = 0; markers && i < markers->Count(); ++i) {
        const QString marker = markers->Items(i)->Marker;
        TMzFontStyleInfo font;
        manager.GetMarkerFontInfo(marker, font);
        manager.GetNextMarker(marker);
        manager.GetMarkerLanguageEncoding(marker);
    }
    manager.GlossLangNames();
    manager.IncludesUnicode();
    QStringList lines;
    manager.GetTemplate(lines);
    manager.LinesWithChanges();
    return 0;
}
