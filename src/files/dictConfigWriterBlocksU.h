#pragma once

#include "files/dictConfigFileWriterU.h"

#include <QString>

class TWdCategories;
class TWdConfigLines;
class TWdFormats;
class TWdWritingSystem;
class TMzFontStyleInfo;

/// What the blocks of a configuration file need to know beyond the object they write.
struct TWdConfigWriteContext {
    TWdConfigFileWriteMode Mode = TWdConfigFileWriteMode::cfLocal;
    bool IsSfm = true;
    /// Lexicon-wide switches that the file keeps with the main writing system.
    bool IsSortNeeded = false;
    bool IsFromEndSort = false;
    bool HasPartOfSpeechIndex = false;
};

/// A file name without its folder; both separators count, since files name Windows paths.
QString BareFileName(const QString& path);

void AppendWritingSystemBlock(TWdConfigLines& lines, const TWdWritingSystem& ws, bool isMain,
                              const TWdConfigWriteContext& context);
void AppendFontBlock(TWdConfigLines& lines, int indent, const TMzFontStyleInfo& font);
void AppendFormattingBlock(TWdConfigLines& lines, const TWdFormats& formats);
void AppendCategoriesBlock(TWdConfigLines& lines, const TWdCategories& categories);
