/*
 * Keeps problems in the order in which they were added, and scans that list to tell whether a kind
 * occurs or to build one text.
 */
#include "base/classErrorsU.h"

#include <QStringList>
#include <algorithm>

void TMzErrors::Add(TMzErrorType type, const QString& text) {
    FItems.push_back({type, text});
}

void TMzErrors::Add(const TMzErrors& other) {
    FItems.insert(FItems.end(), other.FItems.begin(), other.FItems.end());
}

void TMzErrors::AddBlankIfNotFirst() {
    if (!FItems.empty())
        Add(TMzErrorType::erBlank, QString());
}

bool TMzErrors::HasFatalError() const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [](const TMzError& e) { return e.ErrorType == TMzErrorType::erFatal; });
}

bool TMzErrors::HasWarning() const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [](const TMzError& e) { return e.ErrorType == TMzErrorType::erWarning; });
}

// Only the separator makes the gap: the items "a", blank, "b" give "a", CR LF, CR LF, "b". An
// empty list gives an empty text.
QString TMzErrors::Text() const {
    QStringList lines;
    lines.reserve(Count());
    for (const TMzError& e : FItems)
        lines << (e.ErrorType == TMzErrorType::erBlank ? QString() : e.Text);
    return lines.join(QStringLiteral("\r\n"));
}
