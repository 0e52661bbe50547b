#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

class TWdDatabaseLines;

/// Which marker usually follows which in a database: what Enter gives the new line when the database
/// type names no next marker.
class TAppMarkerSuccession {
public:
    /// Counts each marker line's marker after the marker line before it; continuation lines are skipped.
    void Learn(const TWdDatabaseLines& lines);
    void LearnLine(QByteArrayView line);
    /// The marker seen most often after `marker`; empty when none was.
    QString After(const QString& marker) const;
    bool IsLearned() const { return FLearned; }
    void Clear();

private:
    QHash<QString, QHash<QString, int>> FCounts;
    QString FPrevious;
    bool FLearned = false;
};
