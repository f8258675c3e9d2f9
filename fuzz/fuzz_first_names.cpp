// libs: core
// "prenoms.txt" read by the start-up into the table and the main window's first-name list.
#include <QComboBox>
#include <cstdlib>

#include "core/translation.h"
#include "platform/form.h"
#include "support.h"

namespace {
// The main window's list as the reader finds it (the real window takes over a second to build).
struct NamesWindow : Form {
    NamesWindow() : Form(QStringLiteral("Calculator")) { pr1 = add(new QComboBox, QStringLiteral("pr1")); }
    QComboBox* pr1;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static NamesWindow* calc = [] {
        fuzz::putFile(QStringLiteral("trad_quor.dat"), {});  // the names are read only with a table
        Forms::registerForm(QStringLiteral("Calculator"), [] { return new NamesWindow; });
        return static_cast<NamesWindow*>(Forms::get(QStringLiteral("Calculator")));
    }();
    fuzz::putFile(QStringLiteral("prenoms.txt"), fuzz::bytes(data, size));
    Module1::charge_trad();
    const int n = Module1::nb_prenoms;
    if (n < 0 || n > Module1::kPrenomsRows + 1 || calc->pr1->count() != n) std::abort();
    for (int i : {0, n / 2, n - 1})
        if (i >= 0 && i < n && calc->pr1->itemText(i) != Module1::prenoms_tb[i][0]) std::abort();
    return 0;
}
