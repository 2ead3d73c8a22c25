// What the script-file writer makes of text and attribute values is, byte for
// byte, what Qt's DOM writer makes of them, whatever they hold and whatever
// the stream's encoding.
#include "DomWriter.h"

#include <QDomDocument>
#include <QTextStream>
#include <QtTest>

using namespace Velkor;

namespace {

QByteArray written(const QDomDocument& document, const QByteArray& codec, bool byQt)
{
    QByteArray bytes;
    {
        QTextStream stream(&bytes, QIODevice::WriteOnly);
        stream.setCodec(codec.constData());
        // Node by node: QDomDocument::save would write UTF-8 whatever the
        // stream's codec.
        if (byQt) {
            document.doctype().save(stream, 0);
            for (QDomNode child = document.firstChild(); !child.isNull(); child = child.nextSibling())
                child.save(stream, 0);
        } else
            DomWriter::save(stream, document);
    }
    return bytes;
}

// `value` as an attribute (with and without a namespace), as the text of an
// element, after an element, in a CDATA section and outside the root. No
// element has more than one attribute, so that Qt's order of attributes is
// the writer's.
QDomDocument holding(const QString& value)
{
    QDomDocument document(QStringLiteral("kesh-source"));
    QDomElement root = document.createElement(QStringLiteral("network"));
    document.appendChild(root);
    QDomElement node = document.createElement(QStringLiteral("node"));
    node.setAttribute(QStringLiteral("name"), value);
    node.appendChild(document.createTextNode(value));
    QDomElement constant = document.createElement(QStringLiteral("constant"));
    constant.setAttribute(QStringLiteral("value"), value);
    node.appendChild(constant);
    QDomElement spaced = document.createElement(QStringLiteral("constant"));
    spaced.setAttributeNS(QStringLiteral("urn:rovix:test"), QStringLiteral("r:value"), value);
    node.appendChild(spaced);
    node.appendChild(document.createTextNode(value));
    node.appendChild(document.createCDATASection(value));
    root.appendChild(node);
    document.appendChild(document.createTextNode(value));
    return document;
}

} // namespace

class DomWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void valuesAreWrittenAsQtWritesThem_data();
    void valuesAreWrittenAsQtWritesThem();
};

void DomWriterTest::valuesAreWrittenAsQtWritesThem_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("codec");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    const QList<QPair<const char*, QString>> values{
        {"nothing", QString()},
        {"markup", QStringLiteral("<a href=\"x\">&amp; 'q' </a> && a <= b >= c")},
        {"ends of CDATA", QStringLiteral("]]> ]]]> ]>] ]] > ]]]]>> x]]> ]]\"> ]]<>")},
        {"ending in brackets", QStringLiteral("a]]")},
        {"a CDATA end first", QStringLiteral("]]>")},
        {"line ends and tabs", QStringLiteral("a\rb\nc\r\nd\te\n\r\t")},
        {"beyond the first plane", emoji + QStringLiteral("<") + clef + emoji + QStringLiteral("&")},
        {"lone surrogates", QString(QChar(0xD83D)) + QStringLiteral("x") + QChar(0xDE00) + QChar(0xDC00)},
        {"outside Latin-1", QStringLiteral("€ 中文 Ω ĳ \u2028")},
        {"controls and non-characters",
         QString(QChar(0x01)) + QChar(0x7F) + QChar(0x85) + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xFEFF)},
        {"Latin-1", QStringLiteral("é ü ß \u00A0 ÿ")},
    };
    QString all;
    for (const auto& v : values)
        all += v.second;
    for (const QByteArray codec : {"UTF-8", "ISO-8859-1", "UTF-16LE"}) {
        for (const auto& v : values)
            QTest::addRow("%s, %s", v.first, codec.constData()) << v.second << codec;
        QTest::addRow("all of them many times, %s", codec.constData()) << all.repeated(200) << codec;
    }
}

void DomWriterTest::valuesAreWrittenAsQtWritesThem()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, codec);
    const QDomDocument document = holding(value);
    QCOMPARE(written(document, codec, false), written(document, codec, true));
}

QTEST_GUILESS_MAIN(DomWriterTest)

#include "DomWriterTest.moc"
