#pragma once

#include <QString>

#include <string>

namespace Velkor::RovixPivra {

// The code generator's text as a QString, the same as
// QString::fromStdWString gives; a text of characters of the basic plane
// alone, as the generated code is, is copied without decoding.
QString fromWideText(const std::wstring& text);

} // namespace Velkor::RovixPivra
