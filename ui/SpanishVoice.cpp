/*
 * Picks the locale for an accent by trying a falling order of preferences over the offered
 * locales. Every try goes through FirstWhere, which drops non-Spanish locales and then tests the
 * territory, so the first match in the list's own order wins. An empty result makes the caller
 * move on to the next, looser test.
 */
#include "ui/SpanishVoice.h"

#include <algorithm>

namespace tasquelo {

namespace {

std::optional<QLocale> FirstWhere(const QList<QLocale>& locales, auto&& matches)
{
    const auto found = std::find_if(locales.begin(), locales.end(), [&](const QLocale& locale) {
        return locale.language() == QLocale::Spanish && matches(locale.territory());
    });
    if (found == locales.end())
        return std::nullopt;
    return *found;
}

bool InTheAmericas(QLocale::Territory territory)
{
    switch (territory) {
    case QLocale::LatinAmerica:
    case QLocale::Mexico:
    case QLocale::Argentina:
    case QLocale::Bolivia:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::CostaRica:
    case QLocale::Cuba:
    case QLocale::DominicanRepublic:
    case QLocale::Ecuador:
    case QLocale::ElSalvador:
    case QLocale::Guatemala:
    case QLocale::Honduras:
    case QLocale::Nicaragua:
    case QLocale::Panama:
    case QLocale::Paraguay:
    case QLocale::Peru:
    case QLocale::PuertoRico:
    case QLocale::Uruguay:
    case QLocale::Venezuela:
    case QLocale::UnitedStates: return true;
    default: return false;
    }
}

} // namespace

std::optional<QLocale> SpanishLocaleFor(Accent accent, const QList<QLocale>& available)
{
    const auto is = [](QLocale::Territory wanted) {
        return [wanted](QLocale::Territory territory) { return territory == wanted; };
    };
    const auto any = [](QLocale::Territory) { return true; };
    if (accent == Accent::Spain) {
        if (auto spain = FirstWhere(available, is(QLocale::Spain)))
            return spain;
        return FirstWhere(available, any);
    }
    // The outer loop runs over the preferences, not the offers: with Argentina, Mexico, Spain
    // offered, Mexico wins although Argentina is listed first.
    for (const QLocale::Territory territory : {QLocale::LatinAmerica, QLocale::Mexico})
        if (auto found = FirstWhere(available, is(territory)))
            return found;
    if (auto american = FirstWhere(available, InTheAmericas))
        return american;
    // Reached only when no American Spanish is offered; gives Spanish of Spain or elsewhere, or
    // nothing.
    return FirstWhere(available, any);
}

} // namespace tasquelo
