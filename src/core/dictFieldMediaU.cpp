/*
 * Holds the picture and attached-file fields of a dictionary and turns their stored names into
 * usable paths. A picture field splits its raw text into a file name and a width when it is built,
 * and can convert its image to PNG on request. File types are judged by the name's suffix alone,
 * without opening the file. Both list classes own their items and can drop those whose file does
 * not resolve against the database path.
 */
#include "core/dictFieldMediaU.h"

#include "core/dictMediaPathsU.h"
#include "platform/platDataFolderU.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
QString LowerSuffix(const QString& fileName) {
    // Takes what follows the last dot, in lower case: "Photo.JPG" gives "jpg", and a name without
    // a dot gives an empty string.
    return QFileInfo(MediaBareFileName(fileName)).suffix().toLower();
}

QString ProgramFolder() {
    return PlDataFolder();
}

/// The width part of a picture field: the text between the first and the second ";", when it names a unit.
QString WidthFromRaw(const QString& raw) {
    const qsizetype first = raw.indexOf(u';');
    if (first < 0)
        return QString();
    // For "cat.jpg;5cm;left" the text after the first ";" is "5cm;left" and its first section
    // "5cm" is the width. "cat.jpg;5" has no unit and gives an empty string.
    const QString width = raw.mid(first + 1).section(u';', 0, 0).trimmed();
    const QString lower = width.toLower();
    const bool hasUnit =
        lower.endsWith(u"cm") || lower.endsWith(u'"') || lower.endsWith(u"inch") || lower.endsWith(u"in");
    return hasUnit ? width : QString();
}
} // namespace

bool IsVideoFilename(const QString& fileName) {
    static const QStringList video = {u"mov"_s, u"avi"_s, u"mpeg"_s, u"mpg"_s, u"mp4"_s, u"movie"_s,
                                      u"3g2"_s, u"3gp"_s, u"3gp2"_s, u"amc"_s, u"qt"_s};
    return video.contains(LowerSuffix(fileName));
}

TWdImageType ImageTypeFromFilename(const QString& fileName) {
    const QString ext = LowerSuffix(fileName);
    if (ext == u"bmp")
        return TWdImageType::imgBmp;
    if (ext == u"png")
        return TWdImageType::imgPng;
    if (ext == u"jpg" || ext == u"jpeg")
        return TWdImageType::imgJpg;
    if (ext == u"wmf")
        return TWdImageType::imgWmf;
    if (ext == u"emf")
        return TWdImageType::imgEmf;
    if (ext == u"gif")
        return TWdImageType::imgGif;
    if (ext == u"pcx")
        return TWdImageType::imgPcx;
    if (ext == u"tif" || ext == u"tiff")
        return TWdImageType::imgTiff;
    // Unlisted and missing suffixes both end up here, and ConvertImageIfNecessary then tries to
    // convert the picture.
    return TWdImageType::imgOther;
}

TWdPictureField::TWdPictureField(TWdPictureFields* parent, const QString& rawData)
    : FFilename(PictureFileName(rawData)), FWidthString(WidthFromRaw(rawData)), FRawData(rawData),
      FParent(parent) {
}

double TWdPictureField::WidthInCm() const {
    QString number = FWidthString.toLower();
    // Inches are assumed until "cm" is found: "2in" becomes 2 * 2.54 = 5.08, while "2cm" stays 2.
    double factor = 2.54;
    if (number.endsWith(u"cm")) {
        number.chop(2);
        factor = 1;
    } else if (number.endsWith(u"inch")) {
        number.chop(4);
    } else if (number.endsWith(u"in") || number.endsWith(u'"')) {
        number.chop(number.endsWith(u'"') ? 1 : 2);
    } else {
        return -1;
    }
    bool ok = false;
    // The C locale reads a decimal point whatever the user's regional settings are.
    const double value = QLocale::c().toDouble(number.trimmed(), &ok);
    // Unreadable, zero and negative widths all give -1, the same as a missing unit.
    return ok && value > 0 ? value * factor : -1;
}

QString TWdPictureField::WidthStringInCm() const {
    const double width = WidthInCm();
    // Three decimals are written, so "2in" comes out as "5.080cm".
    return width < 0 ? QString() : QString::number(width, 'f', 3) + u"cm"_s;
}

QString TWdPictureField::GetFullImagePath(const QString& databasePath) const {
    return ::GetFullImagePath(FFilename, databasePath);
}

// Returns the path of a PNG copy in `tempFolder`. An empty result means either that the format is
// kept as it is or that no copy could be made.
QString TWdPictureField::ConvertImageIfNecessary(const QString& tempFolder, const QString& databasePath) {
    switch (ImageType()) {
    case TWdImageType::imgBmp:
    case TWdImageType::imgPng:
    case TWdImageType::imgJpg:
    case TWdImageType::imgTiff:
        return QString();
    default:
        break;
    }
    const QString source = GetFullImagePath(databasePath);
    if (source.isEmpty() || tempFolder.isEmpty())
        return QString();
    // Only the last suffix is replaced: "a.b.gif" becomes "a.b.png".
    const QString target =
        QDir(tempFolder).filePath(QFileInfo(MediaBareFileName(FFilename)).completeBaseName() + u".png"_s);
    // A target that already exists is reused without decoding the source again.
    if (!QFileInfo::exists(target)) {
        QImageReader reader(source);
        const QImage image = reader.read();
        // The image is null when Qt cannot read the file or has no support for its format.
        if (image.isNull())
            return QString();
        QImageWriter writer(target, "png");
        writer.setCompression(1);
        if (!writer.write(image))
            return QString();
    }
    // Reached only with a target in place, so a failed conversion leaves the previous value
    // unchanged.
    FConvertedFilename = target;
    return target;
}

TWdPictureField* TWdPictureFields::Add(const QString& rawData) {
    FList.push_back(std::make_unique<TWdPictureField>(this, rawData));
    // The list keeps ownership. Each picture is allocated separately, so the pointer stays valid
    // as the list grows, until the picture is removed.
    return FList.back().get();
}

void TWdPictureFields::RemoveMissing(const QString& databasePath) {
    // Removal destroys the picture, so pointers to it must not be kept across this call; the rest
    // keep their order.
    std::erase_if(FList,
                  [&](const auto& picture) { return picture->GetFullImagePath(databasePath).isEmpty(); });
}

QString TWdFileField::GetFullFilename(const QString& databasePath) const {
    return GetFullAttachedFilename(FFilename, databasePath);
}

QString TWdFileField::GetFullImageFilename(const QString& databasePath) const {
    // The field's own image wins if it resolves; otherwise an icon is chosen by file type, and a
    // type without one, such as "txt", gives an empty string.
    const QString image = GetFullAttachedFilename(FImageFilename, databasePath);
    if (!image.isEmpty())
        return image;
    QString icon;
    if (IsVideo())
        icon = u"mov-icon.png"_s;
    else if (LowerSuffix(FFilename) == u"pdf")
        icon = u"pdf-icon.png"_s;
    else if (LowerSuffix(FFilename) == u"doc")
        icon = u"doc-icon.png"_s;
    // The icon path is only put together here, without checking that the file exists.
    return icon.isEmpty() ? QString() : QDir(ProgramFolder()).filePath(u"Display/Icons/"_s + icon);
}

TWdFileField* TWdFilesField::Add(const QString& fileName) {
    FList.push_back(std::make_unique<TWdFileField>(fileName));
    return FList.back().get();
}

bool TWdFilesField::HasVideo() const {
    return std::any_of(FList.begin(), FList.end(), [](const auto& file) { return file->IsVideo(); });
}

void TWdFilesField::RemoveMissing(const QString& databasePath) {
    // Judged by the attached file alone; a missing preview image does not remove the field.
    std::erase_if(FList, [&](const auto& file) { return file->GetFullFilename(databasePath).isEmpty(); });
}
