#include "text/CombiningMarks.h"

#include "text/Utf8Char.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace tasquelo {

namespace {

const icu::Normalizer2* Nfc()
{
    // ICU builds the composition data in and keeps the instance for the life
    // of the process. Should it ever be missing, nothing is composed.
    static const icu::Normalizer2* const nfc = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* instance = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? instance : nullptr;
    }();
    return nfc;
}

} // namespace

ComposedCharacter ComposeCharacterAt(std::string_view text, std::size_t pos, char* out)
{
    const std::size_t length = CharLength(text, pos);
    std::size_t end = pos + length;
    std::int32_t scalar = IsCombiningMarkAt(text, end) ? ScalarAt(text, pos, length) : -1;
    const icu::Normalizer2* const nfc = scalar >= 0 ? Nfc() : nullptr;
    if (nfc != nullptr) {
        while (IsCombiningMarkAt(text, end)) {
            const std::int32_t mark = ScalarAt(text, end, 2);
            // A letter and a mark with a precomposed form (o and U+0301 are ó)
            // are found in ICU's table; that form is the pair's normal form.
            std::int32_t composed = nfc->composePair(scalar, mark);
            if (composed < 0) {
                // Else the pair is normalised whole, for the rarer ways to one
                // character: a mark with a canonical twin (U+0341 is U+0301),
                // a letter not in its normal form, marks put in their order.
                icu::UnicodeString pair;
                pair.append(scalar).append(mark);
                UErrorCode status = U_ZERO_ERROR;
                const icu::UnicodeString normalized = nfc->normalize(pair, status);
                if (U_FAILURE(status) || normalized.countChar32() != 1)
                    break;
                composed = normalized.char32At(0);
            }
            scalar = composed;
            end += 2;
        }
    }
    if (end == pos + length) {
        text.copy(out, length, pos);
        return {length, length};
    }
    return {end - pos, EncodeScalar(static_cast<char32_t>(scalar), out)};
}

} // namespace tasquelo
