#pragma once

#include <QString>

class TWdDictionary;

/// The first page of a folder of information pages for an interface language: the first that exists of
/// "index-<language>.htm", "index.htm", "index-en.htm", "index-fr.htm", "index-es.htm", "index-pt.htm".
/// Empty when the folder has none.
QString FindIndexFileName(const QString& folder, const QString& interfaceLanguage);
/// The same in the program's "info" folder: the general information page.
QString FindInfoPageIndexFileName(const QString& interfaceLanguage);
/// The same in the lexicon's about-the-language folder (relative to the database's folder unless it holds
/// a folder separator), when that folder exists.
QString FindAboutLangPageIndexFileName(const TWdDictionary& dictionary, const QString& interfaceLanguage);
