#pragma once

#include <QHash>
#include <QString>

/// The rules of a page's style sheets that name a class ("p.wdLexEntryPara", ".fragment"), by element
/// name and class; the element name is lower case and empty for a rule of every element.
class TWgClassRules {
public:
    /// Reads every rule of a style sheet's text; later rules come after earlier ones.
    void AddStyleSheet(const QString& css);
    /// The declarations for an element of that class: those of ".class" and then those of "tag.class".
    QString Declarations(const QString& tag, const QString& className) const;

private:
    QHash<QString, QString> FRules;
};

/// One declaration's value in a declaration list ("margin-left:1px;color:red"), the last one that sets it;
/// empty when none does.
QString CssDeclaration(const QString& declarations, const QString& property);
/// The declarations without those of `property`.
QString WithoutCssDeclaration(const QString& declarations, const QString& property);

/// The length declarations of a style text (a style attribute or style sheet) in pixels; font sizes are
/// left in points, which QTextDocument reads.
QString CssLengthsToPixels(const QString& css, double dpi);

/// The Unicode text of characters written in the Symbol font (its arrows, Greek letters and signs).
QString SymbolFontToUnicode(const QString& text);
