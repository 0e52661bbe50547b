#pragma once

#include <QString>

/// The banner pictures at the top and bottom of a lexicon's home page.
class TWdHomePageSettings {
public:
    /// No pictures named, both shown.
    void Clear() { *this = TWdHomePageSettings(); }
    void Assign(const TWdHomePageSettings& source) { *this = source; }
    bool operator==(const TWdHomePageSettings&) const = default;
    bool Equals(const TWdHomePageSettings& other) const { return *this == other; }

    /// The pictures to show, each empty when it is not displayed. A shown picture is the program's
    /// default banner unless the configured file exists: a bare file name is looked for in "Display"
    /// beside the database, a name with a folder is taken as it is.
    void GetFullImageFileNames(const QString& databaseFolder, const QString& programFolder, QString* top,
                               QString* bottom) const;

    QString ImageTopFilename;
    QString ImageBottomFilename;
    bool IsTopImageDisplayed = true;
    bool IsBottomImageDisplayed = true;
};
