// The face a near figure wears on the front of its head, for each mood: two eyes and a mouth in
// built-in shapes, placed in the head's space (the head a ball of radius 0.21 around (0, 0.22, 0),
// facing +z), so they turn and scale with the head like a hat. Neutral: round eyes and a small
// smile; a grin: happy squeezed eyes over a wide open mouth showing its teeth; a wince: eyes
// pinched shut and a tight mouth; dizzy: crossed eyes, a round open mouth and three stars circling
// the head, turned by `time`. Pure: the same mood and time give the same pieces.
#pragma once

#include <vector>

#include "platform/render/figure_look.h"
#include "platform/render/figure_reaction.h"

namespace thumparo {

// Replaces `pieces` with the face of `mood` at `time` seconds.
void FacePieces(FigureMood mood, float time, std::vector<FigureAccessory>& pieces);

}  // namespace thumparo
