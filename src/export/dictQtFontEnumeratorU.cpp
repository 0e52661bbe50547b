/*
 * Looks a family up in Qt's font database and turns it into font table faces, one for each row of
 * a fixed charset table whose writing system the family supports. Without a GUI application, or
 * when no installed name matches, the result is empty. The faces of one family share its name and
 * pitch and differ in charset and script name.
 */
#include "export/dictQtFontEnumeratorU.h"

#include <QFontDatabase>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {
struct TCharsetOf {
    QFontDatabase::WritingSystem System;
    int Charset;
    const char16_t* Script;
};

// The Windows character set that stands for each writing system a family supports.
const TCharsetOf kCharsets[] = {
    {QFontDatabase::Latin, fcAnsi, u"Western"},
    {QFontDatabase::Greek, 161, u"Greek"},
    {QFontDatabase::Cyrillic, 204, u"Cyrillic"},
    {QFontDatabase::Vietnamese, 163, u"Vietnamese"},
    {QFontDatabase::Hebrew, fcHebrew, u"Hebrew"},
    {QFontDatabase::Arabic, fcArabic, u"Arabic"},
    {QFontDatabase::Thai, 222, u"Thai"},
    {QFontDatabase::SimplifiedChinese, 134, u"CHINESE_GB2312"},
    {QFontDatabase::TraditionalChinese, 136, u"CHINESE_BIG5"},
    {QFontDatabase::Japanese, 128, u"Japanese"},
    {QFontDatabase::Korean, 129, u"Hangul"},
    {QFontDatabase::Symbol, fcSymbol, u"Symbol"},
};
} // namespace

TMzFontFamilyFonts TWdQtFontEnumerator::EnumerateFamily(const QString& family) const {
    if (family.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    const QStringList families = QFontDatabase::families();
    const auto found = std::find_if(families.begin(), families.end(), [&](const QString& name) {
        return name.compare(family, Qt::CaseInsensitive) == 0;
    });
    if (found == families.end())
        return {};
    const bool fixed = QFontDatabase::isFixedPitch(*found);
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(*found);
    TMzFontFamilyFonts faces;
    auto add = [&](int charset, const QString& script) {
        // The name stored is the database's spelling, not the caller's: a request for "arial"
        // gives faces named "Arial" if that is how it is installed.
        faces.push_back(TMzFontFamilyFont{*found, fixed ? ffModern : ffDontCare, charset,
                                          fixed ? fpFixed : fpVariable, script, 400});
    };
    for (const TCharsetOf& row : kCharsets)
        if (systems.contains(row.System))
            add(row.Charset, QString::fromUtf16(row.Script));
    // An installed family that matches no row still gets one face, because an empty result means
    // the family was not found.
    if (faces.empty())
        add(fcAnsi, u"Western"_s);
    return faces;
}

// Built on the first call and shared by later ones, so callers keep a reference and never delete
// it.
const TMzFontEnumerator& DefaultFontEnumerator() {
    static const TWdQtFontEnumerator enumerator;
    return enumerator;
}
