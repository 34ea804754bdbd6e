#pragma once

#include "ui/Speaker.h"

#include <QList>
#include <QLocale>

#include <optional>

namespace tasquelo {

// The locale to speak in for `accent`, among those a speech service offers:
// for Spain, Spanish of Spain, else Spanish of any other country; for Latin
// America, Latin American Spanish (es-419), else Mexico's, else that of
// another American country, else Spain's. Chosen by locale and never by a
// voice's name, which differs from one engine and system to the next.
// Nothing when no Spanish is offered at all.
std::optional<QLocale> SpanishLocaleFor(Accent accent, const QList<QLocale>& available);

} // namespace tasquelo
