// Feeds arbitrary bytes to the save file's reader. A refused stream must say what is wrong at an
// offset inside it; an accepted one must hold a graph whose every link stays inside it. A stream
// that reads as a save must write back to a stream that reads as the same save.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "persistence/GameSave.h"
#include "persistence/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Kel;
    using Fuzz::Check;
    const std::span<const std::uint8_t> bytes(data, size);
    const Nrbf::ReadResult stream = Nrbf::Read(bytes);
    if (!stream.graph) {
        Check(!stream.error.message.empty() && stream.error.offset <= size);
        Check(!GameSave::FromStream(bytes).save);
        return 0;
    }
    const Nrbf::Graph& graph = *stream.graph;
    Check(graph.root < graph.objects.size());
    for (const Nrbf::Object& object : graph.objects) {
        if (object.kind == Nrbf::Object::Kind::Class) {
            Check(object.classIndex < graph.classes.size());
            Check(object.values.size() == graph.classes[object.classIndex].memberNames.size());
        }
        for (const Nrbf::Value& value : object.values) {
            Check(value.kind != Nrbf::Value::Kind::Object || value.bits < graph.objects.size());
        }
    }
    const GameSaveRead read = GameSave::FromStream(bytes);
    if (!read.save) {
        Check(!read.error.empty());
        return 0;
    }
    const GameSaveRead again = GameSave::FromStream(read.save->ToStream());
    Check(again.save.has_value() && *again.save == *read.save && again.warnings.empty());
    return 0;
}
