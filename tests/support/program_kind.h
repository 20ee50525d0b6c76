#pragma once

#include <cstddef>

#include "map/object_kind.h"
#include "map_writer.h"

// The test map writer numbers its kinds on its own, as it lays out files on its own; these two
// are the one place where its kinds and the program's meet.
namespace testmap {

// The program's kind for a writer's kind, or for a writer's loop counter over kinds.
[[nodiscard]] inline tessary::ObjectKind ProgramKind(int kind) {
    return kind < 0 ? tessary::NoKind : tessary::KindAt(static_cast<std::size_t>(kind));
}

[[nodiscard]] inline Kind WriterKind(tessary::ObjectKind kind) {
    return static_cast<Kind>(tessary::KindIndex(kind));
}

}  // namespace testmap
