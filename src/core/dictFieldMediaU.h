#pragma once

#include "core/dictFieldObjectU.h"
#include "core/dictLangTextListU.h"

#include <QString>
#include <memory>
#include <vector>

class TWdDictionarySource;

enum class TWdImageType { imgOther, imgBmp, imgPng, imgJpg, imgWmf, imgEmf, imgGif, imgPcx, imgTiff };
enum class TWdPictureAlign { iaCenter, iaLeft, iaRight };

/// Whether the file name has one of the video extensions the viewer plays.
bool IsVideoFilename(const QString& fileName);
/// The picture type by the lower-cased extension.
TWdImageType ImageTypeFromFilename(const QString& fileName);

class TWdPictureFields;

/// One picture: its file name and the width the database asks for ("bird.jpg;5cm").
class TWdPictureField {
public:
    TWdPictureField(TWdPictureFields* parent, const QString& rawData);

    const QString& Filename() const { return FFilename; }
    /// The width as written ("5cm", "2in", "3\""); empty when none was given.
    const QString& WidthString() const { return FWidthString; }
    const QString& RawData() const { return FRawData; }
    TWdPictureFields* Parent() const { return FParent; }
    /// The width in centimetres; -1 without a readable width.
    double WidthInCm() const;
    /// The width with three decimals followed by "cm"; empty without a width.
    QString WidthStringInCm() const;
    TWdImageType ImageType() const { return ImageTypeFromFilename(FFilename); }
    TWdPictureAlign Align() const { return FAlign; }
    void SetAlign(TWdPictureAlign align) { FAlign = align; }
    /// The picture file, found the ways pictures are looked for; empty when missing.
    QString GetFullImagePath(const QString& databasePath) const;
    /// Pictures a browser cannot show (metafiles, PCX, GIF and other readable types) are converted once to
    /// a PNG in `tempFolder`; the PNG's name, or empty when nothing was (or could be) converted.
    QString ConvertImageIfNecessary(const QString& tempFolder, const QString& databasePath);
    const QString& ConvertedFilename() const { return FConvertedFilename; }

private:
    QString FFilename;
    QString FWidthString;
    QString FRawData;
    TWdPictureFields* FParent;
    QString FConvertedFilename;
    TWdPictureAlign FAlign = TWdPictureAlign::iaCenter;
};

/// The pictures of a run of picture fields.
class TWdPictureFields : public TWdFieldObject {
public:
    using TWdFieldObject::TWdFieldObject;
    TWdFieldType FieldType() const override { return TWdFieldType::wdImage; }

    TWdPictureField* Add(const QString& rawData);
    int Count() const { return static_cast<int>(FList.size()); }
    TWdPictureField* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    /// Drops the pictures whose file cannot be found.
    void RemoveMissing(const QString& databasePath);

private:
    std::vector<std::unique_ptr<TWdPictureField>> FList;
};

/// A file attached to an entry or sense: a video, a document, with its captions and a picture for it.
class TWdFileField {
public:
    explicit TWdFileField(const QString& fileName) : FFilename(fileName) {}

    TWdLangTextList& Captions() { return FCaptionList; }
    const TWdLangTextList& Captions() const { return FCaptionList; }
    const QString& ImageFilename() const { return FImageFilename; }
    void SetImageFilename(const QString& name) { FImageFilename = name; }
    const QString& Filename() const { return FFilename; }
    bool IsVideo() const { return IsVideoFilename(FFilename); }
    /// In the database folder, as written, or in its "Files" folder; empty when missing.
    QString GetFullFilename(const QString& databasePath) const;
    /// The picture shown for the file; without one, the program's icon for videos, ".pdf" and ".doc" files.
    QString GetFullImageFilename(const QString& databasePath) const;

private:
    TWdLangTextList FCaptionList;
    QString FImageFilename;
    QString FFilename;
};

class TWdFilesField : public TWdFieldObject {
public:
    using TWdFieldObject::TWdFieldObject;
    TWdFieldType FieldType() const override { return TWdFieldType::wdFileField; }

    TWdFileField* Add(const QString& fileName);
    int Count() const { return static_cast<int>(FList.size()); }
    TWdFileField* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    TWdFileField* Last() const { return FList.empty() ? nullptr : FList.back().get(); }
    bool HasVideo() const;
    /// Drops the files that cannot be found.
    void RemoveMissing(const QString& databasePath);

private:
    std::vector<std::unique_ptr<TWdFileField>> FList;
};
