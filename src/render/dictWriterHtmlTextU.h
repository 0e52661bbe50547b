#pragma once

#include <QString>

// Text helpers of the HTML writers. Markup that a writer generates travels through the formatting of a
// field text in a protected form, made of Unicode noncharacters. Noncharacters never occur in lexicon
// data, and every text is stripped of them before formatting, so field text cannot forge markup.
namespace WdHtml {

constexpr char16_t kTagOpen = 0xFDD0;
constexpr char16_t kTagClose = 0xFDD1;
constexpr char16_t kQuote = 0xFDD2;
constexpr char16_t kSemicolon = 0xFDD3;
constexpr char16_t kNbsp = 0xFDD4;
constexpr char16_t kHighlightStart = 0xFDD5;
constexpr char16_t kHighlightEnd = 0xFDD6;
constexpr char16_t kUnderscore = 0xFDD7;

/// Encoding flags of `EncodeHtml`.
enum TEncodeFlag : int {
    /// Inline formatting tags of the allow-list pass as markup when balanced.
    efMarkup = 1,
    /// U+00A0 to U+00FF as named entities.
    efNamedEntities = 2,
    /// Characters above U+00FF copied rather than written as character references.
    efKeepWide = 4,
};

/// Removes every noncharacter (U+FDD0 to U+FDEF and the last two code points of each plane) and the
/// control characters other than tab, line feed and carriage return.
QString StripNoncharacters(const QString& text);

/// Escapes text for HTML element content. With efMarkup, the tags b, i, u, sub, sup, em, strong, br
/// without attributes and span with a class attribute only are kept when their opening and closing tags
/// balance; any other tag, or one that does not balance, is shown as its whole text. With `protectedTags`
/// the kept tags come out in the protected form; noncharacters in the input are copied unchanged.
QString EncodeHtml(const QString& text, int flags, bool protectedTags = false);

/// The HTML 4 entity name of a character from U+00A0 to U+00FF; empty for any other.
QString EntityName(QChar ch);

/// Escapes a value for a double-quoted attribute.
QString EscapeAttribute(const QString& text);

/// Generated markup in the protected form: tag brackets and underscores as noncharacters.
QString Protect(const QString& markup);
/// The protected form back to markup.
QString Unprotect(const QString& text);

/// A style-sheet class name made of a writing-system output name or a user-style code: every character
/// other than a letter, digit, "-" or "_" becomes "_". The style sheet and the page use this one rule.
QString CssClassName(const QString& name);
/// A font family name that cannot leave its quoted CSS string.
QString CssFontFamily(const QString& family);

/// A local file as a fully percent-encoded file URL.
QString FileUrl(const QString& path);

/// A length in centimetres: point as decimal separator whatever the locale, rounded to three significant
/// digits and written with three digits after the point ("0.200", "1.200").
QString FormatCentimetres(double value);

/// The word without its trailing digits and spaces ("ba1" -> "ba").
QString WithoutTrailingDigits(const QString& word);
/// The word without its trailing digits only.
QString WithoutTrailingNumber(const QString& word);
/// The decimal number at the end of the word; 0 when there is none.
int TrailingNumber(const QString& word);

} // namespace WdHtml
