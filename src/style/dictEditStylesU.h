#pragma once

#include <QString>
#include <memory>
#include <vector>

class TMzFontStyleInfo;
class TWdEditStyle;
class TWdFormat;
class TWdUserStyleFormat;
class TWdWritingSystem;

/// A group of edit styles, usually those of one writing system, as the style dialogs show them.
class TWdEditStyles {
public:
    TWdEditStyles();
    ~TWdEditStyles();
    TWdEditStyles(const TWdEditStyles&) = delete;
    TWdEditStyles& operator=(const TWdEditStyles&) = delete;

    /// Appends an owned edit style for `format`; its sample text is "Sample" in `locale`.
    TWdEditStyle* Add(TWdFormat* format, const QString& caption = {},
                      const QString& locale = QStringLiteral("en"));
    void Delete(int index);
    void Clear();
    /// Its own caption, else its writing system's output name, else "Other" in `locale`.
    QString GetCaption(const QString& locale = QStringLiteral("en")) const;

    int Count() const { return static_cast<int>(FList.size()); }
    TWdEditStyle* Item(int i) const { return FList[static_cast<size_t>(i)].get(); }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value) { FCaption = value; }
    /// Borrowed; null for a group of no writing system.
    TWdWritingSystem* Lang() const { return FLang; }
    void SetLang(TWdWritingSystem* value) { FLang = value; }

private:
    std::vector<std::unique_ptr<TWdEditStyle>> FList;
    QString FCaption;
    TWdWritingSystem* FLang = nullptr;
};

/// One entry of the style dialogs: a format with its caption and sample, and possibly child entries.
class TWdEditStyle {
public:
    explicit TWdEditStyle(const QString& locale = QStringLiteral("en"));
    TWdEditStyle(const TWdEditStyle&) = delete;
    TWdEditStyle& operator=(const TWdEditStyle&) = delete;

    /// The style of the format's first view, or null.
    TMzFontStyleInfo* GetFontInfo() const;
    /// The style of the format's multiple-entry view, or null.
    TMzFontStyleInfo* GetSmallFontInfo() const;
    /// The format when it is a user style, else null.
    TWdUserStyleFormat* GetUserStyleFormat() const;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value) { FCaption = value; }
    QString Description() const { return FDescription; }
    void SetDescription(const QString& value) { FDescription = value; }
    /// Borrowed.
    TWdFormat* Format() const { return FFormat; }
    void SetFormat(TWdFormat* value) { FFormat = value; }
    QString SampleText() const { return FSampleText; }
    void SetSampleText(const QString& value) { FSampleText = value; }
    int Effects() const { return FEffects; }
    void SetEffects(int value) { FEffects = value; }
    bool CanDelete() const { return FCanDelete; }
    void SetCanDelete(bool value) { FCanDelete = value; }
    TWdWritingSystem* Lang() const { return FLang; }
    void SetLang(TWdWritingSystem* value) { FLang = value; }
    TWdEditStyles& Children() { return FChildren; }
    const TWdEditStyles& Children() const { return FChildren; }

private:
    QString FCaption;
    QString FDescription;
    TWdFormat* FFormat = nullptr;
    QString FSampleText;
    int FEffects = 0;
    bool FCanDelete = false;
    TWdWritingSystem* FLang = nullptr;
    TWdEditStyles FChildren;
};

/// The groups of the style dialogs, owned.
class TWdEditStylesList {
public:
    TWdEditStyles* Add(TWdWritingSystem* ws);
    TWdEditStyles* Add(const QString& caption);
    /// The first group of `ws`, or null.
    TWdEditStyles* GetEditStylesFromLanguage(const TWdWritingSystem* ws) const;
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    TWdEditStyles* Item(int i) const { return FList[static_cast<size_t>(i)].get(); }

private:
    std::vector<std::unique_ptr<TWdEditStyles>> FList;
};
