#pragma once

#include <QPoint>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

/// Clicks with the mouse on the middle of the first link of the viewer whose href is `href`, as a user
/// would; false when the page has no such link.
inline bool ClickLink(QTextBrowser& view, const QString& href) {
    QTextDocument* document = view.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref() != href)
                continue;
            // The middle of the link's first character: the cursor rectangles before and after it.
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            const QRect before = view.cursorRect(cursor);
            cursor.setPosition(fragment.position() + 1);
            const QPoint point((before.center().x() + view.cursorRect(cursor).center().x()) / 2,
                               before.center().y());
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
            return true;
        }
    }
    return false;
}
