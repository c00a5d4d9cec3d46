// Parsing outside JSON with bounded depth and memory: a first pass over the text checks it and
// counts what its values would hold, and only a text that passes is built into values.
#include "engine/JsonText.h"

#include <new>

namespace Kel::Engine {

namespace {

using Json = JsonText::Json;

// A generous estimate of what one parsed value holds on the heap: its slot in its parent (with
// the slack of a growing array), a container's own allocation, a string's or a key's bytes.
constexpr std::size_t SLOT_COST = 2 * sizeof(Json);
constexpr std::size_t CONTAINER_COST = 64;
constexpr std::size_t KEY_COST = 64;

// The library's message without its "[json.exception.parse_error.101] " prefix.
std::string Plain(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        if (const std::size_t end = what.find("] "); end != std::string_view::npos) {
            what.remove_prefix(end + 2);
        }
    }
    return std::string(what);
}

// The first pass: the library's SAX events, each one checked and counted; false stops it.
class Watch {
public:
    explicit Watch(std::size_t textSize)
        : textSize_(textSize), budget_(JsonText::MEMORY_FACTOR * textSize + 4096) {}

    const std::string& Problem() const { return problem_; }

    bool null() { return Spend(SLOT_COST); }
    bool boolean(bool) { return Spend(SLOT_COST); }
    bool number_integer(Json::number_integer_t) { return Spend(SLOT_COST); }
    bool number_unsigned(Json::number_unsigned_t) { return Spend(SLOT_COST); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Spend(SLOT_COST); }
    bool string(Json::string_t& text) { return Spend(SLOT_COST + text.size()); }
    bool binary(Json::binary_t& bytes) { return Spend(SLOT_COST + bytes.size()); }
    bool start_object(std::size_t) { return Open(); }
    bool key(Json::string_t& name) { return Spend(KEY_COST + name.size()); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        problem_ = Plain(e.what());
        return false;
    }

private:
    bool Spend(std::size_t cost) {
        spent_ += cost;
        if (spent_ > budget_) {
            problem_ = "too many values for a text of " + std::to_string(textSize_) + " bytes";
            return false;
        }
        return true;
    }
    bool Open() {
        if (++depth_ > JsonText::MAX_DEPTH) {
            problem_ = "nested deeper than " + std::to_string(JsonText::MAX_DEPTH) + " levels";
            return false;
        }
        return Spend(SLOT_COST + CONTAINER_COST);
    }
    bool Close() {
        --depth_;
        return true;
    }

    std::size_t textSize_;
    std::size_t budget_;
    std::size_t spent_ = 0;
    int depth_ = 0;
    std::string problem_;
};

}  // namespace

std::optional<Json> JsonText::Parse(std::string_view text, std::string& problem) {
    // The library takes a NUL for the end of its input and would ignore what follows.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        problem = "a NUL byte at offset " + std::to_string(nul) + " (not JSON text)";
        return std::nullopt;
    }
    try {
        Watch watch(text.size());
        if (!Json::sax_parse(text, &watch)) {
            problem = watch.Problem();
            return std::nullopt;
        }
        return Json::parse(text);
    } catch (const Json::exception& e) {
        problem = Plain(e.what());
    } catch (const std::bad_alloc&) {
        problem = "out of memory";
    }
    return std::nullopt;
}

}  // namespace Kel::Engine
