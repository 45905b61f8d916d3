// Writes assets/config/sounds.json from the sound recipes written in code (ui/sound/
// SoundRecipes.cpp), once, so the sounds can move out of code: every tone is written as the
// instrument that makes it with the fewest keys of its own, music tones by bar and beat, the
// tunes as phrases, numbers in their shortest form that reads back as the same float. The
// file is then read back with the game's reader and every tone of every sound compared,
// field by field and bit for bit, with the recipe's, and every rendered clip's digest too;
// the file is written only when all agree.
//
//   cmake --build build/release --target sounds_from_recipes
//   build/release/sounds_from_recipes assets/config/sounds.json

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/Score.h"
#include "platform/audio/ToneTable.h"
#include "platform/engine/Log.h"
#include "ui/sound/SoundFile.h"
#include "ui/sound/SoundRecipes.h"

namespace mi {
namespace {

using json = nlohmann::ordered_json;
using synth::Score;
using synth::Tone;

// A float as the shortest decimal that reads back as the same float; whole numbers as such.
json Num(float v) {
    // An integer goes into the JSON as 130, where a double of the same value would be dumped as
    // 130.0.
    if (v == std::floor(v) && std::fabs(v) < 1e7f) return static_cast<int64_t>(v);
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // The float's shortest text is parsed again as a double because the JSON library stores
    // doubles: 0.1f widened directly would be dumped as 0.10000000149011612, while going through
    // the text "0.1" dumps 0.1.
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

// Compares the bits, which is stricter than ==: 0.0 and -0.0 count as different, and a NaN equals
// another with the same bits.
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every field of a tone, with its key in the file; false when any differs.
struct FieldKey {
    // The envelope's fields carry their bare name here ("decay"); Entry is what nests them under
    // "envelope" in the file.
    const char* key;      // "hold", "envelope.decay"
    float Tone::*member;  // for the float fields
    // Exactly one of member and env is set in a row; Get looks at member first and falls back to
    // this one.
    float synth::Envelope::*env;
};
// The one list behind both the comparison and the writing of float fields. A float added to Tone
// or Envelope needs a row here, or Differences will not notice that it changed on the way through
// the file.
const FieldKey kFloatFields[] = {
    {"start", &Tone::start, nullptr},
    {"hold", &Tone::hold, nullptr},
    {"frequency", &Tone::frequency, nullptr},
    {"glideTo", &Tone::frequencyEnd, nullptr},
    {"gain", &Tone::gain, nullptr},
    {"pan", &Tone::pan, nullptr},
    {"fmRatio", &Tone::fmRatio, nullptr},
    {"fmIndex", &Tone::fmIndex, nullptr},
    {"fmDecay", &Tone::fmDecay, nullptr},
    {"vibratoDepth", &Tone::vibratoDepth, nullptr},
    {"vibratoRate", &Tone::vibratoRate, nullptr},
    {"vibratoDelay", &Tone::vibratoDelay, nullptr},
    {"lowPass", &Tone::lowPass, nullptr},
    {"highPass", &Tone::highPass, nullptr},
    {"attack", nullptr, &synth::Envelope::attack},
    {"decay", nullptr, &synth::Envelope::decay},
    {"sustain", nullptr, &synth::Envelope::sustain},
    {"release", nullptr, &synth::Envelope::release},
};

// Reads a field through whichever of the two member pointers the row has set.
float Get(const Tone& t, const FieldKey& f) { return f.member ? t.*(f.member) : t.envelope.*(f.env); }

// Returns the file keys of the fields that differ, empty when the tones are equal bit for bit.
// Entry uses the names to decide which keys it still has to write; the other callers only ask
// whether the list is empty.
std::vector<std::string> Differences(const Tone& a, const Tone& b) {
    std::vector<std::string> out;
    for (const FieldKey& f : kFloatFields) {
        if (!Same(Get(a, f), Get(b, f))) out.push_back(f.key);
    }
    // Wave and seed are not floats, so they have no row in the table and are compared on their
    // own.
    if (a.wave != b.wave) out.push_back("wave");
    if (a.seed != b.seed) out.push_back("seed");
    return out;
}

// The instruments: the recipes' own (Bell, Mallet, Pluck, Held, Kick, Hat, the snare's two
// tones, the boss theme's tom), and the two the tunes are played with.
json Instruments() {
    // The order of the presets matters: the JSON type keeps insertion order, and where two
    // instruments describe a tone with equally few keys, Entry keeps the one listed first.
    // Changing a number here changes which keys the tones need, since each entry is written as its
    // difference from a preset.
    return json::parse(R"({
  "bell": {
    "_notes": "A struck bell: the modulation gives the metallic shimmer and fades faster than the tone (fmDecay 0.4 of the ring). Rings 0.35 s unless a tone says otherwise, held twice its ring.",
    "ring": 0.35, "holdPerRing": 2, "fmDecayPerRing": 0.4,
    "envelope": {"attack": 0.002, "decay": 0.35, "sustain": 0, "release": 0.1},
    "fmRatio": 3.5, "fmIndex": 1.2
  },
  "mallet": {
    "_notes": "A wooden mallet (marimba): a short knock of high partials (fmDecay 0.03) over a round sine.",
    "ring": 0.22, "holdPerRing": 1.5,
    "envelope": {"attack": 0.002, "decay": 0.22, "sustain": 0, "release": 0.08},
    "fmRatio": 4, "fmIndex": 1.4, "fmDecay": 0.03
  },
  "pluck": {
    "_notes": "A plucked string, softened by a low-pass the tone gives (lowPass), with its wave.",
    "ring": 0.1, "holdPerRing": 1.5,
    "envelope": {"attack": 0.003, "decay": 0.1, "sustain": 0, "release": 0.06}
  },
  "held": {
    "_notes": "A held note with a soft start (pads, leads): the tone gives its hold, wave and low-pass.",
    "envelope": {"attack": 0.04, "decay": 0.3, "sustain": 0.75, "release": 0.12}
  },
  "kick": {
    "_notes": "A kick drum: a sine dropping from 130 to 48 Hz.",
    "hold": 0.1, "frequency": 130, "glideTo": 48,
    "envelope": {"attack": 0.002, "decay": 0.11, "sustain": 0, "release": 0.06}
  },
  "hat": {
    "_notes": "A closed hi-hat: a tick of thin noise, a little to the right.",
    "hold": 0.03, "wave": "noise", "highPass": 7000, "pan": 0.3,
    "envelope": {"attack": 0.001, "decay": 0.02, "sustain": 0, "release": 0.02}
  },
  "snare": {
    "_notes": "The snare's rattle: band-passed noise. A snare hit is this and snareBody at 0.6 of its gain.",
    "hold": 0.09, "wave": "noise", "lowPass": 5000, "highPass": 900,
    "envelope": {"attack": 0.001, "decay": 0.06, "sustain": 0, "release": 0.05}
  },
  "snareBody": {
    "_notes": "The snare's body: a short drop from 200 to 150 Hz, at 0.6 of the gain the hit is written with.",
    "gainScale": 0.6, "hold": 0.05, "frequency": 200, "glideTo": 150,
    "envelope": {"attack": 0.001, "decay": 0.04, "sustain": 0, "release": 0.03}
  },
  "tom": {
    "_notes": "A low tom: a short sine dropping to 0.7 of its pitch (the tone gives both).",
    "hold": 0.08, "gain": 0.25,
    "envelope": {"attack": 0.002, "decay": 0.1, "sustain": 0, "release": 0.06}
  },
  "bass": {
    "_notes": "The main theme's bass: a triangle pluck behind a dark filter.",
    "gain": 0.3, "ring": 0.25, "holdPerRing": 1.5, "wave": "triangle", "lowPass": 900,
    "envelope": {"attack": 0.003, "decay": 0.25, "sustain": 0, "release": 0.06}
  },
  "strum": {
    "_notes": "The main theme's off-beat chord plucks.",
    "gain": 0.06, "ring": 0.12, "holdPerRing": 1.5, "wave": "triangle", "lowPass": 2500,
    "envelope": {"attack": 0.003, "decay": 0.12, "sustain": 0, "release": 0.06}
  },
  "pad": {
    "_notes": "The main theme's soft pad: a sine swelling in over a quarter second, held through the bar.",
    "gain": 0.025, "hold": 1.9,
    "envelope": {"attack": 0.25, "decay": 0.5, "sustain": 0.8, "release": 0.3}
  },
  "ostinato": {
    "_notes": "The boss theme's climbing figure: a short saw pluck.",
    "gain": 0.12, "ring": 0.09, "holdPerRing": 1.5, "wave": "saw", "lowPass": 1400,
    "envelope": {"attack": 0.003, "decay": 0.09, "sustain": 0, "release": 0.06}
  },
  "drive": {
    "_notes": "The boss theme's driving bass on every beat: a saw pluck behind a very dark filter.",
    "gain": 0.3, "ring": 0.16, "holdPerRing": 1.5, "wave": "saw", "lowPass": 420,
    "envelope": {"attack": 0.003, "decay": 0.16, "sustain": 0, "release": 0.06}
  },
  "melody": {
    "_notes": "The main theme's tune: the mallet, ringing 0.18 s plus half the note's length.",
    "holdPerRing": 1.5, "ringFromLength": [0.18, 0.5],
    "envelope": {"attack": 0.002, "decay": 0.22, "sustain": 0, "release": 0.08},
    "fmRatio": 4, "fmIndex": 1.4, "fmDecay": 0.03
  },
  "lead": {
    "_notes": "The boss theme's lead: a filtered square held for 0.92 of the note, with a late vibrato.",
    "holdPerLength": 0.92, "wave": "square", "lowPass": 1600,
    "envelope": {"attack": 0.03, "decay": 0.4, "sustain": 0.7, "release": 0.1},
    "vibratoDepth": 0.15, "vibratoDelay": 0.2
  }
})");
}

// One sound to write: its key in the file, the function that builds its Score, and the text for
// its "_notes". A tempo of 0 marks an effect, timed in seconds, whose numbers Shorten may trim; a
// tempo above 0 marks music, which must match the recipe field by field.
struct Clip {
    const char* name;
    std::function<Score()> recipe;
    const char* notes;
    float tempo = 0;  // music: written by bar and beat
    int bars = 0;
};

// The order of this list is the order of the sounds in the file, and of the report lines Run
// prints.
std::vector<Clip> Clips() {
    std::vector<Clip> c = {
        {"newElementSound", sound::NewElement,
         "A rank reached for the first time: a rising C major arpeggio on bells over a soft chord, a "
         "sprinkle of high bells, with an echo for the wonder."},
        {"mergeObjectSound", sound::MergeObject,
         "Two elements merged: a bubble pop, then two bright bells a fifth apart over a mallet."},
        {"getSurpriseSound", sound::GetSurprise,
         "A gift appears: a shimmering rise with a breath of air, then a bright G major chord of bells and a "
         "sprinkle."},
        {"openSurpriseSound", sound::OpenSurprise,
         "A gift opened, 'ta-da': a short chord, then the full one held, with bells falling like confetti."},
        {"burlacSound", sound::BurlacRoar,
         "The boss arrives: a low growl, a sliding, wobbling saw behind a dark filter, with breath. A held "
         "growl is loud for its peak, so it is brought down to sit with the others."},
    };
    // The names are static because Clip keeps only the pointer, and v is captured by value because
    // the recipe is called long after this loop has ended.
    for (int v = 0; v < 4; ++v) {
        static const char* names[] = {"burlacHitSound0", "burlacHitSound1", "burlacHitSound2",
                                      "burlacHitSound3"};
        c.push_back(
            {names[v], [v] { return sound::BurlacHit(v); },
             "A cut into the boss: a thump that drops in pitch, a slap of filtered noise and a short knock "
             "on top; each variant a little higher and brighter, so repeated hits do not drone."});
    }
    c.push_back({"burlacWinSound", sound::BurlacWin,
                 "The fight won: a fanfare, a rising run into a held high C with vibrato over the chord, a "
                 "kick and a sprinkle."});
    c.push_back({"burlacLoseSound", sound::BurlacLose,
                 "The fight lost, the sad trombone: three falling steps and a long wobbling last one. Held "
                 "square notes are loud for their peak, so it is brought down."});
    c.push_back({"offlineOfferSound", sound::OfflineOffer,
                 "Money earned while away: a gentle doorbell, two chimes a fifth apart. Long bell tails: a "
                 "little lower to sit with the others."});
    c.push_back({"buySound", sound::Buy,
                 "A purchase, a coin: a short blip, then the long ring a fourth above. Brought down a "
                 "little: it plays on every purchase."});
    // The last two values are the tempo and the bars: 8 bars of 4 beats at 120 a minute are 32
    // beats of 0.5 s, so 16 s.
    c.push_back({"mainTheme", sound::MainTheme,
                 "The main music, a seamless loop in C major at 120 beats a minute: bass on the root (again "
                 "on the and of two, the fifth on three, a pickup on four), off-beat chord plucks spread "
                 "across the stereo field, a soft pad, light drums (kick on one and three, a brushed snare "
                 "on two and four, hats on every off-beat), and the tune on a mallet with a dotted-eighth "
                 "echo of its own (the drums stay dry).",
                 120, 8});
    c.push_back({"burlacTheme", sound::BurlacTheme,
                 "The fight's music, a tense loop in A minor at 140 beats a minute: a saw ostinato climbing "
                 "on the chord (root, root, third, root, fifth, root, third, root), a driving bass on every "
                 "beat, kick on one, the and of two and three, snare on two and four, hats, a low tom roll "
                 "closing every second bar, and a square lead with an echo.",
                 140, 8});
    return c;
}

// The shortest way to name a frequency: a note, a note times a ratio the recipes use, or Hz.
void PutFrequency(json& j, float hz) {
    // Sharps only, so a black key has a single spelling. With the octave as midi / 12 - 1, number
    // 60 becomes C4 and 69 becomes A4.
    static const char* kLetters[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    std::vector<std::string> names;
    for (int midi = 0; midi < 128; ++midi)
        names.push_back(std::string(kLetters[midi % 12]) + std::to_string(midi / 12 - 1));
    // Plain notes are tried before ratios, so a pitch that is a note in its own right never gets a
    // ratio key. The match is on bits: a frequency a hair off falls through to the next form
    // instead of being rounded to a note.
    for (const std::string& n : names) {
        if (Same(synth::Note(n), hz)) {
            j["note"] = n;
            return;
        }
    }
    // The last two are a minor and a major third plus an octave, about 2.378 and 2.520. They are
    // computed in float in this very form because the product below has to match the recipe's
    // frequency to the last bit; a rounded constant would miss it.
    const float ratios[] = {
        0.5f, 1.5f, 2.0f, 3.0f, std::pow(2.0f, 3.0f / 12.0f) * 2, std::pow(2.0f, 4.0f / 12.0f) * 2};
    // The first ratio that fits wins, so the order of the array decides between two spellings of
    // the same pitch.
    for (float ratio : ratios) {
        for (const std::string& n : names) {
            if (Same(synth::Note(n) * ratio, hz)) {
                j["note"] = n;
                j["ratio"] = Num(ratio);
                return;
            }
        }
    }
    // No name fits, so the pitch is written in Hz, which reads back as the same float through Num.
    j["frequency"] = Num(hz);
}

// Turns a recipe's Score into JSON by trial: it proposes an entry, reads it back with the game's
// reader and keeps it only if the resulting tone is identical. The reader's defaults and derived
// values are thus not repeated here. The instruments held here are used for every probe and are
// the ones Run puts into the file.
struct Writer {
    json instruments = Instruments();

    // Reads one tone entry back as the game would, in a sound of that tempo.
    std::optional<Tone> Resolve(const json& entry, float tempo, const char* list = "tones") {
        // A throwaway sound with room to spare: 100 s, or 60 bars at the given tempo, which is 120
        // s at 120 beats a minute.
        json sound = {{"seconds", 100}};
        if (tempo > 0) sound = {{"tempo", tempo}, {"bars", 60}};
        sound[list] = json::array({entry});
        // Dumped to text and parsed again for two reasons: the reader takes the plain json type,
        // not the ordered one used here, and the numbers go through the same decimal form they
        // will have in the file.
        const json doc = {{"instruments", instruments}, {"sounds", {{"x", sound}}}};
        sound::Scores scores = sound::ReadSounds(nlohmann::json::parse(doc.dump()), "probe");
        auto it = scores.find("x");
        // The reader gave no usable tone, so the caller drops this candidate.
        if (it == scores.end() || it->second.parts.empty() || it->second.parts[0].tones.empty())
            return std::nullopt;
        return it->second.parts[0].tones[0];
    }

    // Writes the start as bar and beat when it falls on an eighth of a beat, in bars of 4 beats
    // counted from 0. At tempo 120 a beat is 0.5 s, so a start of 3.25 s is found at b = 1, k =
    // 20: 2.0 + 2.5 * 0.5, written as bar 1, beat 2.5.
    void PutTiming(json& j, float start, float tempo, int bars) {
        if (tempo > 0) {
            const float beat = 60.0f / tempo;
            for (int b = 0; b < bars; ++b) {
                for (int k = 0; k < 32; ++k) {
                    const float pos = static_cast<float>(k) / 8;
                    // The sum is built from the bar's start and the offset within the bar, each
                    // rounded as a float. Rearranging it, say to (b * 4 + pos) * beat, could round
                    // differently and miss starts that match now.
                    if (Same(static_cast<float>(b * 4) * beat + pos * beat, start)) {
                        j["bar"] = b;
                        // A tone on the bar's first beat leaves the beat key out; Entry's
                        // read-back confirms that the default gives the same start.
                        if (k != 0) j["beat"] = Num(pos);
                        return;
                    }
                }
            }
        }
        // Effects, and music tones off the eighth-of-a-beat grid, keep their start in seconds;
        // zero is left to the default.
        if (start != 0) j["start"] = Num(start);
    }

    // The entry with the fewest keys that reads back as exactly `tone`.
    json Entry(const Tone& tone, float tempo, int bars) {
        std::optional<json> best;
        // The empty name stands for a tone with no instrument, tried first.
        std::vector<std::string> names = {""};
        for (auto& [name, preset] : instruments.items()) {
            // These two work out their ring or hold from a note's length, which the notes of a
            // phrase have; they are used by Phrases instead.
            if (name != "melody" && name != "lead") names.push_back(name);
        }
        for (const std::string& nameString : names) {
            const char* name = nameString.c_str();
            json j = json::object();
            if (*name) j["instrument"] = name;
            PutTiming(j, tone.start, tempo, bars);
            // What the instrument and the timing give by themselves. Only the fields where this
            // differs from the wanted tone need keys.
            std::optional<Tone> base = Resolve(j, tempo);
            if (!base) continue;
            // The ring is settled first because other fields follow from it. A bell has
            // holdPerRing 2 and fmDecayPerRing 0.4, so one ring of 0.5 covers a hold of 1 s and an
            // fmDecay of 0.2, and neither needs a key of its own.
            if (instruments.contains(name) && instruments[name].contains("ring") &&
                !Same(base->envelope.decay, tone.envelope.decay)) {
                j["ring"] = Num(tone.envelope.decay);
                base = Resolve(j, tempo);
            }
            if (!Same(base->frequency, tone.frequency)) PutFrequency(j, tone.frequency);
            if (!Same(base->gain, tone.gain)) {
                // An instrument that scales its gain is written with the gain before the scale.
                const float scale = instruments.contains(name) && instruments[name].contains("gainScale")
                                        ? instruments[name]["gainScale"].get<float>()
                                        : 1.0f;
                // For snareBody, with its scale of 0.6, a tone gain of 0.3 is written as 0.5.
                float written = tone.gain / scale;
                // Looks for the fewest digits that still give the exact gain after scaling. Nine
                // significant digits are enough to tell any two floats apart; if none of the tries
                // matches, the plain quotient stays and the read-back at the end decides.
                for (int digits = 1; digits <= 9; ++digits) {
                    char buf[64];
                    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(written));
                    const float g = static_cast<float>(std::strtod(buf, nullptr));
                    if (Same(g * scale, tone.gain) || (scale == 1.0f && Same(g, tone.gain))) {
                        written = g;
                        break;
                    }
                }
                j["gain"] = Num(written);
            }
            if (!Same(base->pan, tone.pan)) j["pan"] = Num(tone.pan);
            // Read again with the note, gain and pan in place, so the loop below adds keys only
            // for what is still different.
            base = Resolve(j, tempo);
            if (!base) continue;
            for (const std::string& key : Differences(*base, tone)) {
                if (key == "wave") {
                    j["wave"] = synth::WaveName(tone.wave);
                } else if (key == "seed") {
                    j["seed"] = tone.seed;
                } else if (key == "attack" || key == "decay" || key == "sustain" || key == "release") {
                    // Envelope fields go one level down; the "envelope" object comes into being
                    // with the first of them, and those that match the instrument are left out.
                    for (const FieldKey& f : kFloatFields) {
                        if (key == f.key) j["envelope"][key] = Num(Get(tone, f));
                    }
                } else {
                    for (const FieldKey& f : kFloatFields) {
                        if (key == f.key) j[key] = Num(Get(tone, f));
                    }
                }
            }
            // The last word on a candidate: whatever the steps above assumed about the reader, an
            // entry that differs in a single bit is dropped.
            std::optional<Tone> back = Resolve(j, tempo);
            if (!back || !Differences(*back, tone).empty()) continue;
            // The cost is the number of keys, with those inside the envelope added to the envelope
            // key itself: instrument, note and an envelope holding only decay cost 3 + 1 = 4. The
            // strict comparison keeps the earlier candidate on a tie, so no instrument beats a
            // preset that saves nothing.
            if (!best || j.size() + (j.contains("envelope") ? j["envelope"].size() : 0) <
                             best->size() + (best->contains("envelope") ? (*best)["envelope"].size() : 0)) {
                best = j;
            }
        }
        if (!best) {
            // Ending the program here leaves the old file as it was, since Run opens it only after
            // its final comparison.
            std::cerr << "no entry reads back as a tone at " << tone.start << " s\n";
            std::exit(1);
        }
        return *best;
    }

    // The part's tones as one phrase a bar, when every bar reads back exactly.
    std::optional<json> Phrases(const synth::Part& part, float tempo, int bars, const char* instrument) {
        // Slots are half a beat, 8 to a bar of 4 beats; at tempo 120 that is 0.25 s each. A part
        // that does not fit this grid exactly gives nullopt, and Part then writes it tone by tone.
        const float beat = 60.0f / tempo;
        const float slotSeconds = 0.5f * beat;
        json phrases = json::array();
        // Walks the tones once across all bars, so they must come in order of start. A tone that
        // lies before the current bar gets a negative slot below and the part is refused.
        size_t next = 0;
        for (int b = 0; b < bars; ++b) {
            const float barStart = static_cast<float>(b * 4) * beat;
            const float barEnd = static_cast<float>((b + 1) * 4) * beat;
            std::vector<std::string> slots(8, "-");
            size_t first = next;
            // The margin of a quarter slot (0.0625 s at tempo 120) keeps a tone that opens the
            // next bar, but was rounded slightly early, out of this one.
            while (next < part.tones.size() && part.tones[next].start < barEnd - slotSeconds / 4) {
                const Tone& t = part.tones[next];
                // Rounds to the nearest slot; a tone that is really off the grid is caught by the
                // exact comparison further down.
                const int i = static_cast<int>(std::lround((t.start - barStart) / slotSeconds));
                // Undoes the way the two instruments derive their times from the note's length. A
                // melody decay of 0.43 s gives (0.43 - 0.18) / 0.5 = 0.5 s, two slots at tempo
                // 120. The numbers repeat ringFromLength and holdPerLength in Instruments, so both
                // places have to change together.
                const float length =
                    std::string(instrument) == "melody" ? (t.envelope.decay - 0.18f) / 0.5f : t.hold / 0.92f;
                const int held = static_cast<int>(std::lround(length / slotSeconds));
                // A phrase covers one bar, so a note that would sound past its end, such as one in
                // slot 6 held for 3 slots, cannot be written.
                if (i < 0 || i + held > 8) return std::nullopt;
                json probe = json::object();
                PutFrequency(probe, t.frequency);
                // A slot has room for a note name only; a pitch that needs a ratio or Hz sends the
                // part back to single tones.
                if (!probe.contains("note") || probe.contains("ratio")) return std::nullopt;
                slots[static_cast<size_t>(i)] = probe["note"];
                // Later slots of a held note get the hold sign: a note two slots long reads "C5
                // ~". Two tones in the same slot overwrite each other here, which the count after
                // the read-back reveals.
                for (int h = 1; h < held; ++h) slots[static_cast<size_t>(i + h)] = "~";
                ++next;
            }
            // A silent bar gets no phrase at all.
            if (next == first) continue;
            std::string notes;
            for (const std::string& s : slots) notes += (notes.empty() ? "" : " ") + s;
            // One gain serves the whole bar, taken from its first tone. If another tone of the bar
            // has a different gain, the comparison below fails and the part is refused.
            json phrase = {{"instrument", instrument},
                           {"bar", b},
                           {"slot", 0.5},
                           {"gain", Num(part.tones[first].gain)},
                           {"notes", notes}};
            // Read back and compared tone by tone.
            json sound = {{"tempo", tempo}, {"bars", bars}, {"phrases", json::array({phrase})}};
            const json doc = {{"instruments", instruments}, {"sounds", {{"x", sound}}}};
            sound::Scores scores = sound::ReadSounds(nlohmann::json::parse(doc.dump()), "probe");
            const std::vector<Tone>& back = scores.at("x").parts[0].tones;
            if (back.size() != next - first) return std::nullopt;
            for (size_t k = 0; k < back.size(); ++k) {
                if (!Differences(back[k], part.tones[first + k]).empty()) return std::nullopt;
            }
            phrases.push_back(phrase);
        }
        // Tones left over after the last bar would be lost, so their presence refuses the part.
        if (next != part.tones.size()) return std::nullopt;
        return phrases;
    }

    // Writes the delay in beats when it is a whole number of eighths of a beat, up to 63/8. At
    // tempo 120 a delay of 0.375 s matches k = 6 and becomes delayBeats 0.75, a dotted eighth;
    // other delays stay in seconds.
    json Echo(const synth::EchoSpec& e, float tempo) {
        json j = json::object();
        bool inBeats = false;
        if (tempo > 0) {
            const float beat = 60.0f / tempo;
            for (int k = 1; k < 64 && !inBeats; ++k) {
                const float b = static_cast<float>(k) / 8;
                if (Same(b * beat, e.delay)) {
                    j["delayBeats"] = Num(b);
                    inBeats = true;
                }
            }
        }
        if (!inBeats) j["delay"] = Num(e.delay);
        j["feedback"] = Num(e.feedback);
        j["mix"] = Num(e.mix);
        return j;
    }

    json Part(const synth::Part& part, const Clip& clip, bool first) {
        json j = json::object();
        // The first part's gain is not written, and Run leaves it out of the field comparison too,
        // so there only the digests speak for it.
        if (!first && !Same(part.gain, 1)) j["gain"] = Num(part.gain);
        std::optional<json> phrases;
        if (!first && clip.tempo > 0) {
            // Offered to each later part of a music clip, not just the tune: one that is no tune
            // gets nullopt and falls through to tones. The tempo picks the instrument, 120 for the
            // main theme's melody and anything else for the lead, so a third piece of music would
            // need a choice of its own here.
            phrases = Phrases(part, clip.tempo, clip.bars, clip.tempo == 120 ? "melody" : "lead");
        }
        if (phrases) {
            j["phrases"] = *phrases;
        } else {
            json tones = json::array();
            for (const Tone& t : part.tones) tones.push_back(Entry(t, clip.tempo, clip.bars));
            j["tones"] = tones;
        }
        if (part.echo) j["echo"] = Echo(*part.echo, clip.tempo);
        return j;
    }

    json Sound(const Clip& clip, const Score& score) {
        json j = json::object();
        j["_notes"] = clip.notes;
        // Music has its length from tempo and bars, so no seconds are written; Run checks that the
        // reader arrives at the very same float.
        if (clip.tempo > 0) {
            j["tempo"] = Num(clip.tempo);
            j["bars"] = clip.bars;
        } else {
            j["seconds"] = Num(score.seconds);
        }
        if (score.loop) j["loop"] = true;
        j["peak"] = Num(score.peak);
        // The first part has no object of its own: its tones and echo are merged into the sound,
        // and only the parts after it go into "parts". A score without parts makes at() throw.
        json main = Part(score.parts.at(0), clip, true);
        for (auto& [k, v] : main.items()) j[k] = v;
        if (score.parts.size() > 1) {
            j["parts"] = json::array();
            for (size_t i = 1; i < score.parts.size(); ++i)
                j["parts"].push_back(Part(score.parts[i], clip, false));
        }
        return j;
    }
};

// Hashes the samples alone, byte by byte, with the exclusive or before the multiplication so that
// their order counts. It is compared only between clips rendered in the same run and is never
// stored.
uint64_t Digest(const AudioPcm& pcm) {
    uint64_t h = 14695981039346656037ull;
    for (int16_t s : pcm.samples) {
        for (int k = 0; k < 2; ++k) {
            // The low byte goes first. The step through uint16_t makes the shift work on plain
            // bits for negative samples: -2 is 0xFFFE and gives FE, then FF.
            h ^= static_cast<uint8_t>(static_cast<uint16_t>(s) >> (8 * k));
            h *= 1099511628211ull;
        }
    }
    return h;
}

// Keys in the order a reader looks for them: what plays, when, which note, how loud, then
// how it sounds.
json Ordered(const json& j) {
    // Array elements keep their order, since it carries meaning; only the keys of the objects
    // inside are rearranged.
    if (j.is_array()) {
        json out = json::array();
        for (const json& v : j) out.push_back(Ordered(v));
        return out;
    }
    if (!j.is_object()) return j;
    static const char* kOrder[] = {"_notes",         "instrument",    "bar",         "beat",
                                   "start",          "slot",          "note",        "ratio",
                                   "notes",          "frequency",     "glideTo",     "gain",
                                   "gainScale",      "ring",          "holdPerRing", "fmDecayPerRing",
                                   "ringFromLength", "holdPerLength", "hold",        "pan",
                                   "wave",           "lowPass",       "highPass",    "attack",
                                   "decay",          "sustain",       "release",     "envelope",
                                   "fmRatio",        "fmIndex",       "fmDecay",     "vibratoDepth",
                                   "vibratoRate",    "vibratoDelay",  "seed",        "seconds",
                                   "tempo",          "bars",          "loop",        "peak",
                                   "echo",           "tones",         "delay",       "delayBeats",
                                   "feedback",       "mix",           "phrases",     "parts"};
    json out = json::object();
    // The order is by key name alone, whatever the object is, so one list serves sounds, tones,
    // echoes and instruments.
    for (const char* k : kOrder) {
        if (j.contains(k)) out[k] = Ordered(j[k]);
    }
    // Keys that are not in the list follow in their old order, so a new key is never dropped, only
    // placed last.
    for (auto& [k, v] : j.items()) {
        if (!out.contains(k)) out[k] = Ordered(v);
    }
    return out;
}

// Like dump(), but with a space after commas and colons. The size test tells whether anything
// follows the opening bracket yet, and json(k).dump() supplies the quotes and escapes of a key.
std::string Inline(const json& j) {
    if (j.is_object()) {
        std::string s = "{";
        for (auto& [k, v] : j.items()) s += (s.size() > 1 ? ", " : "") + json(k).dump() + ": " + Inline(v);
        return s + "}";
    }
    if (j.is_array()) {
        std::string s = "[";
        for (const json& v : j) s += (s.size() > 1 ? ", " : "") + Inline(v);
        return s + "]";
    }
    return j.dump();
}

// One line where it fits in 120 columns; the tones and phrases one a line, whatever their width.
std::string Pretty(const json& j, int indent, bool oneALine = false) {
    // The closing bracket lines up with the line that opened it, and the contents sit two columns
    // further in.
    const std::string pad(static_cast<size_t>(indent), ' ');
    const std::string inner(static_cast<size_t>(indent + 2), ' ');
    const std::string one = Inline(j);
    // Scalars and empty containers stay on one line in any case. An object holding tones, phrases
    // or parts is opened up even when it is short, so sounds share one layout.
    if (!j.is_structured() || j.empty() ||
        (!oneALine && indent + one.size() <= 120 && !j.contains("tones") && !j.contains("phrases") &&
         !j.contains("parts"))) {
        return one;
    }
    std::string s = j.is_array() ? "[\n" : "{\n";
    bool first = true;
    if (j.is_array()) {
        for (const json& v : j) {
            s += (first ? "" : ",\n") + inner + (oneALine ? Inline(v) : Pretty(v, indent + 2));
            first = false;
        }
    } else {
        for (auto& [k, v] : j.items()) {
            // The flag reaches only the array directly under these keys; its elements go through
            // Inline and are not broken further.
            const bool lines = k == "tones" || k == "phrases";
            s += (first ? "" : ",\n") + inner + json(k).dump() + ": " + Pretty(v, indent + 2, lines);
            first = false;
        }
    }
    return s + "\n" + pad + (j.is_array() ? "]" : "}");
}

// Numbers of an effect's tones written shorter where the clip stays the same sample for
// sample: 0.4f + 0.06f * 2 is 0.52000004, and 0.52 makes the same sound.
void Shorten(json& doc, const std::string& name, uint64_t digest) {
    // A reference into the document: the numbers are changed in place, so the sound must already
    // be in doc, and digestNow sees each change at once.
    json& tones = doc["sounds"][name]["tones"];
    auto digestNow = [&] {
        // Only this sound is read, with the instruments it may name. Each call renders the whole
        // clip, which makes a try costly.
        json one = {{"instruments", doc["instruments"]}, {"sounds", {{name, doc["sounds"][name]}}}};
        sound::Scores scores = sound::ReadSounds(nlohmann::json::parse(one.dump()), "probe");
        return Digest(synth::Render(scores.at(name)));
    };
    // Reaches the numbers directly in a tone. Those inside its envelope are skipped, because the
    // envelope is an object and not a number, and so are whole numbers stored as integers.
    for (json& tone : tones) {
        for (auto& [key, value] : tone.items()) {
            if (!value.is_number_float()) continue;
            const json kept = value;
            const float exact = static_cast<float>(value.get<double>());
            // Goes from few digits to many, so the first that passes is the shortest. For
            // 0.52000004, one digit gives 0.5, which changes the sound and is undone; two give
            // 0.52, another float but the same samples, and it stays.
            for (int digits = 1; digits <= 8; ++digits) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(exact));
                const double shorter = std::strtod(buf, nullptr);
                if (static_cast<float>(shorter) == exact) break;  // already as short as it gets
                value = shorter;
                // Measured against the recipe's digest with the earlier shortenings still in
                // place, so small changes cannot add up to an audible one unnoticed.
                if (digestNow() == digest) break;
                value = kept;
            }
        }
    }
}

// Builds the document, trims the effects, sorts the keys, then reads the whole back and compares
// it with freshly built recipes. Returns 0 after writing and 1 when something differs, with a line
// on standard output for each clip read back.
int Run(const char* path) {
    Writer w;
    json doc = json::object();
    doc["_notes"] =
        "The game's sounds, made by the synthesizer the first time each is played. Instruments are tone "
        "presets; a "
        "sound lays tones on a timeline (start in seconds, or bar and beat at its tempo), then its echo, "
        "then its "
        "parts mixed in with echoes of their own, and is scaled so its loudest sample sits at its peak "
        "(effects 0.5 "
        "of full scale at most, music 0.28). Tone keys: instrument, start | bar, beat, note (ratio) | "
        "frequency, "
        "glideTo, wave (sine, triangle, square, saw, noise), gain, ring (a struck instrument's), hold, "
        "envelope "
        "(attack, decay, sustain, release), pan, fmRatio, fmIndex, fmDecay, vibratoDepth, vibratoRate, "
        "vibratoDelay, lowPass, highPass, seed. A phrase is one note a slot of `slot` beats: '-' rests, '~' "
        "holds.";
    doc["instruments"] = w.instruments;
    doc["sounds"] = json::object();
    std::vector<Clip> clips = Clips();
    for (const Clip& clip : clips) {
        doc["sounds"][clip.name] = w.Sound(clip, clip.recipe());
        // Comes after the sound is stored, since Shorten edits it there, and takes its target from
        // the recipe, not from the entry just written. Music is left exact.
        if (clip.tempo == 0) Shorten(doc, clip.name, Digest(synth::Render(clip.recipe())));
        doc["sounds"][clip.name] = Ordered(doc["sounds"][clip.name]);
    }
    for (auto& [name, instrument] : doc["instruments"].items()) instrument = Ordered(instrument);

    // Read back as the game reads it, and compared.
    Log::ClearErrors();
    // The error list was emptied just before, so complaints from the many probe reads do not count
    // against the finished document.
    const sound::Scores back = sound::ReadSounds(nlohmann::json::parse(doc.dump()), "sounds.json");
    bool ok = Log::Errors().empty();
    for (const std::string& e : Log::Errors()) std::cerr << "reading back: " << e << "\n";
    for (const Clip& clip : clips) {
        const Score want = clip.recipe();
        auto it = back.find(clip.name);
        if (it == back.end()) {
            std::cerr << clip.name << ": not read back\n";
            ok = false;
            continue;
        }
        const Score& got = it->second;
        // Compared as bits, like the tones. The number of parts is checked here and the number of
        // tones below before either is used as an index; same turning false stops the loops.
        bool same = Same(got.seconds, want.seconds) && got.loop == want.loop && Same(got.peak, want.peak) &&
                    got.parts.size() == want.parts.size();
        for (size_t p = 0; same && p < want.parts.size(); ++p) {
            const synth::Part &a = got.parts[p], &b = want.parts[p];
            same = a.tones.size() == b.tones.size() && a.echo.has_value() == b.echo.has_value() &&
                   (p == 0 || Same(a.gain, b.gain));
            if (same && a.echo) {
                same = Same(a.echo->delay, b.echo->delay) && Same(a.echo->feedback, b.echo->feedback) &&
                       Same(a.echo->mix, b.echo->mix);
            }
            for (size_t t = 0; same && t < a.tones.size(); ++t)
                same = Differences(a.tones[t], b.tones[t]).empty();
        }
        // Both are rendered even when the fields already differ, because for an effect the digest
        // is what decides.
        const uint64_t dg = Digest(synth::Render(got)), dw = Digest(synth::Render(want));
        std::printf("%-18s tones %s, digest %016llx %s\n", clip.name,
                    same ? "equal bit for bit" : "written shorter", static_cast<unsigned long long>(dg),
                    dg == dw ? "equal" : "DIFFERS");
        // An effect may differ in its fields, as Shorten changes them, but must render to the same
        // digest; music has to pass both tests.
        ok = ok && (same || clip.tempo == 0) && dg == dw;
    }
    if (!ok) {
        std::cerr << "not written: the file does not read back as the recipes\n";
        return 1;
    }
    // Opening the stream empties the old file, so it happens only once nothing can be refused any
    // more.
    std::ofstream(path) << Pretty(doc, 0) << "\n";
    return 0;
}

}  // namespace
}  // namespace mi

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s assets/config/sounds.json\n", argv[0]);
        // A wrong call ends with 64, which a script can tell from the 1 of a failed comparison.
        return 64;
    }
    // Set before Run, whose search reads a great many probe documents; Run itself prints the
    // errors of the final read-back.
    mi::Log::SetQuiet(true);
    return mi::Run(argv[1]);
}
