#include "MarkupScan.h"

namespace Velkor::RovixPivra {

namespace {

using Finding = MarkupScan::Finding;

class Scan
{
public:
    Scan(const QString& text, int maxAttributes, int maxDepth)
        : text(text), maxAttributes(maxAttributes), maxDepth(maxDepth)
    {}

    MarkupScan::Result run() const
    {
        int i = 0;
        while ((i = text.indexOf(QLatin1Char('<'), i)) >= 0) {
            const int start = i;
            Finding finding = Finding::Nothing;
            if (startsAt(i, "<!--"))
                i = past(i + 4, "-->");
            else if (startsAt(i, "<![CDATA["))
                i = past(i + 9, "]]>");
            else if (startsAt(i, "<?"))
                i = past(i + 2, "?>");
            else if (startsAt(i, "<!"))
                finding = declaration(i);
            else if (startsAt(i, "</"))
                i = past(i + 2, ">");
            else if (startTagOver(i))
                finding = Finding::CrowdedElement;
            if (finding != Finding::Nothing)
                return {finding, start};
        }
        return {};
    }

private:
    bool startsAt(int i, const char* markup) const
    {
        return text.midRef(i).startsWith(QLatin1String(markup));
    }

    // Just after the first `end` from `from` on, or the end of the text.
    int past(int from, const char* end) const
    {
        const QLatin1String terminator(end);
        const int at = text.indexOf(terminator, from);
        return at < 0 ? text.size() : at + terminator.size();
    }

    int pastQuoted(int quote) const
    {
        const int at = text.indexOf(text.at(quote), quote + 1);
        return at < 0 ? text.size() : at + 1;
    }

    // The declaration whose "<!" is at `i`, unless it is one refused, is
    // read up to its end; a document type only up to its internal subset,
    // whose declarations are then read one by one like any other markup.
    Finding declaration(int& i) const
    {
        int end = i + 2;
        while (end < text.size() && isAsciiLetter(text.at(end)))
            ++end;
        const QStringRef keyword = text.midRef(i + 2, end - i - 2);
        i = end;
        if (keyword == QLatin1String("ENTITY"))
            return Finding::EntityDeclaration;
        if (keyword == QLatin1String("ATTLIST"))
            return Finding::AttributeListDeclaration;
        if (keyword == QLatin1String("ELEMENT"))
            return contentModelWithinDepth(i) ? Finding::Nothing : Finding::DeepContentModel;
        i = pastDeclaration(i, keyword == QLatin1String("DOCTYPE"));
        return Finding::Nothing;
    }

    static bool isAsciiLetter(QChar c)
    {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }

    // Just after the declaration's end, passing over its quoted literals
    // (which may hold ">"); for a document type, after the "[" that opens
    // its internal subset, when it has one.
    int pastDeclaration(int i, bool documentType) const
    {
        while (i < text.size()) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                i = pastQuoted(i);
                continue;
            }
            ++i;
            if (c == QLatin1Char('>') || (documentType && c == QLatin1Char('[')))
                break;
        }
        return i;
    }

    // Reads an element declaration from `i` up to its end, unless its groups
    // nest deeper than the bound. An element declaration holds no literals.
    bool contentModelWithinDepth(int& i) const
    {
        int depth = 0;
        while (i < text.size()) {
            const QChar c = text.at(i++);
            if (c == QLatin1Char('(') && ++depth > maxDepth)
                return false;
            if (c == QLatin1Char(')'))
                --depth;
            else if (c == QLatin1Char('>'))
                break;
        }
        return true;
    }

    // Reads the start tag at `i` up to its end, unless it has more than the
    // bound of attributes. Outside quoted values each attribute has one "="
    // and the tag's end is the first ">".
    bool startTagOver(int& i) const
    {
        int attributes = 0;
        for (++i; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                i = pastQuoted(i) - 1;
            } else if (c == QLatin1Char('=')) {
                if (++attributes > maxAttributes)
                    return true;
            } else if (c == QLatin1Char('>')) {
                ++i;
                break;
            }
        }
        return false;
    }

    const QString& text;
    const int maxAttributes;
    const int maxDepth;
};

} // namespace

MarkupScan::Result MarkupScan::firstBeyond(const QString& text, int maxAttributes, int maxDepth)
{
    return Scan(text, maxAttributes, maxDepth).run();
}

} // namespace Velkor::RovixPivra
