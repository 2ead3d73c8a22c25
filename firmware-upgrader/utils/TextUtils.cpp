/*
 * Joins and splits narrow and wide strings through shared templates, and tests characters against
 * a UTF-8 locale built on first use.
 */
#include "utils/TextUtils.h"

#include <locale>
#include <memory>
#include <mutex>

namespace Velkor {

namespace {

template <typename String> String joinAll(const std::vector<String>& elements, const String& separator)
{
    String result;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (i > 0)
            result += separator;
        result += elements[i];
    }
    return result;
}

// Splitting "  a b " at spaces gives "", "a", "b": a leading run yields one empty piece, each
// later run just ends a piece, and a trailing run ends the loop without adding one.
template <typename String> std::vector<String> splitAll(const String& text, const String& delimiters)
{
    std::vector<String> result;
    if (text.empty())
        return result;
    // Empty text gives no elements; with no delimiters the text comes back whole.
    if (delimiters.empty())
        return {text};
    size_t start = 0;
    while (true) {
        const size_t found = text.find_first_of(delimiters, start);
        if (found == String::npos)
            break;
        result.push_back(text.substr(start, found - start));
        // Skips the rest of the run, so consecutive delimiters make no empty pieces.
        start = text.find_first_not_of(delimiters, found);
        if (start == String::npos)
            return result;
    }
    if (start < text.size())
        result.push_back(text.substr(start));
    return result;
}

// Shared by every call of is_utf8_alpha_num and built on its first successful call.
std::once_flag utf8LocaleOnce;
std::unique_ptr<std::locale> utf8Locale;

} // namespace

std::string join(const std::vector<std::string>& elements, const std::string& separator)
{
    return joinAll(elements, separator);
}

std::wstring join(const std::vector<std::wstring>& elements, const std::wstring& separator)
{
    return joinAll(elements, separator);
}

std::vector<std::string> split(const std::string& text)
{
    return splitAll(text, std::string("\t "));
}

std::vector<std::string> split(const std::string& text, const std::string& delimiters)
{
    return splitAll(text, delimiters);
}

std::vector<std::wstring> split(const std::wstring& text)
{
    return splitAll(text, std::wstring(L"\t "));
}

std::vector<std::wstring> split(const std::wstring& text, const std::wstring& delimiters)
{
    return splitAll(text, delimiters);
}

bool is_utf8_alpha_num(wchar_t c)
{
    // A throwing initialisation leaves the flag unset, so the next call tries again.
    std::call_once(utf8LocaleOnce, [] { utf8Locale = std::make_unique<std::locale>("en_US.UTF-8"); });
    // Both tests use the ctype facet of that locale.
    return std::isalpha(c, *utf8Locale) || std::isdigit(c, *utf8Locale);
}

} // namespace Velkor
