#pragma once

#include <QString>

/// The lexicon a file named to the program stands for: the database beside a configuration file
/// (".wdConfig", ".wdConfigEnc", " - Config.xml", " - Config.enc"), so that a configuration opened from the
/// file manager opens its lexicon; any other file stands for itself, and so does a configuration with no
/// database beside it.
QString LexiconDatabaseFor(const QString& fileName);
