#include "core/dictDatabaseLinesU.h"

#include "text/classHeldTextU.h"

#include <QStringDecoder>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

/// The length of a line between its start and the next line's: the line end (CR LF, LF or CR, or nothing
/// after the last line) lies between them.
qsizetype LineLength(const char* data, uint32_t start, uint32_t next) {
    if (next == start || !IsLineEnd(data[next - 1]))
        return next - start;
    const bool crLf = data[next - 1] == '\n' && next - start >= 2 && data[next - 2] == '\r';
    return next - start - (crLf ? 2 : 1);
}

/// The UTF-16 units that well-formed UTF-8 decodes to: one per character, two for one beyond U+FFFF.
/// Counted eight bytes at a time: a continuation byte (10xxxxxx) adds no unit, a four-byte lead
/// (11110xxx) a second one.
qsizetype Utf16Length(const char* p, qsizetype n) {
    constexpr uint64_t kHigh = 0x8080808080808080ULL;
    qsizetype units = n;
    qsizetype i = 0;
    for (; n - i >= 8; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        if ((word & kHigh) == 0)
            continue;
        // Bit 7 of each byte of `word << k` is bit 7 - k of the same byte.
        units -= std::popcount(word & ~(word << 1) & kHigh);
        units += std::popcount(word & (word << 1) & (word << 2) & (word << 3) & kHigh);
    }
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if ((c & 0xC0) == 0x80)
            --units;
        else if (c >= 0xF0)
            ++units;
    }
    return units;
}

/// Calls `found(base, ends)` for every stretch of the text with a mask of its line ends: bit k set when
/// the line end that starts the next line is at base + k (the LF of a CR LF, or a lone CR or LF). Sixty-four
/// bytes are compared at once: lexicon lines are short, and a search per line costs more in calls and
/// mispredicted branches than in comparing.
template <typename TFound> void ForEachLineEndMask(const char* data, qsizetype n, TFound found) {
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; n - i >= 64; i += 64) {
        uint64_t lfs = 0;
        uint64_t crs = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * k));
            lfs |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)))) << (16 * k);
            crs |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)))) << (16 * k);
        }
        // A CR right before an LF is the first half of one line end, which the LF ends.
        const uint64_t lfNext = (lfs >> 1) | (uint64_t(i + 64 < n && data[i + 64] == '\n') << 63);
        found(i, lfs | (crs & ~lfNext));
    }
#endif
    for (; i < n; ++i)
        if (data[i] == '\n' || (data[i] == '\r' && !(i + 1 < n && data[i + 1] == '\n')))
            found(i, uint64_t(1));
}
} // namespace

bool TWdDatabaseLines::SetUtf8(QByteArray bytes) {
    Changed();
    Clear();
    if (bytes.size() > kMaxBytes)
        return false;
    FBytes = std::move(bytes);
    const char* data = FBytes.constData();
    const qsizetype n = FBytes.size();
    if (n == 0)
        return true;
    // A large file is checked for damaged UTF-8 on another core while its lines are found.
    std::thread check;
    bool wellFormed = false;
    if (n >= kCheckAsideBytes)
        check = std::thread([this, &wellFormed] { wellFormed = HeldText::IsWellFormed(FBytes); });
    // Counted first and reserved exactly: a large lexicon has millions of lines, and a list grown by
    // doubling would hold up to twice the memory it needs.
    size_t count = 1;
    ForEachLineEndMask(data, n, [&count](qsizetype, uint64_t ends) { count += size_t(std::popcount(ends)); });
    FStarts.Reserve(count + 1);
    FStarts.Push(0);
    ForEachLineEndMask(data, n, [this](qsizetype base, uint64_t ends) {
        for (; ends != 0; ends &= ends - 1)
            FStarts.Push(uint32_t(base + std::countr_zero(ends) + 1));
    });
    // Text after the last line end is a line too; its end is the end of the text.
    if (!IsLineEnd(data[n - 1]))
        FStarts.Push(uint32_t(n));
    if (check.joinable()) {
        check.join();
        FWellFormed = wellFormed;
    }
    return true;
}

bool TWdDatabaseLines::SetText(QStringView text) {
    Changed();
    return SetUtf8(HeldText::FromUtf16(text));
}

void TWdDatabaseLines::Clear() {
    Changed();
    // Releases the memory too: the next lexicon opened may be much smaller.
    FBytes = QByteArray();
    FStarts.Clear();
}

void TWdDatabaseLines::Append(QStringView line) {
    Changed();
    if (FStarts.Empty())
        FStarts.Push(0);
    FBytes.append(HeldText::FromUtf16(line));
    FBytes.append('\n');
    FStarts.Push(uint32_t(FBytes.size()));
}

QByteArrayView TWdDatabaseLines::Utf8(int i) const {
    const uint32_t start = FStarts[size_t(i)];
    return QByteArrayView(FBytes.constData() + start,
                          LineLength(FBytes.constData(), start, FStarts[size_t(i) + 1]));
}

QByteArrayView TWdDatabaseLines::CrLfSpan(int first, int last) const {
    const char* data = FBytes.constData();
    // No line holds a CR or an LF, so a line whose last two bytes are CR LF ends in CR LF.
    for (int i = first; i <= last; ++i) {
        const uint32_t next = FStarts[size_t(i) + 1];
        if (next - FStarts[size_t(i)] < 2 || data[next - 2] != '\r' || data[next - 1] != '\n')
            return {};
    }
    return first > last ? QByteArrayView()
                        : QByteArrayView(data + FStarts[size_t(first)], data + FStarts[size_t(last) + 1]);
}

bool TWdDatabaseLines::LineStartsWith(int i, QStringView text) const {
    const QByteArrayView line = Utf8(i);
    // Most prefixes are ASCII markers: compared byte by byte without encoding them.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (!ascii)
        return line.startsWith(text.toUtf8());
    if (line.size() < text.size())
        return false;
    for (qsizetype k = 0; k < text.size(); ++k)
        if (line[k] != char(text[k].unicode()))
            return false;
    return true;
}

std::vector<int> TWdDatabaseLines::LinesStartingWith(QStringView text) const {
    // Encoded once for the whole file: a large lexicon has millions of lines to look at.
    const QByteArray prefix = text.toUtf8();
    std::vector<int> found;
    for (int i = 0; i < Count(); ++i)
        if (Utf8(i).startsWith(prefix))
            found.push_back(i);
    return found;
}

void TWdDatabaseLines::DecodeLines(int first, int last, QString* text,
                                   std::vector<QStringView>* lines) const {
    lines->clear();
    // Sized, not cleared: the buffer keeps its memory from record to record.
    text->resize(0);
    if (first > last)
        return;
    const uint32_t begin = FStarts[size_t(first)];
    const uint32_t end = FStarts[size_t(last) + 1];
    // The lines are decoded in one piece, line ends included, and split again in the text: a line end is
    // ASCII, which UTF-8 decoding neither makes nor swallows, so the lines are those of the bytes. UTF-8
    // never takes more UTF-16 units than bytes, so the buffer is not moved while it fills.
    text->resize(end - begin);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QChar* const start = text->data();
    const QChar* const stop =
        decoder.appendToBuffer(text->data(), QByteArrayView(FBytes.constData() + begin, end - begin));
    text->truncate(stop - start);
    const char16_t* p = reinterpret_cast<const char16_t*>(start);
    const char16_t* const textEnd = reinterpret_cast<const char16_t*>(stop);
    if (FWellFormed.value_or(false) && SplitByByteLengths(first, last, p, textEnd, lines))
        return;
    for (int i = first; i <= last; ++i) {
        const char16_t* lineEnd = p;
        while (lineEnd < textEnd && *lineEnd != u'\n' && *lineEnd != u'\r')
            ++lineEnd;
        lines->push_back(QStringView(p, lineEnd - p));
        p = lineEnd;
        if (p < textEnd)
            p += (*p == u'\r' && p + 1 < textEnd && p[1] == u'\n') ? 2 : 1;
    }
}

bool TWdDatabaseLines::SplitByByteLengths(int first, int last, const char16_t* text, const char16_t* textEnd,
                                          std::vector<QStringView>* lines) const {
    // Each line's length in the text follows from its bytes, so the decoded text need not be searched
    // for line ends. Only the decoder may drop something (a byte order mark at the start): then the
    // lengths do not add up to the text, and the caller searches after all.
    const char* data = FBytes.constData();
    const char16_t* p = text;
    uint32_t next = FStarts[size_t(first)];
    for (int i = first; i <= last; ++i) {
        const uint32_t start = next;
        next = FStarts[size_t(i) + 1];
        const qsizetype length = LineLength(data, start, next);
        const qsizetype units = Utf16Length(data + start, length);
        lines->push_back(QStringView(p, std::min<qsizetype>(units, textEnd - p)));
        p += units + qsizetype(next - start) - length;
        if (p > textEnd)
            break;
    }
    if (p == textEnd)
        return true;
    lines->clear();
    return false;
}

void TWdDatabaseLines::ForEachLine(int first, int last,
                                   const std::function<bool(int, QStringView)>& visit) const {
    constexpr int kBlock = 4096;
    QString text;
    std::vector<QStringView> lines;
    for (int block = first; block < last; block += kBlock) {
        const int blockLast = std::min(last, block + kBlock) - 1;
        DecodeLines(block, blockLast, &text, &lines);
        for (int i = block; i <= blockLast; ++i)
            if (!visit(i, lines[size_t(i - block)]))
                return;
    }
}

QString TWdDatabaseLines::Line(int i) const {
    // A line taken on its own may be edited and written back: a kept surrogate and a mark at its start
    // must come back with it.
    return HeldText::ToUtf16(Utf8(i));
}

QStringList TWdDatabaseLines::ToStringList() const {
    QStringList list;
    list.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        list << Line(i);
    return list;
}

std::vector<int> TWdDatabaseLines::IllFormedLines(int most, int* count) const {
    std::vector<int> lines;
    int found = 0;
    if (!(FWellFormed ? *FWellFormed : HeldText::IsWellFormed(FBytes))) {
        for (int i = 0; i < Count(); ++i) {
            if (HeldText::IsWellFormed(Utf8(i)))
                continue;
            if (found++ < most)
                lines.push_back(i);
        }
    }
    if (count)
        *count = found;
    return lines;
}

void TWdDatabaseLines::Changed() {
    static std::atomic<quint64> lastVersion{0};
    FVersion = ++lastVersion;
    FWellFormed.reset();
}
