#pragma once

#include "text/Words.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tasquelo {

// The syllables of one Spanish word, as written (any case, accented letters,
// decomposed accents too), end to end over the word. `word` is a run of
// letters without apostrophes or hyphens.
//
// ch, ll and rr are one consonant, and so is the silent u of que, qui, gue,
// gui with its q or g. Between two vowels a single consonant opens the next
// syllable, pl pr bl br fl fr cl cr gl gr tr dr stay together, and of any
// other group the last consonant goes to the next syllable (or the last two,
// when they are one of those pairs); a few words keep the b of their prefix
// sub- or ab- (sub-ra-yar, ab-rup-to). i and u (ü, a y that ends the word, and
// a y between consonants) next to a, e, o, or i next to u, make one syllable
// with them; an accent on the i or u parts them from a, e, o (país, río) but
// not from each other (cuí-da-te, vein-tiún), and a, e, o are always apart.
// An h between two vowels does not part them (ahu-ma-do), but an h after a
// vowel and before i or u and another vowel opens a syllable (ca-ca-hue-te).
// A word without a vowel, a Roman numeral (XIX) and an abbreviation of
// doubled capitals (EE, UU) are one piece.
std::vector<std::string_view> Syllables(std::string_view word);

// The syllable of `word` (one of Syllables(word)) that carries the stress, in
// bytes of the word: the one with a written accent (á é í ó ú, or à è ì ò ù);
// else the last when the word ends in a consonant other than n or s, or in n
// or s after another consonant (robots; a final y counts as a consonant); else
// the one before it. Nothing for a word of one syllable. Made without a
// vector per word, for the study sheet.
std::optional<TextSpan> StressedSyllableSpan(std::string_view word);

} // namespace tasquelo
