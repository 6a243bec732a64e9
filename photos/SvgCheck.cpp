/*
 * Judges an SVG's text before it is drawn. CheckSvg streams through the XML once, refusing outside
 * references and oversized input as it meets them, and builds a flat list of elements with their
 * parents, children and local references. Embedded pictures are measured on the way from their
 * headers. Only after the whole text is read does DrawnElements follow the references and count
 * what drawing would take, since an element may refer to one further down. InflateSvgz and IsGzip
 * stand apart: a compressed drawing has to be inflated before its text can be checked.
 */
#include "photos/SvgCheck.h"

#include <QBuffer>
#include <QImageReader>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "photos/PngChunks.h"

namespace photos {
namespace {

// parent and children are indices into the one vector of elements, which stay right when the
// vector grows and moves its contents. parent is -1 for an element at the top.
struct Element {
    int parent = -1;
    bool isUse = false;
    QString target;  // a local reference (#id) it draws or inherits from
    std::vector<int> children;
};

// What a reference names: "#id" is the file's own element; anything else is elsewhere.
std::optional<QString> LocalTarget(QStringView href) {
    href = href.trimmed();
    // " #a " gives "a". A bare "#" gives an empty name, which DrawnElements takes as no reference.
    if (href.startsWith(u'#')) return href.mid(1).toString();
    return std::nullopt;
}

bool IsDataUri(QStringView href) {
    return href.trimmed().startsWith(u"data:", Qt::CaseInsensitive);
}

// Every url(...) in a value or a style sheet names one of the file's own elements, and no
// style sheet imports another.
bool RefersElsewhere(QStringView css) {
    if (css.contains(u"@import", Qt::CaseInsensitive)) return true;
    for (qsizetype at = css.indexOf(u"url(", 0, Qt::CaseInsensitive); at >= 0;
         at = css.indexOf(u"url(", at + 4, Qt::CaseInsensitive)) {
        // Blanks and one opening quote are skipped before the test: url( "#a" ) passes, while
        // url(b.png) and an empty url() count as elsewhere.
        QStringView rest = css.mid(at + 4).trimmed();
        if (rest.startsWith(u'\'') || rest.startsWith(u'"')) rest = rest.mid(1).trimmed();
        if (!rest.startsWith(u'#')) return true;
    }
    return false;
}

// An embedded picture: its header tells its size, it holds no chunk that inflates, and it is
// no drawing of its own.
std::optional<std::uint64_t> EmbeddedPixels(QStringView uri) {
    const qsizetype comma = uri.indexOf(u',');
    if (comma < 0) return std::nullopt;
    const QStringView head = uri.left(comma);
    const QByteArray payload = uri.mid(comma + 1).toLatin1();
    // Without ;base64 at the end of its head, a data URI carries its bytes percent-encoded.
    const QByteArray data = head.endsWith(u";base64", Qt::CaseInsensitive)
                                ? QByteArray::fromBase64(payload)
                                : QByteArray::fromPercentEncoding(payload);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data.data()),
                                              static_cast<std::size_t>(data.size()));
    if (IsPng(bytes)) {
        // Looked at before the image reader gets the data, because that reader would inflate
        // compressed text and profile chunks. A single one with data is enough to refuse the
        // picture.
        const PngLayout layout = WalkPngChunks(bytes);
        if (layout.tooManyChunks || layout.compressedMetadata > 0) return std::nullopt;
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format.isEmpty() || format.startsWith("svg")) return std::nullopt;
    // The size comes from the header without decoding the pixels. A format that cannot tell it
    // this way gives an invalid size, and the picture is refused.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    // Widened before multiplying: 65536 x 65536 would overflow an int.
    return static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height());
}

// Elements drawn by element at, each <use> drawing its target again; nullopt for a circle of
// references. Walked without recursion: the nesting may be as deep as the limit allows, the
// references deeper.
std::optional<std::uint64_t> DrawnElements(const std::vector<Element>& elements,
                                           const std::unordered_map<QString, int>& ids) {
    // New is not reached yet, Open has been entered but its cost is not known, Done has its final
    // cost. Meeting an Open element again means that it contains or refers to itself.
    enum class Mark : std::uint8_t { New, Open, Done };
    std::vector<Mark> mark(elements.size(), Mark::New);
    std::vector<std::uint64_t> cost(elements.size(), 0);
    const auto targetOf = [&](int e) {
        const auto it = elements[static_cast<std::size_t>(e)].target.isEmpty()
                            ? ids.end()
                            : ids.find(elements[static_cast<std::size_t>(e)].target);
        return it == ids.end() ? -1 : it->second;
    };
    for (int root = 0; root < static_cast<int>(elements.size()); ++root) {
        if (mark[static_cast<std::size_t>(root)] != Mark::New) continue;
        std::vector<int> stack{root};
        // An element is handled twice. On the first visit it stays on the stack and its target and
        // children go on top of it; when it comes up again those are Done and their costs can be
        // added.
        while (!stack.empty()) {
            const int e = stack.back();
            const auto k = static_cast<std::size_t>(e);
            if (mark[k] == Mark::New) {
                mark[k] = Mark::Open;
                const int target = targetOf(e);
                if (target >= 0) {
                    if (mark[static_cast<std::size_t>(target)] == Mark::Open) return std::nullopt;
                    // A Done target already has its cost, so an element used a thousand times is
                    // still walked once.
                    if (mark[static_cast<std::size_t>(target)] == Mark::New)
                        stack.push_back(target);
                }
                for (const int child : elements[k].children) {
                    if (mark[static_cast<std::size_t>(child)] == Mark::Open) return std::nullopt;
                    stack.push_back(child);
                }
                continue;
            }
            stack.pop_back();
            // An element can be on the stack twice, as a child and as a target; the copy met later
            // has nothing left to do.
            if (mark[k] == Mark::Done) continue;
            // The element itself counts as 1. A group of two shapes costs 3, a <use> of it 1 + 3 =
            // 4, and an <svg> holding both 1 + 3 + 4 = 8.
            std::uint64_t sum = 1;
            for (const int child : elements[k].children) {
                if (mark[static_cast<std::size_t>(child)] != Mark::Done) return std::nullopt;
                sum += cost[static_cast<std::size_t>(child)];
            }
            const int target = targetOf(e);
            if (target >= 0) {
                if (mark[static_cast<std::size_t>(target)] != Mark::Done) return std::nullopt;
                // Other references, such as one gradient inheriting from another, are followed to
                // find circles but draw nothing again, so they add no cost.
                if (elements[k].isUse) sum += cost[static_cast<std::size_t>(target)];
            }
            // Held just past the limit: the sum of such costs cannot overflow.
            cost[k] = std::min(sum, kMaxSvgDrawnElements + 1);
            mark[k] = Mark::Done;
        }
    }
    // Only elements without a parent are summed: their costs already include everything below
    // them.
    std::uint64_t total = 0;
    for (std::size_t k = 0; k < elements.size(); ++k)
        if (elements[k].parent < 0) total += cost[k];
    return total;
}

}  // namespace

// Stops at the first reason to refuse. The counts in the result are those reached by then, so
// drawnElements stays 0 unless the whole text was read and its references make no circle.
SvgCheck CheckSvg(const QByteArray& text) {
    SvgCheck check;
    const auto verdict = [&check](SvgVerdict v) {
        check.verdict = v;
        return check;
    };
    if (static_cast<std::size_t>(text.size()) > kMaxSvgBytes) return verdict(SvgVerdict::TooLarge);
    QXmlStreamReader xml(text);
    std::vector<Element> elements;
    std::unordered_map<QString, int> ids;
    std::vector<int> open;
    std::size_t dataBytes = 0;
    bool inStyle = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::ProcessingInstruction:
                // A style sheet linked from the prolog is a file of its own.
                if (xml.processingInstructionTarget().compare(u"xml-stylesheet",
                                                              Qt::CaseInsensitive) == 0)
                    return verdict(SvgVerdict::Elsewhere);
                break;
            case QXmlStreamReader::DTD:
                // Entities defined inside the document are let through; one with a system or
                // public identifier points to an outside source.
                for (const auto& entity : xml.entityDeclarations())
                    if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty())
                        return verdict(SvgVerdict::Elsewhere);
                break;
            case QXmlStreamReader::StartElement: {
                // Tested before the element is added: with 256 elements open, one nested deeper is
                // refused. The bound on elements also keeps the indices well within an int.
                if (static_cast<int>(open.size()) >= kMaxSvgDepth ||
                    elements.size() > kMaxSvgDrawnElements)
                    return verdict(SvgVerdict::TooLarge);
                const int index = static_cast<int>(elements.size());
                Element element;
                element.parent = open.empty() ? -1 : open.back();
                const QStringView name = xml.name();
                element.isUse = name == u"use";
                const bool picture = name == u"image" || name == u"feImage";
                for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                    const QStringView value = attribute.value();
                    // The name is compared without its prefix, so xlink:href and href are treated
                    // alike.
                    if (attribute.name() == u"href") {
                        if (picture && IsDataUri(value)) {
                            // Counted in characters of the URI, summed over the file, and tested
                            // before the payload is decoded.
                            dataBytes += static_cast<std::size_t>(value.size());
                            if (dataBytes > kMaxSvgDataBytes) return verdict(SvgVerdict::TooLarge);
                            const auto pixels = EmbeddedPixels(value);
                            if (!pixels) return verdict(SvgVerdict::TooLarge);
                            check.embeddedPixels += *pixels;
                            if (check.embeddedPixels > kMaxSvgEmbeddedPixels)
                                return verdict(SvgVerdict::TooLarge);
                        } else if (name != u"a") {
                            const auto target = LocalTarget(value);
                            // A picture that is not a data: URI is refused even when it names a
                            // local element.
                            if (!target || picture) return verdict(SvgVerdict::Elsewhere);
                            element.target = *target;
                        }
                    } else if (attribute.name() == u"id") {
                        // emplace keeps the first element when an id is repeated.
                        ids.emplace(value.toString(), index);
                    } else if (RefersElsewhere(value)) {
                        return verdict(SvgVerdict::Elsewhere);
                    }
                }
                if (element.parent >= 0)
                    elements[static_cast<std::size_t>(element.parent)].children.push_back(index);
                elements.push_back(std::move(element));
                open.push_back(index);
                inStyle = name == u"style";
                break;
            }
            case QXmlStreamReader::EndElement:
                if (!open.empty()) open.pop_back();
                inStyle = false;
                break;
            case QXmlStreamReader::Characters:
                if (inStyle && RefersElsewhere(xml.text())) return verdict(SvgVerdict::Elsewhere);
                break;
            default:
                break;
        }
    }
    // atEnd is true after an error too, so this tells a finished document from one that broke off
    // or is not well-formed.
    if (xml.hasError()) return verdict(SvgVerdict::Damaged);
    const auto drawn = DrawnElements(elements, ids);
    if (!drawn) return verdict(SvgVerdict::Damaged);
    check.drawnElements = *drawn;
    if (*drawn > kMaxSvgDrawnElements) return verdict(SvgVerdict::TooLarge);
    return check;
}

bool IsGzip(const QByteArray& bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
           static_cast<unsigned char>(bytes[1]) == 0x8B;
}

// An empty result has two meanings: with damaged set the stream is broken or cut short, with
// damaged false the text is longer than limit.
std::optional<QByteArray> InflateSvgz(const QByteArray& gzip, std::size_t limit, bool& damaged) {
    damaged = false;
    z_stream stream{};
    // 16 + the window's bits: a gzip header, not a bare zlib stream.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        damaged = true;
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
    stream.avail_in = static_cast<uInt>(gzip.size());
    QByteArray out;
    // The output grows in steps of 256 KiB, so the memory taken follows what the stream really
    // yields, up to the limit.
    constexpr std::size_t kStep = 256 * 1024;
    int status = Z_OK;
    while (status == Z_OK) {
        const std::size_t have = static_cast<std::size_t>(out.size());
        if (have >= limit + 1) break;
        // One byte past the limit tells a text of exactly limit bytes from a longer one.
        const std::size_t step = std::min(kStep, limit + 1 - have);
        out.resize(static_cast<qsizetype>(have + step));
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + have);
        stream.avail_out = static_cast<uInt>(step);
        status = inflate(&stream, Z_NO_FLUSH);
        // Cut back to the bytes written, because the next round takes out.size() as the place to
        // go on from.
        out.resize(static_cast<qsizetype>(have + step - stream.avail_out));
        // No input left and no end of stream: the file is cut short, and the status kept here
        // makes it damaged below.
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
        if (status == Z_BUF_ERROR) status = Z_OK;
    }
    inflateEnd(&stream);
    // Tested before the status: a text past the limit was left before its stream ended and must
    // not be reported as damaged.
    if (static_cast<std::size_t>(out.size()) > limit) return std::nullopt;
    if (status != Z_STREAM_END) {
        damaged = true;
        return std::nullopt;
    }
    return out;
}

}  // namespace photos
