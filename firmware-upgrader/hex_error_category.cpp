/*
 * Gives the HEX reader's codes a boost::system error category. A single function-local static
 * category, named "firmware HEX", gives hex_beyond_page_numbers its own message. Every other code
 * shares one message about an unreadable image.
 */
#include "hex_error_category.h"

namespace tovra::details {

namespace {

class hex_error_category : public boost::system::error_category
{
public:
    const char* name() const noexcept override { return "firmware HEX"; }

    std::string message(int code) const override
    {
        if (code == hex_beyond_page_numbers)
            return "The firmware holds data beyond the last page the bootloader can write";
        return "The firmware file cannot be read: it is not a valid Intel HEX image or it is corrupted";
    }
};

} // namespace

const boost::system::error_category& hex_category()
{
    static const hex_error_category category;
    return category;
}

boost::system::error_code make_error_code(hex_error error)
{
    return {static_cast<int>(error), hex_category()};
}

} // namespace tovra::details
