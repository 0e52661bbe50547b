#pragma once

#include <QString>

// Where the pictures, sounds and attached files named in a database are found. Databases are usually made
// on Windows, so names may use backslashes and may differ in letter case from the files; both are
// tolerated. Each function returns the full name of the first candidate that exists, or an empty string.

/// The name without its folder (after the last slash or backslash).
QString MediaBareFileName(const QString& name);

/// The file `relative` below `folder`, each part of the path matched exactly or else ignoring case;
/// empty when some part does not exist.
QString FindFileUnder(const QString& folder, const QString& relative);

/// A picture field's file name: without a leading ".G." and without anything from the first ";" (the
/// width that may follow it).
QString PictureFileName(const QString& rawText);

/// The "!Common" folder beside the database folder, where pictures that several lexicons share lie: spelt
/// as it is on disk, else as named. It lies outside the lexicon's own folder.
QString CommonPicturesFolder(const QString& databasePath);

/// The picture of a picture field: in the database folder, its "images" subfolder, the "!Common" folder
/// beside the database folder, as written, or its "pictures" subfolder.
QString GetFullImagePath(const QString& rawText, const QString& databasePath);

/// A sound file: in the database folder, its "sounds", "audio" or "media" subfolder, or as written.
QString GetFullSoundFilename(const QString& fileName, const QString& databasePath);

/// An attached file: in the database folder, as written, or in its "files" subfolder.
QString GetFullAttachedFilename(const QString& fileName, const QString& databasePath);
