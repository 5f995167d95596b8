#pragma once

#include <QStringList>

namespace vorlanda {

class ConversionSession;
class Gauge;
class Label;
class UserInterface;
struct ConvertOptions;

// One conversion as the window does it: opens the target in `session` as "Abrir" does, checks it
// as "Converter" does and converts the selected tables through the session, through which
// another thread may cancel the run. Every message goes to `ui`.
// Returns the exit status: 0 when the controller reported success, 1 after a failed run or a
// refused start, 3 when every table was converted but the run showed warnings.
int RunConversion(const ConvertOptions& options, ConversionSession& session, Gauge& barra,
                  Label& lblInfo, UserInterface& ui);

} // namespace vorlanda
