/*
 * Keeps the list of recently opened lexicons, newest first, and stores it as numbered values under
 * one settings key. Read replaces the list in memory and Write replaces the stored one, so changes
 * made by Add last only once Write has run.
 */
#include "appRecentFilesU.h"

#include "core/dictCompanionFilesU.h"
#include "platform/platSettingsStoreU.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QString kKey = u"MRU"_s;
const QString kDateTimeFormat = u"yyyy-MM-ddThh:mm:ss"_s;

bool LexiconStillThere(const QString& fileName) {
    return QFileInfo(fileName).isFile() && TWdCompanionFiles::ConfigFileExists(fileName);
}
} // namespace

void TLingRecentFiles::Add(const QString& fileName, const QString& title, const QDateTime& now) {
    // One match is enough: adding a second file titled "Birds" drops the earlier "Birds", even
    // from another folder.
    std::erase_if(FItems, [&](const TLingRecentFile& item) {
        return item.FileName == fileName || item.Title == title;
    });
    FItems.insert(FItems.begin(), TLingRecentFile{fileName, title, now});
    if (FItems.size() > MaxCount)
        FItems.resize(MaxCount);
}

void TLingRecentFiles::Read(const TPlSettingsStore& store) {
    FItems.clear();
    for (int n = 1; n <= MaxCount; ++n) {
        const std::optional<QString> file = store.ReadString(kKey, u"MRUFile%1"_s.arg(n));
        const std::optional<QString> title = store.ReadString(kKey, u"MRUTitle%1"_s.arg(n));
        // Gaps are closed: if slot 2 is gone, slot 3 becomes the second item and the next Write
        // numbers it 2. A missing date does not drop an item; it only leaves its time invalid.
        if (!file || !title || !LexiconStillThere(*file))
            continue;
        const QString stamp = store.ReadString(kKey, u"MRUDateTime%1"_s.arg(n)).value_or(QString());
        FItems.push_back({*file, *title, QDateTime::fromString(stamp, kDateTimeFormat)});
    }
}

bool TLingRecentFiles::Write(TPlSettingsStore& store) const {
    static const QRegularExpression series(u"^MRU(File|Title|DateTime)\\d+$"_s);
    // Each store call stands before "&& ok", so a failure is remembered but the remaining values
    // are still handled.
    bool ok = true;
    // Old values go first, otherwise a list shrunk from five to three would leave numbers 4 and 5
    // behind. Other names under the key are kept.
    for (const QString& name : store.ValueNames(kKey))
        if (series.match(name).hasMatch())
            ok = store.DeleteValue(kKey, name) && ok;
    for (int i = 0; i < Count(); ++i) {
        const TLingRecentFile& item = FItems[size_t(i)];
        const QString n = QString::number(i + 1);
        ok = store.WriteString(kKey, u"MRUFile"_s + n, item.FileName) && ok;
        ok = store.WriteString(kKey, u"MRUTitle"_s + n, item.Title) && ok;
        ok = store.WriteString(kKey, u"MRUDateTime"_s + n, item.DateTime.toString(kDateTimeFormat)) && ok;
    }
    return ok;
}

QString TLingRecentFiles::Choose(int index, const QString& openFile) const {
    if (index < 0 || index >= Count())
        return QString();
    const QString& file = FItems[size_t(index)].FileName;
    // The open lexicon and a file that has since vanished both give an empty name, like an index
    // out of range.
    if (file.compare(openFile, Qt::CaseInsensitive) == 0 || !QFileInfo(file).isFile())
        return QString();
    return file;
}
