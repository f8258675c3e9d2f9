#pragma once
// The dictionary panel's content: 109 terms, each with its definition in pieces.
#include <vector>

namespace dictionary {

struct Entry {
    const char* term;                 // UTF-8
    std::vector<const char*> pieces;  // UTF-8, at most 970 characters each
};

const std::vector<Entry>& entries();

}  // namespace dictionary
