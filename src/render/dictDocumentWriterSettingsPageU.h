#pragma once

#include <QtGlobal>
#include <algorithm>
#include <functional>

/// Paper size, margins, gutter and columns of an exported document. Lengths are centimetres, never below 0;
/// the paper size is a Windows paper code (1 Letter, 9 A4, 11 A5, 13 B5, 256 custom).
class TMzPageSettings {
public:
    /// The default printer's paper size, else A4.
    TMzPageSettings();

    bool Equals(const TMzPageSettings& other) const;
    void Assign(const TMzPageSettings& source) { *this = source; }

    /// Width and height of the paper: Letter, A5, B5 and custom by their code, A4 for every other code.
    double GetPageWidth() const;
    double GetPageHeight() const;

    quint32 NumColumns() const { return FNumColumns; }
    /// 1 to 10; a value outside is taken as the nearest of those.
    void SetNumColumns(quint32 value) { FNumColumns = std::clamp<quint32>(value, 1, 10); }
    bool IsLineBetweenColumns() const { return FIsLineBetweenColumns; }
    void SetIsLineBetweenColumns(bool value) { FIsLineBetweenColumns = value; }
    double MarginTop() const { return FMarginTop; }
    void SetMarginTop(double value) { FMarginTop = std::max(0.0, value); }
    double MarginLeft() const { return FMarginLeft; }
    void SetMarginLeft(double value) { FMarginLeft = std::max(0.0, value); }
    double MarginBottom() const { return FMarginBottom; }
    void SetMarginBottom(double value) { FMarginBottom = std::max(0.0, value); }
    double MarginRight() const { return FMarginRight; }
    void SetMarginRight(double value) { FMarginRight = std::max(0.0, value); }
    double GutterMargin() const { return FGutterMargin; }
    void SetGutterMargin(double value) { FGutterMargin = std::max(0.0, value); }
    bool MirrorMargins() const { return FMirrorMargins; }
    void SetMirrorMargins(bool value) { FMirrorMargins = value; }
    qint32 PaperSize() const { return FPaperSize; }
    void SetPaperSize(qint32 value) { FPaperSize = value; }
    double CustomPaperWidth() const { return FCustomPaperWidth; }
    void SetCustomPaperWidth(double value) { FCustomPaperWidth = value; }
    double CustomPaperHeight() const { return FCustomPaperHeight; }
    void SetCustomPaperHeight(double value) { FCustomPaperHeight = value; }

    static constexpr qint32 kPaperLetter = 1;
    static constexpr qint32 kPaperA4 = 9;
    static constexpr qint32 kPaperA5 = 11;
    static constexpr qint32 kPaperB5 = 13;
    static constexpr qint32 kPaperCustom = 256;

    /// Gives the default printer's paper code, or 0 or less when it cannot be read. The engine knows no
    /// printers: the program puts a source in place at start; without one every default is A4.
    using TPaperSizeSource = std::function<qint32()>;
    static void SetDefaultPaperSizeSource(TPaperSizeSource source);
    static qint32 DefaultPaperSize();

private:
    quint32 FNumColumns = 0;
    bool FIsLineBetweenColumns = true;
    double FMarginTop = 2.0;
    double FMarginLeft = 1.8;
    double FMarginBottom = 2.0;
    double FMarginRight = 1.8;
    double FGutterMargin = 0.0;
    bool FMirrorMargins = false;
    qint32 FPaperSize = kPaperA4;
    double FCustomPaperWidth = 21.0;
    double FCustomPaperHeight = 29.7;
};

/// Puts another default paper size source in place for its lifetime (tests).
class TMzScopedPaperSizeSource {
public:
    explicit TMzScopedPaperSizeSource(TMzPageSettings::TPaperSizeSource source);
    ~TMzScopedPaperSizeSource();
    TMzScopedPaperSizeSource(const TMzScopedPaperSizeSource&) = delete;
    TMzScopedPaperSizeSource& operator=(const TMzScopedPaperSizeSource&) = delete;

private:
    TMzPageSettings::TPaperSizeSource FSaved;
};
