#pragma once

#include <QString>

/// What the viewer needs to know to turn a page into HTML it lays out as a browser would.
struct TWgPageAdapterOptions {
    /// The lexicon's folder: relative picture names are found there.
    QString Folder;
    /// The width (pixels) that percentage widths of pictures are taken of; 0 leaves them as written.
    int AvailableWidth = 0;
    /// Pixels per inch the physical lengths (cm, mm, in, pt, pc) are turned into pixels with.
    double Dpi = 96.0;
};

struct TWgAdaptedPage {
    QString Html;
    /// Whether the page has percentage widths of pictures, so that it must be adapted again when the
    /// available width changes.
    bool DependsOnWidth = false;
};

/// Rewrites a page of the engine into HTML that QTextDocument lays out as the page means it: physical
/// lengths become pixels (it reads no other unit), the layout rules of paragraph and cell classes go into
/// each element's style (its class selectors carry fonts but not all layout), percentage picture widths
/// become pixels, the Symbol-font arrow becomes its Unicode character, right-to-left and left-to-right spans
/// become directional isolates, relative pictures are found in the lexicon's folder, and homonym-number
/// subscripts keep the size the page gives them. The engine's own HTML is left as it is: it is also exported.
TWgAdaptedPage AdaptPage(const QString& html, const TWgPageAdapterOptions& options);
