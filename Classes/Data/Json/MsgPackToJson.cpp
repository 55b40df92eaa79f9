/*
 * Turns msgpack bytes into JSON text in one pass: the unpacker calls the visitor for each item,
 * and the visitor hands it straight to a rapidjson writer. The writer tells keys from values by
 * their order alone, so a key that is kept must give exactly one string. Dropped items still
 * return true, as false would stop the unpacker. The depth counter ties a dropped stretch to the
 * container in which it began.
 */
#include "Data/Json/MsgPackToJson.h"

#include "Data/Json/SixDigitWriter.h"

#define MSGPACK_NO_BOOST
#include <msgpack.hpp>

#include <cstdint>
#include <stdexcept>

namespace velloquin {

namespace {

/// Writes JSON while the unpacker reads. No tree is built, so a size that the data only claims costs no memory.
class JsonWritingVisitor : public msgpack::null_visitor {
public:
    JsonWritingVisitor(rapidjson::StringBuffer& buffer, std::size_t maxDepth) : writer_(buffer), maxDepth_(maxDepth) {}

    bool visit_nil()
    {
        if (isDropping())
            return true;
        if (!atKey_)
            return writer_.Null();
        // From here the rest of this map is dropped, the nil key's value included, until
        // leaveContainer() is back at this depth: {1: 5, nil: 6, 2: 7} gives {"1":5}.
        endedMapDepth_ = depth_;
        return true;
    }

    bool visit_boolean(bool value)
    {
        return isDropping() || (atKey_ ? writeText(value ? "true" : "false") : writer_.Bool(value));
    }

    bool visit_positive_integer(std::uint64_t value)
    {
        return isDropping() || (atKey_ ? writeIntegerKey(static_cast<std::int64_t>(value)) : writer_.Uint64(value));
    }

    bool visit_negative_integer(std::int64_t value)
    {
        return isDropping() || (atKey_ ? writeIntegerKey(value) : writer_.Int64(value));
    }

    // Widening leaves stray digits, as 0.1f becomes 0.10000000149, but six digits print it as 0.1
    // again.
    bool visit_float32(float value) { return visit_float64(value); }

    bool visit_float64(double value)
    {
        return isDropping() || (atKey_ ? writeText(sixDigitText(value)) : writer_.Double(value));
    }

    bool visit_str(const char* bytes, std::uint32_t size) { return isDropping() || writeText({bytes, size}); }

    bool visit_bin(const char* bytes, std::uint32_t size) { return visit_str(bytes, atKey_ ? 0 : size); }

    bool visit_ext(const char*, std::uint32_t) { return isDropping() || (atKey_ ? writeText("") : writer_.Null()); }

    bool start_array(std::uint32_t) { return !enterContainer() || writer_.StartArray(); }
    bool end_array() { return !leaveContainer() || writer_.EndArray(); }
    bool start_map(std::uint32_t) { return !enterContainer() || writer_.StartObject(); }
    bool end_map() { return !leaveContainer() || writer_.EndObject(); }

    bool start_map_key()
    {
        atKey_ = true;
        return true;
    }

    bool end_map_key()
    {
        atKey_ = false;
        return true;
    }

    void parse_error(std::size_t, std::size_t) { throw msgpack::parse_error("parse error"); }
    void insufficient_bytes(std::size_t, std::size_t) { throw msgpack::insufficient_bytes("insufficient bytes"); }

private:
    bool isDropping() const { return endedMapDepth_ != 0 || containerKeyDepth_ != 0; }

    bool writeText(std::string_view text)
    {
        // An empty view may hold a null pointer, which the writer does not accept.
        return writer_.String(text.empty() ? "" : text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }

    bool writeIntegerKey(std::int64_t key) { return writeText(std::to_string(key)); }

    /// Whether the container that starts here is written.
    bool enterContainer()
    {
        if (++depth_ > maxDepth_)
            throw msgpack::depth_size_overflow("depth size overflow");
        // An empty key stands for the container, and all inside it is dropped: {[1, 2]: 3} gives
        // {"":3}.
        if (!isDropping() && atKey_) {
            writeText("");
            containerKeyDepth_ = depth_;
        }
        return !isDropping();
    }

    /// Whether the container that ends here was written.
    bool leaveContainer()
    {
        // This reset comes before the test and the other one after it: a map ended by a nil key
        // still needs its closing brace, while a container used as a key was never opened in the
        // output.
        if (endedMapDepth_ == depth_)
            endedMapDepth_ = 0;
        const bool wasWritten = !isDropping();
        if (containerKeyDepth_ == depth_)
            containerKeyDepth_ = 0;
        --depth_;
        return wasWritten;
    }

    CompactWriter writer_;
    std::size_t maxDepth_;
    std::size_t depth_ = 0;
    std::size_t endedMapDepth_ = 0;     ///< The depth of a map that a nil key has ended, or 0.
    std::size_t containerKeyDepth_ = 0; ///< The depth of an array or map that stands as a key, or 0.
    bool atKey_ = false;
};

} // namespace

std::string msgPackToJson(std::string_view data, std::size_t maxDepth)
{
    rapidjson::StringBuffer buffer;
    JsonWritingVisitor visitor(buffer, maxDepth);
    if (!msgpack::parse(data.data(), data.size(), visitor))
        throw msgpack::parse_error("parse error");
    return {buffer.GetString(), buffer.GetSize()};
}

} // namespace velloquin
