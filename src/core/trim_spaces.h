#pragma once
// Trims spaces only: the padding of fixed records and of the texts compared with the tables.
// A tab, a line end or a no-break space at either end is part of the text.
#include <QString>

namespace strings {

QString trim_spaces(const QString& s);

}  // namespace strings
