#pragma once

#include <QByteArray>

// Script files a pupil's computer might be handed: well-formed XML that
// costs the DOM parser far more than its size.
namespace HostileXml {

// A script file whose node holds `depth` nested elements, one start tag per
// line after the three lines of its head: the element at depth d (the root
// is at depth 1) starts on line d + 1.
QByteArray deeplyNested(int depth);

// A script file that defines one entity of `length` characters and uses it
// `uses` times in the node's text.
QByteArray entityExpansion(int length, int uses);

// A script file of at most `bytes` bytes whose document type declares as
// many attributes with defaults for every card as fit, in one declaration
// on line 2, column 1; its one card is written with two attributes.
QByteArray attributeDeclarations(qint64 bytes);

// A script file whose document type declares an element with `depth`
// nested groups, on line 2, column 1.
QByteArray deepContentModel(int depth);

// A visual program document of at most `bytes` bytes whose one card carries
// as many attributes as fit; the card starts on line 3, column 1.
QByteArray crowdedCard(qint64 bytes);

// A well-formed script file of at least `bytes` bytes.
QByteArray largeScript(qint64 bytes);

} // namespace HostileXml
