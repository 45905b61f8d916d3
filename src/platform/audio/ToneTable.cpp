/*
 * Ties the keys of a sound file to the fields of Tone and Envelope through two constant tables,
 * each row pairing a key with its field, its accepted range and the reason for that range.
 * ReadTone hands the tone table to ReadSettings, and the envelope table hangs inside it as a
 * nested section. Waves and seeds have another type in the file than in memory, so their rows also
 * carry a pair of converters.
 */
#include "platform/audio/ToneTable.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/json/SettingsTable.h"

namespace mi::synth {
namespace {

// Indexed by the value of Wave, so the order must match the enum: "saw" at index 3 is Wave::Saw. A
// new wave needs its name at the same position, or both conversions go wrong.
constexpr std::array<std::string_view, 5> kWaveNames = {"sine", "triangle", "square", "saw", "noise"};

Wave WaveFromName(std::string name) {
    for (size_t i = 0; i < kWaveNames.size(); ++i) {
        if (kWaveNames[i] == name) return static_cast<Wave>(i);
    }
    return Wave::Sine;  // the bound names every wave, so a name it took is one of them
}
std::string NameFromWave(Wave wave) { return WaveName(wave); }

// Clears the top bit so the result is never negative and passes the row's AtLeast(0). Seeds from
// 0x80000000 up therefore change: 0x80000005 is written as 5.
int32_t SeedToFile(uint32_t seed) { return static_cast<int32_t>(seed & 0x7FFFFFFFu); }
uint32_t SeedFromFile(int32_t seed) { return static_cast<uint32_t>(seed); }

// Heard pitches stop short of what the ear hears and of half the slowest rate a device plays.
constexpr double kHighestHz = 20000;

constexpr Setting<Envelope> kEnvelopeRows[] = {
    Field<&Envelope::attack>(
        "attack", Between(0, 10),
        "seconds to full level; the synthesizer makes it at least 2 ms, so it never clicks"),
    Field<&Envelope::decay>("decay", AboveZero(60), "seconds from full level toward the sustain"),
    Field<&Envelope::sustain>("sustain", Between(0, 1), "a share of full level"),
    Field<&Envelope::release>("release", Between(0, 10),
                              "seconds to silence; the synthesizer makes it at least 5 ms"),
};

// The frequency must be above zero because Track::Add leaves out a pitched tone without one, while
// glideTo may be 0, which Add takes as no glide.
constexpr Setting<Tone> kToneRows[] = {
    Field<&Tone::start>("start", Between(0, 120), "seconds into the sound, a clip being two minutes at most"),
    Field<&Tone::hold>("hold", Between(0, 120), "seconds before the release"),
    Field<&Tone::frequency>("frequency", AboveZero(kHighestHz), "Hz, within hearing"),
    Field<&Tone::frequencyEnd>("glideTo", Between(0, kHighestHz),
                               "Hz reached at the end of the hold; 0 keeps the pitch"),
    Converted<&Tone::wave, std::string, &WaveFromName, &NameFromWave>("wave", OneOf(kWaveNames),
                                                                      "the oscillators the synthesizer has"),
    Field<&Tone::gain>("gain", Between(0, 4),
                       "the tone's level before the whole sound is scaled to its peak"),
    Section<&Tone::envelope, kEnvelopeRows>("envelope"),
    Field<&Tone::pan>("pan", Between(-1, 1), "-1 left to 1 right"),
    Field<&Tone::fmRatio>("fmRatio", Between(0, 32),
                          "the modulator's frequency as a multiple of the tone's; 0: none"),
    Field<&Tone::fmIndex>("fmIndex", Between(-50, 50), "radians the modulator bends the phase by"),
    Field<&Tone::fmDecay>("fmDecay", Between(0, 60),
                          "seconds (time constant) the modulation fades with; 0: it does not fade"),
    Field<&Tone::vibratoDepth>("vibratoDepth", Between(0, 12), "semitones"),
    Field<&Tone::vibratoRate>("vibratoRate", Between(0, 50), "wobbles a second"),
    Field<&Tone::vibratoDelay>("vibratoDelay", Between(0, 60), "seconds to full depth"),
    Field<&Tone::lowPass>("lowPass", Between(0, kHighestHz), "Hz; 0: none"),
    Field<&Tone::highPass>("highPass", Between(0, kHighestHz), "Hz; 0: none"),
    Converted<&Tone::seed, int32_t, &SeedFromFile, &SeedToFile>(
        "seed", AtLeast(0), "where the noise starts; the same seed is the same noise"),
};

}  // namespace

void ReadTone(JsonReader& r, Tone& tone) { ReadSettings(r, kToneRows, tone); }

const char* WaveName(Wave wave) {
    const auto i = static_cast<size_t>(wave);
    // Returning data() as a C string works because each view spans a whole literal, with its
    // terminator right behind it. A value outside the enum gives "?".
    return i < kWaveNames.size() ? kWaveNames[i].data() : "?";
}

}  // namespace mi::synth
