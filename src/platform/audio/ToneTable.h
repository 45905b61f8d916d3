#pragma once
// A tone as the sound files write it, read with its checks: every key of synth::Tone by the
// name it has there, each with the range a tone may take and why.
//
//   {"start": 0.05, "hold": 0.44, "frequency": 1318.5, "wave": "sine", "gain": 0.35,
//    "envelope": {"attack": 0.002, "decay": 0.22, "sustain": 0, "release": 0.1},
//    "pan": -0.2, "fmRatio": 3.5, "fmIndex": 1.2, "fmDecay": 0.088}
//
// Besides: "glideTo" (frequencyEnd), "vibratoDepth", "vibratoRate", "vibratoDelay",
// "lowPass", "highPass", "seed". Keys the file leaves out keep what the tone held.

#include "platform/audio/Synth.h"
#include "platform/json/JsonReader.h"

namespace mi::synth {

// The keys of `r` that name a tone's settings, read over `tone`.
void ReadTone(JsonReader& r, Tone& tone);

// "sine", "triangle", "square", "saw", "noise".
const char* WaveName(Wave wave);

}  // namespace mi::synth
