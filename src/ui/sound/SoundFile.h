#pragma once
// The game's sounds as data: assets/config/sounds.json names instruments (tone presets) and
// describes every clip as tones laid on a timeline, read into scores for the synthesizer.
// Effects are short and bright; the two music themes are seamless loops written in bars at
// a tempo. Effects peak at kEffectPeak of full scale and music at kMusicPeak at most, so an
// effect over the music stays clear and their sum does not clip.
//
//   "instruments": {"bell": {"ring": 0.35, "holdPerRing": 2, "fmDecayPerRing": 0.4,
//                            "envelope": {...}, "fmRatio": 3.5, "fmIndex": 1.2}},
//   "sounds": {
//     "buySound": {"seconds": 0.6, "peak": 0.4, "tones": [
//       {"instrument": "bell", "start": 0.07, "note": "E7", "gain": 0.12, "ring": 0.2}]},
//     "mainTheme": {"tempo": 120, "bars": 8, "loop": true, "peak": 0.28,
//       "tones": [{"instrument": "kick", "bar": 0, "beat": 2, "gain": 0.35}],
//       "parts": [{"echo": {"delayBeats": 0.75, "feedback": 0.3, "mix": 0.3},
//                  "phrases": [{"instrument": "melody", "bar": 0, "slot": 0.5, "gain": 0.2,
//                               "notes": "E5 G5 C6 G5 A5 G5 E5 -"}]}]}}
//
// A tone takes the instrument's settings, then its own keys (those of platform/audio's
// tone table) over them. "note" ("C5", "F#4") with an optional "ratio" gives the frequency;
// "bar" and "beat" place it in a sound with a tempo, "start" (seconds) in any. An instrument
// with a "ring" is struck: a tone's ring (or the instrument's) is its decay, and makes its
// hold (holdPerRing) and its modulation's fade (fmDecayPerRing). A phrase is one note name
// a slot ("-" rests, "~" holds the note before); its instrument may take the ring
// (ringFromLength: [base, per second]) or the hold (holdPerLength) from a note's length.
// An instrument's gainScale sets its tones' level as a share of their gain.
// Parts are mixed into the sound after its own tones and echo, each with its own echo.
// Every bad value is reported with its path and left out or kept at its default.

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/Score.h"

namespace mi::sound {

inline constexpr float kEffectPeak = 0.5f;
inline constexpr float kMusicPeak = 0.28f;

using Scores = std::map<std::string, synth::Score, std::less<>>;

// The sounds of a parsed file; `fileName` starts every report.
Scores ReadSounds(const nlohmann::json& data, const std::string& fileName);
// assets/config/sounds.json; a missing or unreadable file is reported and gives no sounds.
Scores LoadSounds();

}  // namespace mi::sound
