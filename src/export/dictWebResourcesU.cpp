/*
 * Builds the fixed parts of the site as values: the JavaScript sources as raw strings, the icons
 * as bytes, and two filters for lexicon text. Nothing here touches the disk or keeps state beyond
 * constant tables, so the functions can be called in any order. The scripts meet in the browser
 * through shared names: the index script and the tree menu both aim at a frame called basefrm, and
 * the index script calls the highlighter's fragHLload inside it. Renaming one of these in a single
 * script breaks the others without any compile error.
 */
#include "export/dictWebResourcesU.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace WdWeb {

// The highlight is a class name appended last to the element's own, and it is taken off again by a
// pattern anchored at the end of the class list. Code that appends another class after it would
// leave the old highlight in place. The previous element is cleared before the new fragment is
// looked up, so an empty or unknown fragment leaves nothing highlighted.
QString HighlightScript() {
    return uR"js(// Highlights the element that the page's fragment names, and follows the fragment when it changes.
var fragHLcurrent = null;
function fragHLload() {
  if (fragHLcurrent) {
    fragHLcurrent.className = fragHLcurrent.className.replace(/ ?fragment$/, '');
    fragHLcurrent = null;
  }
  var id = (location.hash || '').replace(/^#/, '');
  if (!id) return;
  var el = document.getElementById(id);
  if (!el) return;
  el.className = (el.className ? el.className + ' ' : '') + 'fragment';
  fragHLcurrent = el;
  if (el.scrollIntoView) el.scrollIntoView();
}
if (window.addEventListener) {
  window.addEventListener('load', fragHLload, false);
  window.addEventListener('hashchange', fragHLload, false);
}
)js"_s;
}

// The window's name ends in WindowNumber, so calls with the same number reuse one window. When the
// browser refuses to open it, the current page goes to the sound file instead. Spaces are decoded
// before encodeURI so that they are not encoded twice: "a%20b.wav" becomes "a b.wav", is typed
// audio/x-wav, and is written as "a%20b.wav" again. An unlisted extension counts as audio/mpeg.
// Both texts are escaped because they go into document.write, with the ampersand first, or the
// entities made by the later steps would be escaped too.
QString AudioPopScript() {
    return uR"js(// Plays a sound in a small window of its own, reused for every sound of the site.
function KolboAudioPopEscape(text) {
  return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;').replace(/'/g, '&#39;');
}
function KolboAudioPop(filedesc, filepath, WindowNumber) {
  var path = String(filepath).replace(/%20/g, ' ');
  var ext = path.replace(/^.*\./, '').toLowerCase();
  var type = 'audio/mpeg';
  if (ext == 'wav') type = 'audio/x-wav';
  else if (ext == 'aif' || ext == 'aiff') type = 'audio/x-aiff';
  else if (ext == 'wma') type = 'audio/x-ms-wma';
  else if (ext == 'mid') type = 'audio/mid';
  if (navigator.userAgent.indexOf('Windows') >= 0 && navigator.userAgent.indexOf('MSIE') >= 0)
    type = 'application/x-mplayer2';
  var win = window.open('', 'KolboAudio' + WindowNumber,
    'width=320,height=180,left=0,top=0,toolbar=no,menubar=no,location=no,status=no,scrollbars=no,resizable=yes');
  if (!win) { window.location.href = filepath; return; }
  var desc = KolboAudioPopEscape(filedesc);
  var src = KolboAudioPopEscape(encodeURI(path));
  win.document.open();
  win.document.write('<!DOCTYPE html><html><head><meta charset="UTF-8"><title>' + desc + '</title></head>' +
    '<body style="background-color:#0063A5;margin:8px">' +
    '<p style="font-family:Verdana,sans-serif;font-weight:bold;color:white">' + desc + '</p>' +
    '<audio controls autoplay src="' + src + '" type="' + type + '"></audio>' +
    '<p><button onclick="window.close()">Close</button></p></body></html>');
  win.document.close();
  if (win.focus) win.focus();
}
)js"_s;
}

// The address is relative, so the calling page must lie in a folder beside lexicon: go('01', 12)
// leads to ../lexicon/01.htm#e12. That fixes two conventions for the lexicon pages, the file name
// and the "e" before the entry number in the element ids. If setting the frame's location throws,
// the address is opened by frame name instead.
QString IndexGoScript() {
    return uR"js(// Shows an entry of the lexicon in the frame beside the index.
function go(a, b) {
  var url = '../lexicon/' + a + '.htm#e' + b;
  try {
    parent.basefrm.location = url;
  } catch (e) {
    window.open(url, 'basefrm');
  }
  try {
    if (parent.basefrm.fragHLload) parent.basefrm.fragHLload();
  } catch (e) {
    // From a folder a frame may not reach another's scripts; the page highlights itself on load.
  }
}
)js"_s;
}

// The tests run in order and the first match wins, with gecko as the default. Chrome's user agent
// also contains "Safari", so it is reported as safari. The result is also put on window, because
// the assignment to navigator may fail and is allowed to.
QString BrowserScript() {
    return uR"js(// What the frameset pages ask of the browser: its family name, for the old resize work-around.
(function () {
  var ua = navigator.userAgent.toLowerCase();
  var family = 'gecko';
  if (ua.indexOf('msie') >= 0 || ua.indexOf('trident') >= 0) family = 'ie4';
  else if (ua.indexOf('opera') >= 0) family = 'opera';
  else if (ua.indexOf('safari') >= 0) family = 'safari';
  try { navigator.family = family; } catch (e) {}
  window.glossmereBrowserFamily = family;
})();
)js"_s;
}

// insFld and insDoc return the child they were given, so a call can build a branch and keep a
// handle on it. Descriptions go into innerHTML, so plain text must be escaped before it gets here.
// treeNode calls itself for the children: the root starts open and deeper folders start closed
// unless STARTALLOPEN is 1. treeToggle takes the first list inside the item, which is the node's
// own because nested lists come later in document order. foldersTree must be filled and the body
// must exist before initializeDocument runs.
QString TreeScript() {
    return uR"js(// A folding tree menu: gFld makes a folder, insFld and insDoc put folders and documents into one,
// initializeDocument draws the tree that foldersTree holds. A node's description is markup written by the
// exporter, already escaped.
var USETEXTLINKS = 1, USEICONS = 0, STARTALLOPEN = 0, ICONPATH = '';
var foldersTree = null;
function gFld(description, hreference) {
  return { desc: description, href: hreference, children: [], folder: true };
}
function gLnk(target, description, linkData) {
  return { desc: description, href: linkData, children: [], folder: false };
}
function insFld(parentFolder, childFolder) {
  parentFolder.children.push(childFolder);
  return childFolder;
}
function insDoc(parentFolder, document) {
  parentFolder.children.push(document);
  return document;
}
function treeToggle(button) {
  var list = button.parentNode.getElementsByTagName('ul')[0];
  if (!list) return;
  var open = list.style.display != 'none';
  list.style.display = open ? 'none' : 'block';
  button.firstChild.nodeValue = open ? '+' : '\u2212';
}
function treeNode(node, open) {
  var item = document.createElement('li');
  item.style.listStyle = 'none';
  if (node.children.length > 0) {
    var button = document.createElement('span');
    button.className = 'treeToggle';
    button.style.cursor = 'pointer';
    button.style.fontFamily = 'monospace';
    button.appendChild(document.createTextNode(open ? '\u2212' : '+'));
    button.onclick = function () { treeToggle(button); };
    item.appendChild(button);
  } else {
    var space = document.createElement('span');
    space.style.fontFamily = 'monospace';
    space.appendChild(document.createTextNode('\u00a0'));
    item.appendChild(space);
  }
  item.appendChild(document.createTextNode(' '));
  var label;
  if (node.href && USETEXTLINKS) {
    label = document.createElement('a');
    label.href = node.href;
    label.target = 'basefrm';
  } else {
    label = document.createElement('span');
  }
  label.innerHTML = node.desc;
  item.appendChild(label);
  if (node.children.length > 0) {
    var list = document.createElement('ul');
    list.style.paddingLeft = '1.2em';
    list.style.margin = '0';
    list.style.display = open ? 'block' : 'none';
    for (var i = 0; i < node.children.length; i++)
      list.appendChild(treeNode(node.children[i], STARTALLOPEN == 1));
    item.appendChild(list);
  }
  return item;
}
function initializeDocument() {
  if (!foldersTree) return;
  var root = document.createElement('ul');
  root.style.paddingLeft = '0';
  root.appendChild(treeNode(foldersTree, true));
  document.body.appendChild(root);
}
)js"_s;
}

// Each index entry is an array: page name, entry number, shown headword, shown gloss, and the
// folded key. The key's parts are separated by U+0001, headword first and glosses second. With the
// headword "talo" and the gloss "stone house", the query "ta" ranks 0, "lo" 1, "ho" 2 and "ouse"
// 3. Equal ranks keep index order, and the limit of 200 is applied after sorting, so the best
// matches survive it.
QString SearchScript() {
    // Typing updates the fragment with replaceState, which fires no hashchange event, so the box
    // is not refilled while the user types. A fragment that cannot be decoded counts as an empty
    // query, which clears the list without showing the dash for no results.
    return uR"js(// The site's offline search: finds headwords, glosses and definitions in the index that
// searchIndex.js assigns to glossmereSearchIndex. The index holds each entry's words already folded by the
// lexicon's own rules; a typed query is folded with the index's table of characters (the lexicon's rules
// for every character the lexicon uses), other characters lower-cased and stripped of accents.
var GlossmereSearch = (function () {
  var MAX_RESULTS = 200;
  function index() { return window.glossmereSearchIndex || { fold: {}, entries: [] }; }
  function fold(text) {
    var table = index().fold, out = '';
    for (var i = 0; i < text.length; i++) {
      var ch = text.charAt(i);
      var code = text.charCodeAt(i);
      if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.length) ch += text.charAt(++i);
      if (Object.prototype.hasOwnProperty.call(table, ch)) out += table[ch];
      else out += ch.toLowerCase().normalize('NFD').replace(/[\u0300-\u036f]/g, '');
    }
    return out.replace(/^\s+|\s+$/g, '').replace(/\s+/g, ' ');
  }
  // 0: the headword starts with the query; 1: it holds it; 2: a gloss word starts with it; 3: anywhere.
  function rank(key, query) {
    var parts = key.split('\u0001');
    if (parts[0].indexOf(query) == 0) return 0;
    if (parts[0].indexOf(query) > 0) return 1;
    var glosses = ' ' + (parts[1] || '');
    if (glosses.indexOf(' ' + query) >= 0) return 2;
    if (key.indexOf(query) >= 0) return 3;
    return -1;
  }
  function find(text) {
    var query = fold(text);
    if (!query) return [];
    var entries = index().entries, found = [];
    for (var i = 0; i < entries.length; i++) {
      var r = rank(entries[i][4], query);
      if (r >= 0) found.push([r, i]);
    }
    found.sort(function (a, b) { return a[0] - b[0] || a[1] - b[1]; });
    var out = [];
    for (var k = 0; k < found.length && k < MAX_RESULTS; k++) out.push(entries[found[k][1]]);
    return out;
  }
  function show(text, list, prefix) {
    while (list.firstChild) list.removeChild(list.firstChild);
    var results = find(text);
    for (var i = 0; i < results.length; i++) {
      var e = results[i];
      var item = document.createElement('li');
      var link = document.createElement('a');
      link.href = prefix + e[0] + '.htm#e' + e[1];
      link.className = 'wdSearchResult';
      link.appendChild(document.createTextNode(e[2]));
      item.appendChild(link);
      if (e[3]) item.appendChild(document.createTextNode(' \u2014 ' + e[3]));
      list.appendChild(item);
    }
    if (text && results.length == 0) {
      var none = document.createElement('li');
      none.className = 'wdSearchNone';
      none.appendChild(document.createTextNode('\u2014'));
      list.appendChild(none);
    }
    return results.length;
  }
  // Wires a box and a result list; the query travels in the page's fragment, so a result page can be
  // linked and opened from anywhere.
  function attach(box, list, prefix) {
    function fromHash() {
      var text = '';
      try { text = decodeURIComponent((location.hash || '').replace(/^#/, '')); } catch (e) {}
      if (text != box.value) box.value = text;
      show(text, list, prefix);
    }
    box.oninput = function () {
      show(box.value, list, prefix);
      if (history.replaceState) {
        try { history.replaceState(null, '', '#' + encodeURIComponent(box.value)); } catch (e) {}
      }
    };
    if (window.addEventListener) window.addEventListener('hashchange', fromHash, false);
    fromHash();
  }
  return { fold: fold, find: find, show: show, attach: attach };
})();
)js"_s;
}

// Built on first use and kept for the life of the program, so the returned reference stays valid.
const QStringList& TreeIconNames() {
    static const QStringList names = {
        u"ftv2blank.gif"_s,    u"ftv2doc.gif"_s,       u"ftv2folderclosed.gif"_s, u"ftv2folderopen.gif"_s,
        u"ftv2lastnode.gif"_s, u"ftv2link.gif"_s,      u"ftv2mlastnode.gif"_s,    u"ftv2mnode.gif"_s,
        u"ftv2node.gif"_s,     u"ftv2plastnode.gif"_s, u"ftv2pnode.gif"_s,        u"ftv2vertline.gif"_s};
    return names;
}

QByteArray TreeIcon() {
    // A transparent pixel: the tree draws its expanders as text, the icons only keep old links whole.
    static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04,
                                        0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                        0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    // The length is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end. sizeof gives the full size only while gif is an array, not a pointer.
    return QByteArray(reinterpret_cast<const char*>(gif), sizeof gif);
}

QByteArray SoundIcon() {
    // A loudspeaker of 16 by 16 pixels: a box, a cone widening to the right, and two sound arcs.
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the background must be cleared before drawing.
    image.fill(Qt::transparent);
    const QRgb ink = qRgb(0x00, 0x63, 0xA5);
    for (int y = 6; y <= 9; ++y)
        for (int x = 1; x <= 3; ++x)
            image.setPixel(x, y, ink);
    // Each column reaches one pixel further up and down than the last: x = 4 covers rows 6 to 9,
    // the height of the box, and x = 8 covers rows 2 to 13.
    for (int x = 4; x <= 8; ++x)
        for (int y = 7 - (x - 3); y <= 8 + (x - 3); ++y)
            image.setPixel(x, y, ink);
    for (int y = 5; y <= 10; ++y)
        image.setPixel(11, y, ink);
    for (int y = 3; y <= 12; ++y)
        image.setPixel(14, y, ink);
    // These four pixels bend the ends of the two vertical strokes back towards the cone, so that
    // they read as arcs.
    image.setPixel(10, 4, ink);
    image.setPixel(10, 11, ink);
    image.setPixel(13, 2, ink);
    image.setPixel(13, 13, ink);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to infer it from.
    image.save(&buffer, "PNG");
    return bytes;
}

QString JsString(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    // The loop goes by UTF-16 unit. Both halves of a surrogate pair fall to the default branch and
    // are copied in order, so characters outside the basic plane survive.
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'"':
            out += u"\\\""_s;
            break;
        case u'\\':
            out += u"\\\\"_s;
            break;
        case u'\n':
            out += u"\\n"_s;
            break;
        case u'\r':
            out += u"\\r"_s;
            break;
        case u'\t':
            out += u"\\t"_s;
            break;
        default:
            // Markup and line separators as escapes, so the literal can stand in a page's script too.
            if (c < 0x20 || c == u'<' || c == u'>' || c == u'&' || c == u'\'' || c == 0x2028 || c == 0x2029 ||
                c == 0x7F)
                out += u"\\u"_s + QString::number(c, 16).rightJustified(4, u'0');
            else
                out += ch;
        }
    }
    out += u'"';
    return out;
}

// Replacement is one for one, so different names can end up equal: with forLinks, "a b" and "a/b"
// both give "a_b". A caller that needs distinct names must see to that itself.
QString SafePathComponent(const QString& name, const QString& fallback, bool forLinks) {
    static const QString refused = u"/\\:*?\"<>|"_s;
    QString out;
    for (const QChar ch : name.trimmed()) {
        const char16_t c = ch.unicode();
        const bool ascii = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'-' || c == u'_' || c == u'.';
        // Without forLinks, letters of other scripts are kept, but surrogates and invisible format
        // characters are replaced too. A character outside the basic plane therefore turns into
        // two underscores.
        const bool safe = forLinks ? ascii
                                   : !(c < 0x20 || c == 0x7F || refused.contains(ch) || ch.isSurrogate() ||
                                       ch.category() == QChar::Other_Format);
        out += safe ? ch : QChar(u'_');
    }
    // No hidden file, and nothing that names the folder itself or the one above it.
    for (qsizetype i = 0; i < out.size() && out[i] == u'.'; ++i)
        out[i] = u'_';
    // A name with nothing left but underscores says nothing, so it is treated like an empty one:
    // ".." has become "__" by now and yields the fallback. The fallback is returned unfiltered, so
    // it must already be a valid component.
    if (out.isEmpty() || out.count(u'_') == out.size())
        return fallback;
    return out;
}

} // namespace WdWeb
