#pragma once

#include <string>
#include <vector>

namespace Velkor {

// The elements with the separator between neighbours.
std::string join(const std::vector<std::string>& elements, const std::string& separator);
std::wstring join(const std::vector<std::wstring>& elements, const std::wstring& separator);

// Cuts the text at runs of delimiter characters (tab and space by default).
// Leading delimiters give one empty first element, trailing ones nothing.
std::vector<std::string> split(const std::string& text);
std::vector<std::string> split(const std::string& text, const std::string& delimiters);
std::vector<std::wstring> split(const std::wstring& text);
std::vector<std::wstring> split(const std::wstring& text, const std::wstring& delimiters);

// Letter or decimal digit by the rules of the "en_US.UTF-8" locale. Throws
// std::runtime_error when the system lacks that locale.
bool is_utf8_alpha_num(wchar_t c);

} // namespace Velkor
