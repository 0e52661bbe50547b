#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

class TPlSettingsStore;

/// One lexicon opened lately: its database, the title it is listed by (the vernacular's display name)
/// and when it was opened.
struct TLingRecentFile {
    QString FileName;
    QString Title;
    QDateTime DateTime;
    bool operator==(const TLingRecentFile&) const = default;
};

/// The recent-files list of the File menu, newest first, kept under the "MRU" key of the user's
/// settings as MRUFile<n>, MRUTitle<n> and MRUDateTime<n> ("yyyy-MM-ddThh:mm:ss"), n from 1.
class TLingRecentFiles {
public:
    static constexpr int MaxCount = 6;

    const std::vector<TLingRecentFile>& Items() const { return FItems; }
    int Count() const { return static_cast<int>(FItems.size()); }

    /// Puts the lexicon at the top, dated `now`, after removing any entry of the same file and any of the
    /// same title (two lexicons listed under one name could not be told apart); keeps the newest six.
    void Add(const QString& fileName, const QString& title,
             const QDateTime& now = QDateTime::currentDateTime());
    void Clear() { FItems.clear(); }

    /// Reads entries 1 to 6, each only when it has a file and a title and the file still exists
    /// together with its configuration file.
    void Read(const TPlSettingsStore& store);
    /// Deletes every value of the three series, then writes the list; false when a write failed.
    bool Write(TPlSettingsStore& store) const;

    /// The file entry `index` opens, or empty when it opens nothing: when it is `openFile` (compared
    /// without regard to case) or no longer exists.
    QString Choose(int index, const QString& openFile) const;

private:
    std::vector<TLingRecentFile> FItems;
};
