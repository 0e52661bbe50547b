#pragma once

#include <QString>

/// The folder of the program's own data ("Display/Icons", "Language Codes", "Semantic Domains", ...).
/// The folder the services name (TPlServices::DataFolder) wins, then the environment variable
/// GLOSSMERE_DATA_DIR, else it is "share/glossmere" beside the program's "bin" folder, as installed and as in
/// the build tree. Always an absolute path; it need not exist.
QString PlDataFolder();

/// The data folder of a program that lies in `applicationDir`, given the folder set explicitly and the
/// value of GLOSSMERE_DATA_DIR (either may be empty).
QString PlDataFolderFor(const QString& applicationDir, const QString& explicitFolder,
                        const QString& environmentFolder);
