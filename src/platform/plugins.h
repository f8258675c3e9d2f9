#pragma once
// The program's own libraries next to the executable (libtabulor_<name>.so) that hold what only
// some windows need: sounds, charts, the web. Loading them on first use keeps the sound, chart and
// network libraries of the toolkit out of start-up.
#include <QtGlobal>

namespace vb {

// A function of such a library; null when the library or the function is missing.
QFunctionPointer pluginFunction(const char* library, const char* function);

template <class F>
F pluginFunction(const char* library, const char* function) {
    return reinterpret_cast<F>(pluginFunction(library, function));
}

}  // namespace vb
