#include "AttributeCount.h"

namespace Velkor::RovixPivra {

namespace {

class Scan
{
public:
    explicit Scan(const QString& text) : text(text) {}

    int firstElementOver(int limit)
    {
        int i = 0;
        while ((i = text.indexOf(QLatin1Char('<'), i)) >= 0) {
            if (startsAt(i, "<!--"))
                i = past(i + 4, "-->");
            else if (startsAt(i, "<![CDATA["))
                i = past(i + 9, "]]>");
            else if (startsAt(i, "<?"))
                i = past(i + 2, "?>");
            else if (startsAt(i, "<!"))
                i = pastDeclaration(i + 2);
            else if (startsAt(i, "</"))
                i = past(i + 2, ">");
            else if (const int start = i; startTagOver(i, limit))
                return start;
        }
        return -1;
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

    // A document type (with its internal subset, whose declarations may hold
    // ">" and whose literals, comments and instructions may hold anything)
    // or any other declaration.
    int pastDeclaration(int i) const
    {
        bool subset = false;
        while (i < text.size()) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                i = pastQuoted(i);
                continue;
            }
            if (subset && startsAt(i, "<!--")) {
                i = past(i + 4, "-->");
                continue;
            }
            if (subset && startsAt(i, "<?")) {
                i = past(i + 2, "?>");
                continue;
            }
            if (c == QLatin1Char('['))
                subset = true;
            else if (c == QLatin1Char(']'))
                subset = false;
            else if (c == QLatin1Char('>') && !subset)
                return i + 1;
            ++i;
        }
        return i;
    }

    // Reads the start tag at `i` up to its end, unless it has more than
    // `limit` attributes. Outside quoted values each attribute has one "="
    // and the tag's end is the first ">".
    bool startTagOver(int& i, int limit) const
    {
        int attributes = 0;
        for (++i; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                i = pastQuoted(i) - 1;
            } else if (c == QLatin1Char('=')) {
                if (++attributes > limit)
                    return true;
            } else if (c == QLatin1Char('>')) {
                ++i;
                break;
            }
        }
        return false;
    }

    const QString& text;
};

} // namespace

int AttributeCount::firstElementOver(const QString& text, int limit)
{
    return Scan(text).firstElementOver(limit);
}

} // namespace Velkor::RovixPivra
