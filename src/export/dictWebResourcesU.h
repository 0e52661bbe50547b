#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// What a web site export writes besides its pages: the scripts, the icons, and the helpers that keep
/// text from the lexicon inert wherever it lands (a script, a folder name).
namespace WdWeb {

/// javascript/hi.js: `fragHLload()` highlights the element named by the page's fragment.
QString HighlightScript();
/// javascript/KolboAudioPop.js: `KolboAudioPop(filedesc, filepath, WindowNumber)` plays a sound in a
/// small window of its own.
QString AudioPopScript();
/// javascript/index-go.js: `go(page, entry)` shows an entry in the frame beside an index.
QString IndexGoScript();
/// javascript/ua.js: the little browser detection the frameset pages ask about.
QString BrowserScript();
/// javascript/ftiens4.js: the tree menu (`gFld`, `insFld`, `insDoc`, `initializeDocument`).
QString TreeScript();
/// javascript/search.js: the offline search over the index that `searchIndex.js` assigns.
QString SearchScript();

/// The names of the twelve tree icons, in resource order.
const QStringList& TreeIconNames();
/// A tree icon (a small GIF).
QByteArray TreeIcon();
/// images/sound-icon.png, drawn here so that a site never links a missing icon.
QByteArray SoundIcon();

/// A JavaScript string literal in double quotes that holds `text`, and nothing that could end the
/// string, the script element or the line.
QString JsString(const QString& text);
/// A name that is one path component and cannot leave its folder: never "." or "..", no separator, no
/// leading dot, never empty (`fallback` then). `forLinks` keeps ASCII letters, digits, "-", "_" and "."
/// only, so the name can stand in a link unencoded; otherwise only what file systems refuse (separators,
/// control characters, `:*?"<>|`) becomes "_".
QString SafePathComponent(const QString& name, const QString& fallback, bool forLinks);

} // namespace WdWeb
