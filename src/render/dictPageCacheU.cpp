/*
 * Stores each page in its own heap block, so pointers handed out survive the vector's growth, and
 * finds pages by linear search.
 */
#include "render/dictPageCacheU.h"

TWdCachedPage* TWdCachedPages::Add(const QString& title, const QStringList& html, const TWdLinkList& links) {
    FPages.push_back(std::make_unique<TWdCachedPage>(TWdCachedPage{title, html, links}));
    return FPages.back().get();
}

TWdCachedPage* TWdCachedPages::GetPageFromTitle(const QString& title) const {
    for (const auto& page : FPages)
        if (page->Title == title)
            return page.get();
    return nullptr;
}
