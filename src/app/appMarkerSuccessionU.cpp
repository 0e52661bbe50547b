/*
 * Builds a table of marker pairs from the database's lines and answers with the most frequent
 * follower. Line order matters, because each marker is counted under the one remembered from
 * before it.
 */
#include "app/appMarkerSuccessionU.h"

#include "core/dictDatabaseLinesU.h"

void TAppMarkerSuccession::Learn(const TWdDatabaseLines& lines) {
    Clear();
    for (int i = 0; i < lines.Count(); ++i)
        LearnLine(lines.Utf8(i));
    // Set only here, so lines fed straight to LearnLine do not make the table count as learned.
    FLearned = true;
}

void TAppMarkerSuccession::LearnLine(QByteArrayView line) {
    if (line.size() < 2 || line[0] != '\\')
        return;
    qsizetype end = 1;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
        ++end;
    const QString marker = QString::fromUtf8(line.sliced(1, end - 1));
    // "\lx dog" followed by "\ps n" adds one to ps under lx; the very first marker has nothing
    // before it to count under.
    if (!FPrevious.isEmpty())
        ++FCounts[FPrevious][marker];
    FPrevious = marker;
}

QString TAppMarkerSuccession::After(const QString& marker) const {
    const auto found = FCounts.constFind(marker);
    if (found == FCounts.constEnd())
        return QString();
    QString best;
    int most = 0;
    for (auto it = found->constBegin(); it != found->constEnd(); ++it)
        // Ties go to the marker that sorts first, so the answer does not depend on hashing.
        if (it.value() > most || (it.value() == most && it.key() < best)) {
            best = it.key();
            most = it.value();
        }
    return best;
}

void TAppMarkerSuccession::Clear() {
    FCounts.clear();
    FPrevious.clear();
    FLearned = false;
}
