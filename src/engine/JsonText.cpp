// Parsing outside JSON with bounded depth and memory.
#include "engine/JsonText.h"

#include <new>

namespace Kel::Engine {

namespace {

// Thrown by the parser's callback to stop it; caught in Parse.
struct Refused {
    std::string problem;
};

// A generous estimate of what one parsed value holds on the heap: its slot in its parent (with
// the slack of a growing array), a container's own allocation, a string's or a key's bytes.
constexpr std::size_t SLOT_COST = 2 * sizeof(JsonText::Json);
constexpr std::size_t CONTAINER_COST = 64;
constexpr std::size_t KEY_COST = 64;

// The library's message without its "[json.exception.parse_error.101] " prefix.
std::string_view Plain(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        if (const std::size_t end = what.find("] "); end != std::string_view::npos) {
            what.remove_prefix(end + 2);
        }
    }
    return what;
}

}  // namespace

std::optional<JsonText::Json> JsonText::Parse(std::string_view text, std::string& problem) {
    // The library takes a NUL for the end of its input and would ignore what follows.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        problem = "a NUL byte at offset " + std::to_string(nul) + " (not JSON text)";
        return std::nullopt;
    }
    const std::size_t budget = MEMORY_FACTOR * text.size() + 4096;
    std::size_t spent = 0;
    const auto spend = [&](std::size_t cost) {
        spent += cost;
        if (spent > budget) {
            throw Refused{"too many values for a text of " + std::to_string(text.size()) +
                          " bytes"};
        }
    };
    const Json::parser_callback_t watch = [&](int depth, Json::parse_event_t event,
                                              const Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                if (depth >= MAX_DEPTH) {
                    throw Refused{"nested deeper than " + std::to_string(MAX_DEPTH) + " levels"};
                }
                spend(SLOT_COST + CONTAINER_COST);
                break;
            case Json::parse_event_t::key:
                spend(KEY_COST + parsed.get_ref<const std::string&>().size());
                break;
            case Json::parse_event_t::value:
                spend(SLOT_COST +
                      (parsed.is_string() ? parsed.get_ref<const std::string&>().size() : 0));
                break;
            default:
                break;
        }
        return true;
    };
    try {
        return Json::parse(text, watch);
    } catch (const Refused& refused) {
        problem = refused.problem;
    } catch (const Json::exception& e) {
        problem = std::string(Plain(e.what()));
    } catch (const std::bad_alloc&) {
        problem = "out of memory";
    }
    return std::nullopt;
}

}  // namespace Kel::Engine
