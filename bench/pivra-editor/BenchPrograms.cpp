/*
 * Builds program texts in the pivraroot XML format for the benchmarks. Each text has one <set> per
 * row inside a single program element with advanced_mode set. fullRow gives every row distinct
 * event and filter values, so rows do not duplicate each other. proximityDocumentText and
 * soundDocumentText build narrower rows: a proximity event with two actions, or six identical
 * sound cards. fullProgram parses the full text into a QDomDocument for loading.
 */
#include "BenchPrograms.h"

namespace Velkor::RovixPivra::Bench {

QString fullRow(int i)
{
    QString text = QStringLiteral("<set><block type=\"event\" name=\"prox\"");
    // States 0 to 2 only, which simple mode keeps as they are.
    int states = i % 2187;
    // The seven sensor states are the base-3 digits of i mod 2187 (3^7), least significant first,
    // so rows 0 to 2186 get distinct events. For example, i = 5 gives value0 = 2, value1 = 1 and
    // the rest 0.
    for (int b = 0; b < 7; ++b, states /= 3)
        text += QStringLiteral(" value%1=\"%2\"").arg(b).arg(states % 3);
    text += QStringLiteral(" value7=\"1000\" value8=\"2000\"/><block type=\"state\" name=\"statefilter\"");
    // The four filter states are the base-3 digits of i / 2187. For example, i = 2188 gives event
    // digits for 1 and filter value0 = 1, so up to 2187 × 81 rows stay distinct.
    int filter = i / 2187;
    for (int s = 0; s < 4; ++s, filter /= 3)
        text += QStringLiteral(" value%1=\"%2\"").arg(s).arg(filter % 3);
    // Every row ends with the same six action cards.
    text += QStringLiteral(
        "/>"
        "<block type=\"action\" name=\"move\" value0=\"200\" value1=\"-150\"/>"
        "<block type=\"action\" name=\"colortop\" value0=\"32\" value1=\"8\" value2=\"0\"/>"
        "<block type=\"action\" name=\"colorbottom\" value0=\"0\" value1=\"16\" value2=\"32\"/>"
        "<block type=\"action\" name=\"sound\"/>"
        "<block type=\"action\" name=\"timer\" value0=\"1000\"/>"
        "<block type=\"action\" name=\"setstate\" value0=\"1\" value1=\"2\"/>"
        "</set>");
    return text;
}

QString fullDocumentText(int rows)
{
    QString text = QStringLiteral("<pivraroot xml-format-version=\"1\"><program advanced_mode=\"1\">");
    for (int i = 0; i < rows; ++i)
        text += fullRow(i);
    text += QStringLiteral("</program></pivraroot>");
    return text;
}

namespace {

// Sensor 0 first, then sensors 1 to 6 with the base-4 digits of `code`.
QString proximityEvent(int sensor0, int code)
{
    QString text = QStringLiteral("<block type=\"event\" name=\"prox\" value0=\"%1\"").arg(sensor0);
    // Sensors 1 to 6 take the base-4 digits of code, least significant first. For example, code =
    // 5 gives value1 = 1, value2 = 1 and the rest 0. Only six digits are written, so codes from
    // 4096 on repeat.
    for (int b = 1; b < 7; ++b, code /= 4)
        text += QStringLiteral(" value%1=\"%2\"").arg(b).arg(code % 4);
    return text + QStringLiteral(" value7=\"1000\" value8=\"2000\"/>");
}

} // namespace

QString proximityDocumentText(int rows)
{
    QString text = QStringLiteral("<pivraroot xml-format-version=\"1\"><program advanced_mode=\"1\">");
    for (int i = 0; i < rows; ++i) {
        // Rows 1 and up: sensor 0 in state 0, the others the row's number.
        // Row 0: the others as row twinRow's, sensor 0 one click before 0.
        text += QStringLiteral("<set>") + (i == 0 ? proximityEvent(3, twinRow) : proximityEvent(0, i)) +
                QStringLiteral("<block type=\"action\" name=\"colortop\" value0=\"32\" value1=\"8\" "
                               "value2=\"0\"/>"
                               "<block type=\"action\" name=\"move\" value0=\"200\" value1=\"-150\"/>"
                               "</set>");
    }
    return text + QStringLiteral("</program></pivraroot>");
}

QString soundDocumentText(int rows)
{
    // A note's value: its pitch, and its duration above the lower byte.
    static const QString sound = QStringLiteral("<block type=\"action\" name=\"sound\" value0=\"516\" "
                                                "value1=\"259\" value2=\"514\" value3=\"257\" "
                                                "value4=\"512\" value5=\"260\"/>");
    QString text = QStringLiteral("<pivraroot xml-format-version=\"1\"><program advanced_mode=\"1\">");
    for (int i = 0; i < rows; ++i) {
        text += QStringLiteral("<set><block type=\"event\" name=\"prox\"");
        for (int b = 0; b < 7; ++b)
            text += QStringLiteral(" value%1=\"3\"").arg(b);
        // The thresholds distinguish the otherwise identical rows. For example, i = 1234 gives
        // value7 = 934 and value8 = 2001.
        text += QStringLiteral(" value7=\"%1\" value8=\"%2\"/>").arg(700 + i % 1000).arg(2000 + i / 1000);
        // Each row carries six copies of the same sound card.
        for (int card = 0; card < 6; ++card)
            text += sound;
        text += QStringLiteral("</set>");
    }
    return text + QStringLiteral("</program></pivraroot>");
}

QDomDocument fullProgram(int rows)
{
    QDomDocument document;
    document.setContent(fullDocumentText(rows));
    return document;
}

} // namespace Velkor::RovixPivra::Bench
