/*
 * Works out the paper dimensions of an exported page and where its default paper size comes from.
 * A process-wide function supplies the default code, which the constructor asks for once; width
 * and height are then looked up from the code at each call. The scope class swaps that function
 * and puts the former one back.
 */
#include "render/dictDocumentWriterSettingsPageU.h"

#include <utility>

namespace {
// As a function static the source is constructed before its first use, even by page settings
// created during static initialisation.
TMzPageSettings::TPaperSizeSource& PaperSizeSource() {
    static TMzPageSettings::TPaperSizeSource source;
    return source;
}

struct TPaperDimensions {
    double Width;
    double Height;
};

TPaperDimensions Dimensions(const TMzPageSettings& page) {
    switch (page.PaperSize()) {
    case TMzPageSettings::kPaperLetter:
        return {21.59, 27.94};
    case TMzPageSettings::kPaperA5:
        return {14.8, 21.0};
    case TMzPageSettings::kPaperB5:
        return {18.2, 25.7};
    case TMzPageSettings::kPaperCustom:
        return {page.CustomPaperWidth(), page.CustomPaperHeight()};
    // Serves A4 and codes without a case of their own; code 5, for example, also gives 21.0 by
    // 29.7.
    default:
        return {21.0, 29.7};
    }
}
} // namespace

// The code is fixed at construction, so a source set later does not change existing objects.
TMzPageSettings::TMzPageSettings() : FPaperSize(DefaultPaperSize()) {
}

bool TMzPageSettings::Equals(const TMzPageSettings& other) const {
    return FNumColumns == other.FNumColumns && FIsLineBetweenColumns == other.FIsLineBetweenColumns &&
           FMarginTop == other.FMarginTop && FMarginLeft == other.FMarginLeft &&
           FMarginBottom == other.FMarginBottom && FMarginRight == other.FMarginRight &&
           FGutterMargin == other.FGutterMargin && FMirrorMargins == other.FMirrorMargins &&
           FPaperSize == other.FPaperSize && FCustomPaperWidth == other.FCustomPaperWidth &&
           FCustomPaperHeight == other.FCustomPaperHeight;
}

double TMzPageSettings::GetPageWidth() const {
    return Dimensions(*this).Width;
}

double TMzPageSettings::GetPageHeight() const {
    return Dimensions(*this).Height;
}

void TMzPageSettings::SetDefaultPaperSizeSource(TPaperSizeSource source) {
    PaperSizeSource() = std::move(source);
}

qint32 TMzPageSettings::DefaultPaperSize() {
    const TPaperSizeSource& source = PaperSizeSource();
    // No source counts as 0, and 0 or less becomes A4, code 9.
    const qint32 code = source ? source() : 0;
    return code > 0 ? code : kPaperA4;
}

TMzScopedPaperSizeSource::TMzScopedPaperSizeSource(TMzPageSettings::TPaperSizeSource source)
    : FSaved(PaperSizeSource()) {
    PaperSizeSource() = std::move(source);
}

TMzScopedPaperSizeSource::~TMzScopedPaperSizeSource() {
    PaperSizeSource() = std::move(FSaved);
}
