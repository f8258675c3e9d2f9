// libs: main_window
// "prenoms.txt" read by the start-up into the main window's first-name list, then picked there.
#include <QComboBox>
#include <QLineEdit>
#include <cstdlib>

#include "app/form.h"
#include "app/module1.h"
#include "main_window/calculator.h"
#include "main_window/window_registry.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Calculator* calc = [] {
        registerWindows();
        fuzz::putFile(QStringLiteral("trad_quor.dat"), {});  // the names are read only with a table
        return Forms::get<Calculator>(QStringLiteral("Calculator"));
    }();
    if (!calc) std::abort();
    fuzz::putFile(QStringLiteral("prenoms.txt"), fuzz::bytes(data, size));
    Module1::charge_trad();
    const int n = Module1::nb_prenoms;
    if (n < 0 || n > Module1::kPrenomsRows + 1 || calc->pr1->count() != n) std::abort();
    // The user picks the first, a middle and the last name.
    for (int i : {0, n / 2, n - 1}) {
        if (i < 0) continue;
        calc->pr1->setCurrentIndex(i);
        calc->pr1_Click();
        const auto& row = Module1::prenoms_tb[i];
        if (calc->pr2->text() != row[3] || calc->pr3->text() != row[1] || calc->pr4->text() != row[2]) std::abort();
    }
    return 0;
}
