#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>

class TWdDatabaseLines;
class TWdFieldUsageInfo;
class TWdLexiconConfig;

/// The media files a distributed lexicon takes along: full names of the files found, each sorted.
struct TWdDistributionMedia {
    QStringList Images;
    QStringList Sounds;
    QStringList AttachedFiles;
};

/// Quick passes over a database's lines that answer a question without parsing records, for the
/// first-time configuration and for distribution. They read the lines and settings they are given and
/// load, own and change nothing but the results they return.
class TWdLightScans {
public:
    TWdLightScans(const TWdDatabaseLines& lines, const TWdLexiconConfig& settings)
        : FLines(lines), FSettings(settings) {}

    /// The codes of the semantic-domain fields, split at commas (else semicolons), each once ignoring
    /// case, sorted ignoring case.
    QStringList SemanticDomainCodes() const;
    /// Adds the paradigm labels and lexical-function captions the lines use to `usage`.
    void CollectLabels(TWdFieldUsageInfo& usage) const;
    /// The pictures, sounds and attached files of the records the omit rules keep, where they exist;
    /// relative names are looked for from `databasePath`.
    TWdDistributionMedia MediaForDistribution(const QString& databasePath) const;

    /// Every marker of a field line, each once in its first spelling, sorted ignoring case.
    static QStringList UsedMarkers(const TWdDatabaseLines& lines);
    /// A field line has the marker, ignoring case.
    static bool UsesMarker(const TWdDatabaseLines& lines, const QString& marker);

private:
    const TWdDatabaseLines& FLines;
    const TWdLexiconConfig& FSettings;
};

/// The markers that occur in a document's lines, collected once while the lines stay the same.
class TWdUsedMarkers {
public:
    /// The markers of `lines` as TWdLightScans::UsedMarkers gives them. The lines are replaced in
    /// several places (loads, a change table's output, decoding again as UTF-8, new text), so the list
    /// is checked against the version of the lines it was collected from rather than trusting each of
    /// them to forget it.
    const QStringList& Of(const TWdDatabaseLines& lines);
    bool Contains(const TWdDatabaseLines& lines, const QString& marker) {
        return Of(lines).contains(marker, Qt::CaseInsensitive);
    }
    void Clear();

private:
    QStringList FMarkers;
    quint64 FLinesVersion = 0;
    bool FCollected = false;
};
