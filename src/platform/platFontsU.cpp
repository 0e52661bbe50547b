/*
 * Answers whether a font family is installed from a family list, which stays empty unless the
 * application object is a QGuiApplication.
 */
#include "platform/platFontsU.h"

#include <QFontDatabase>
#include <QGuiApplication>

bool TPlFontList::IsInstalled(const QString& family) const {
    if (family.isEmpty())
        return false;
    return Families().contains(family, Qt::CaseInsensitive);
}

QStringList TPlQtFontList::Families() const {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    return QFontDatabase::families();
}
