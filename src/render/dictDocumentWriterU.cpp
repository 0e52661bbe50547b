/*
 * Supplies the plain behaviour of a document writer: text passes through unchanged and no document
 * is produced. Formatting helpers forward to free functions, while the display mode and formats
 * come from the settings and dictionary, either of which may be absent.
 */
#include "render/dictDocumentWriterU.h"

#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "text/dictFormattingCodesU.h"

// Targets are not checked for duplicates, so adding the same one twice makes two links. An entry
// link leaves the category null, and the other overload does the reverse.
int TWdLinkList::Add(const QString& target, TWdEntry* entry) {
    FList.push_back({target, entry, nullptr});
    return Count() - 1;
}

int TWdLinkList::Add(const QString& target, TWdCategory* category) {
    FList.push_back({target, nullptr, category});
    return Count() - 1;
}

QString TWdDocumentWriter::FormatText(const QString& text) {
    return text;
}

QString TWdDocumentWriter::EscapeText(const QString& text) {
    return text;
}

bool TWdDocumentWriter::WriteDocument(TWdProgress*) {
    return false;
}

void TWdDocumentWriter::ParseAllDeferredFields() const {
    if (FDictionary)
        FDictionary->ParseAllDeferredFields();
}

QString TWdDocumentWriter::RemoveFormatting(const QString& text) {
    // Without a dictionary there are no user style tags to pass on.
    if (!FDictionary)
        return RemoveFormattingCodes(text, {});
    return RemoveFormattingCodes(text, FDictionary->UserStyleTags());
}

TWdDisplayMode TWdDocumentWriter::DisplayMode() const {
    return FSettings ? FSettings->DisplayMode() : TWdDisplayMode::dmInternalAlpha;
}

void TWdDocumentWriter::SetDisplayMode(TWdDisplayMode mode) {
    // Without settings the mode is dropped, and DisplayMode goes on returning dmInternalAlpha.
    if (FSettings)
        FSettings->SetDisplayMode(mode);
}

const TWdFormats* TWdDocumentWriter::Formats() const {
    // Null without a dictionary, so callers must check; otherwise the formats still belong to the
    // dictionary's settings.
    return FDictionary ? &FDictionary->Settings().Formats() : nullptr;
}

QString TWdDocumentWriter::AddFormat(const QString& text, const QString& code, const QString& startFormat,
                                     const QString& endFormat) {
    return ::AddFormat(text, code, startFormat, endFormat);
}

QString TWdDocumentWriter::AddFormatByRegEx(const QString& text, const QString& code, int options,
                                            const QString& startFormat, const QString& endFormat) {
    TWdFormatOptions flags;
    // Bit 1 selects the colon type and bit 2 the bar type, so 3 selects both; other bits are
    // ignored.
    if (options & 1)
        flags |= foColonType;
    if (options & 2)
        flags |= foBarType;
    return ::AddFormatByRegEx(text, code, startFormat, endFormat, flags);
}

QString TWdDocumentWriter::RemoveFormattingCode(const QString& text, const QString& code) {
    // The leading "::" is needed: without it this method would call itself endlessly.
    return ::RemoveFormattingCode(text, code);
}

QString TWdDocumentWriter::ReplaceTagPair(const QString& text, const QString& tag, const QString& start,
                                          const QString& end) {
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    // Both tags must occur, or a lone one would be converted without its partner. With tag "b",
    // "[" and "]", "<b>x</b>" becomes "[x]" while "<b>x" stays as it is. Order and number of tags
    // are not compared.
    if (!text.contains(open) || !text.contains(close))
        return text;
    QString result = text;
    result.replace(open, start);
    result.replace(close, end);
    return result;
}
