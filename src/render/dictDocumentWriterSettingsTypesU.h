#pragma once

#include "core/dictFieldMediaU.h"
#include "style/classDocumentStylesU.h"
#include "text/dictWritingSystemU.h"

#include <QtGlobal>

/// What the current writer produces. The first three are the main window's own views; every mode from
/// dmExportToDocLexicon on is an export.
enum class TWdDisplayMode : quint8 {
    dmInternalAlpha,
    dmInternalEntry,
    dmInternalCategory,
    dmExportToDocLexicon,
    dmExportToDocClassified,
    dmExportToDocIndex,
    dmExportToWebPageFramed,
    dmExportToWebPageFrameless,
};

/// The two modes of the web-site export.
constexpr bool IsWebMode(TWdDisplayMode mode) {
    return mode == TWdDisplayMode::dmExportToWebPageFramed ||
           mode == TWdDisplayMode::dmExportToWebPageFrameless;
}

/// The modes that write whole entries with their pictures: the alphabetical and classified documents and the
/// web site (an index document lists words only).
constexpr bool IsEntryExportMode(TWdDisplayMode mode) {
    return mode == TWdDisplayMode::dmExportToDocLexicon || mode == TWdDisplayMode::dmExportToDocClassified ||
           IsWebMode(mode);
}

/// The three modes of the document exports (alphabetical, classified, index).
constexpr bool IsDocumentMode(TWdDisplayMode mode) {
    return mode == TWdDisplayMode::dmExportToDocLexicon || mode == TWdDisplayMode::dmExportToDocClassified ||
           mode == TWdDisplayMode::dmExportToDocIndex;
}

enum class TWdDocType : quint8 { dtRTF, dtOfficeOpenXml, dtKovaXml, dtOpenOffice };

/// Which pictures, or which sound files, an export takes.
enum class TWdImageChoice : quint8 { imcNone, imcAll, imcIncludeMatchingText, imcOmitMatchingText };

enum class TWdImageWidthMode : quint8 { imwAlwaysUseDefault, imwUseDefaultIfWidthNotSpecified };

enum class TWdImagePosition : quint8 { impBeforeEntry, impAfterEntry, impBeforeSense, impAfterSense };

enum class TWdRunMacrosOn : quint8 { rmOnLoad, rmOnPrint };
using TWdRunMacrosOnSet = TWdEnumSet<TWdRunMacrosOn>;

enum class TWdAudioFileType : quint8 { audMp3, audWav };
using TWdAudioFileTypes = TWdEnumSet<TWdAudioFileType>;

enum class TWdAudioLinkStyle : quint8 { alsSimple, alsAudioPlayerPopup };

using TWdImageTypes = TWdEnumSet<TWdImageType>;
