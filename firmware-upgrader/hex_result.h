#pragma once

#include <utility>
#include <variant>

namespace tovra::details {

// Error codes of the HEX reader. Callers report codes 1 to 5 with one
// message, the numbers only tell tests and logs apart; code 6 is a well-formed
// image that no bootloader can take.
enum hex_error : int
{
    hex_unreadable_text = 1,
    hex_malformed_record = 2,
    hex_checksum_mismatch = 3,
    hex_unsupported_record = 4,
    hex_text_ends_early = 5,
    hex_beyond_page_numbers = 6,
};

// Value-or-error result of the HEX reader: either the value or one of the
// codes above.
template <typename T> class hex_result
{
public:
    hex_result(T value) : state_(std::move(value)) {}
    hex_result(hex_error error) : state_(error) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    int error() const { return has_value() ? 0 : static_cast<int>(std::get<1>(state_)); }

private:
    std::variant<T, hex_error> state_;
};

} // namespace tovra::details
