#pragma once

#include "reading/Transcriber.h"
#include "sheet/SpokenSpan.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace tasquelo {

// Where the study sheet may cut a long line, so that the paragraph of each
// side, made alone, is the whole line's paragraph cut there: the text before
// the cut is read, found into words and numbers and written without a look
// at what follows it, and the text after it as if the line began there.
//
// `start` is the start of the line, `steps` the steps of its reading that
// the rest of the line cannot change (see Transcriber::AlignLineStart) and
// `spoken` the numbers and abbreviations found in `start`. From
// `anyStepFrom` on (the start of a step that consumes the rest of the line)
// every place counts as a step's start. Returns the last cut, or 0 when
// there is none: a cut is at the start of a step, since the reading starts
// again there; at the first of a run of spaces or tabs, where no word,
// number or group of punctuation goes on, and not after a point, where an
// abbreviation may go on over a space (p. ej.); outside every spoken span;
// and far enough from the end of `start` for what follows the cut to be
// found there as in the whole line.
std::size_t LastParagraphCut(std::string_view start, std::span<const Transcriber::Step> steps,
                             std::span<const SpokenSpan> spoken, std::size_t anyStepFrom);

// Where a window of `line` from `begin` (the line's start or a cut) of about
// `bytes` ends: at the end of the line, or at the next character that takes
// no combining mark and is not one, so that the window folds as the line
// does (see Transcriber::AlignLineStart).
std::size_t WindowEnd(std::string_view line, std::size_t begin, std::size_t bytes);

} // namespace tasquelo
