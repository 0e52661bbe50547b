#pragma once

#include <QString>

/// The diagnostic log: off until the user turns it on; one file a day, opened and closed for every line
/// so that nothing is lost when the program dies.
class TMzLog {
public:
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    /// Folder of the day files; by default "Glossmere/Log" in the user's documents folder.
    static void SetFolder(const QString& folder);
    static QString Folder();
    static QString FileNameForToday();
    static void Write(const QString& text);
    /// A line without the time in front (the rule that opens a logging session).
    static void WriteUntimed(const QString& text);

private:
    static void Append(const QString& line);
};
