#pragma once

#include "render/dictDocumentWriterU.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

/// One built page kept for showing again: its lines and the targets of its links.
struct TWdCachedPage {
    QString Title;
    QStringList Html;
    TWdLinkList Links;
};

/// The letter pages built so far, by title. Pages stay until the whole cache is cleared: a display switch
/// or another lexicon makes every one of them stale at once.
class TWdCachedPages {
public:
    /// Keeps copies of the lines and links under the title; the page stays where it is until Clear.
    TWdCachedPage* Add(const QString& title, const QStringList& html, const TWdLinkList& links);
    /// The first page of exactly that title, or null.
    TWdCachedPage* GetPageFromTitle(const QString& title) const;
    int Count() const { return static_cast<int>(FPages.size()); }
    void Clear() { FPages.clear(); }

private:
    std::vector<std::unique_ptr<TWdCachedPage>> FPages;
};
