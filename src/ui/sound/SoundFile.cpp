/*
 * Turns sounds.json into synthesizer scores keyed by sound name. The instruments are read first,
 * because tones and phrases copy their starting values from them by name; then each sound's
 * settings give its tempo and length, and its tones, phrases and echoes fill the parts of its
 * score. A bad entry is reported through the reader and then either given a usable value or left
 * out, so one mistake does not cost the rest of the file.
 */
#include "ui/sound/SoundFile.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/audio/ToneTable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/json/SettingsTable.h"

namespace mi::sound {
namespace {

using synth::Part;
using synth::Score;
using synth::Tone;

// A template: each note starts as a copy of the tone, and the other fields adjust that copy to how
// long the note rings or lasts.
struct Instrument {
    Tone tone;
    // Above 0: a struck instrument ringing this long unless a tone says otherwise.
    float ring = 0;
    // This and the next factor change the tone only when above 0; at 0 the tone keeps its own hold
    // or fade.
    float holdPerRing = 0;
    float fmDecayPerRing = 0;
    // In a phrase: ring = [base, per second] base + per second × the note's length (unless
    // both are 0); or hold = length × holdPerLength.
    Vec2 ringFromLength{0, 0};
    // Applied after the ring, so it wins over holdPerRing when both are set.
    float holdPerLength = 0;
    // A tone's level is its gain times this (a snare's body under its rattle).
    float gainScale = 1;
};
using Instruments = std::map<std::string, Instrument, std::less<>>;

constexpr Setting<Instrument> kInstrumentRows[] = {
    Field<&Instrument::ring>("ring", Between(0, 60),
                             "seconds a struck note rings; 0: the instrument is not struck"),
    Field<&Instrument::holdPerRing>("holdPerRing", Between(0, 100), "the hold as a multiple of the ring"),
    Field<&Instrument::fmDecayPerRing>("fmDecayPerRing", Between(0, 100),
                                       "the modulation's fade as a multiple of the ring"),
    Field<&Instrument::ringFromLength>("ringFromLength", Between(0, 60),
                                       "[base, per second] of a note's ring"),
    Field<&Instrument::holdPerLength>("holdPerLength", Between(0, 100),
                                      "the hold as a multiple of a note's length"),
    Field<&Instrument::gainScale>("gainScale", Between(0, 4), "a tone's level as a multiple of its gain"),
};

// What a sound's tones are placed and made with.
struct Context {
    // Borrowed from ReadSounds, whose map outlives every context made from it.
    const Instruments* instruments = nullptr;
    // 60 / tempo, so a tempo of 120 gives 0.5. It stays 0 without a tempo, and whatever is placed
    // in beats must test for that first.
    float beat = 0;  // seconds a beat, when the sound has a tempo
};

// A struck note of `ring` seconds: its decay, and what the instrument makes of it.
void Ring(const Instrument& instrument, float ring, Tone& tone) {
    // The decay is replaced in every case, the other two only by a factor above 0: a ring of 2 s
    // with holdPerRing 0.25 gives a hold of 0.5 s.
    tone.envelope.decay = ring;
    if (instrument.holdPerRing > 0) tone.hold = ring * instrument.holdPerRing;
    if (instrument.fmDecayPerRing > 0) tone.fmDecay = ring * instrument.fmDecayPerRing;
}

// The instrument the entry names; `missing` is set when it names none the file has (or
// names none and needs one).
const Instrument* FindInstrument(JsonReader& r, const Context& ctx, bool required, bool& missing) {
    std::string name;
    missing = false;
    // A null result has two meanings: with `missing` false the entry is a plain tone without an
    // instrument, with `missing` true the caller must drop it.
    if (!r.Read("instrument", name)) {
        if (required) {
            r.Report("instrument", "is needed: it makes the notes; left out");
            missing = true;
        }
        return nullptr;
    }
    auto it = ctx.instruments->find(name);
    if (it == ctx.instruments->end()) {
        r.Report("instrument", "names no instrument of the file; left out");
        missing = true;
        return nullptr;
    }
    // Points into the map, which is complete before the first sound is read, so the pointer stays
    // good.
    return &it->second;
}

// "bar" and "beat" in a sound with a tempo: the seconds into it. The sums are those a bar's
// start and a position in it take, so a written tone lands on the very same sample.
std::optional<float> BarAndBeat(JsonReader& r, const Context& ctx) {
    // No value, unlike 0, leaves the tone's own start as it is.
    if (!r.Has("bar") && !r.Has("beat")) return std::nullopt;
    int32_t bar = 0;
    float beat = 0;
    r.Read("bar", bar);
    r.Read("beat", beat);
    if (ctx.beat <= 0) {
        r.Report("bar", "needs the sound's tempo; placed at the start");
        return 0.0f;
    }
    if (bar < 0 || !(beat >= 0)) {
        r.Report("bar", "must not be before the start; placed at the start");
        return 0.0f;
    }
    // Bars have four beats and count from 0. At a tempo of 120, bar 2 and beat 1.5 give 8 × 0.5 +
    // 1.5 × 0.5 = 4.75 s.
    return static_cast<float>(bar * 4) * ctx.beat + beat * ctx.beat;
}

// Every key is read before the tone is kept or left out, so a bad one is the only line.
std::optional<Tone> ReadToneEntry(JsonReader& r, const Context& ctx) {
    // The order decides which value wins: the instrument's tone, then the ring, then the entry's
    // own tone keys, then bar and beat over the start, then the note over the frequency, and the
    // gain scale last.
    bool missing = false;
    const Instrument* instrument = FindInstrument(r, ctx, false, missing);
    Tone tone = instrument ? instrument->tone : Tone{};
    const bool struck = instrument != nullptr && instrument->ring > 0;
    float ring = struck ? instrument->ring : 0;
    if (r.Read("ring", ring)) {
        if (!struck) {
            // An unknown instrument has been reported already, and its ring cannot be judged, so
            // this stays quiet.
            if (!missing) r.Report("ring", "is for a struck instrument");
        } else if (!(ring > 0 && ring <= 60)) {
            r.Report("ring", "must be above 0 and at most 60 seconds");
            ring = instrument->ring;
        }
    }
    // Must come before ReadTone, so that a key the tone writes itself can still replace what the
    // ring worked out.
    if (struck) Ring(*instrument, ring, tone);
    if (r.Has("start") && (r.Has("bar") || r.Has("beat")))
        r.Report("start", "goes with no \"bar\" or \"beat\"");
    synth::ReadTone(r, tone);
    if (std::optional<float> at = BarAndBeat(r, ctx)) tone.start = *at;
    std::string note;
    float ratio = 1;
    const bool hasRatio = r.Read("ratio", ratio);
    if (r.Read("note", note)) {
        if (hasRatio && !(ratio > 0 && ratio <= 16)) {
            r.Report("ratio", "must be above 0 and at most 16; 1 used");
            ratio = 1;
        }
        if (r.Has("frequency")) r.Report("frequency", "goes with no \"note\"; the note is played");
        const std::optional<float> hz = synth::TryNote(note);
        if (!hz || !(*hz > 0)) {
            r.Report("note", "is no note name such as C4, F#5 or Bb3; left out");
            return std::nullopt;
        }
        // The ratio tunes a tone against its note, for overtones: a note of 440 Hz with a ratio of
        // 1.5 sounds at 660 Hz.
        tone.frequency = *hz * ratio;
    } else if (hasRatio) {
        r.Report("ratio", "goes with a \"note\"");
    }
    // Comes after ReadTone so that it scales the gain whether that came from the entry or from the
    // instrument.
    if (instrument != nullptr && instrument->gainScale != 1) tone.gain = tone.gain * instrument->gainScale;
    if (missing) return std::nullopt;
    return tone;
}

// One note a slot: "C5 - E5 ~" is C5, a rest, E5 held for two slots.
void ReadPhrase(JsonReader& r, const Context& ctx, std::vector<Tone>& out) {
    bool missing = false;
    const Instrument* instrument = FindInstrument(r, ctx, true, missing);
    // A slot is half a beat unless the phrase says otherwise. The 0.3 only fills in for a missing
    // instrument, and such a phrase is dropped below.
    float slot = 0.5f, gain = instrument ? instrument->tone.gain : 0.3f, beat = 0;
    int32_t bar = 0;
    std::string notes;
    const bool hasSlot = r.Read("slot", slot);
    r.Read("gain", gain);
    const bool hasNotes = r.Read("notes", notes);
    r.Read("bar", bar);
    r.Read("beat", beat);
    // The keys have been read by now and FindInstrument has reported the instrument, so no second
    // line is needed. From here on the instrument is not null.
    if (missing) return;
    if (ctx.beat <= 0) {
        r.Report("notes", "a phrase needs the sound's tempo; left out");
        return;
    }
    if (hasSlot && !(slot > 0 && slot <= 16)) {
        r.Report("slot", "must be above 0 and at most 16 beats; left out");
        return;
    }
    if (!(gain >= 0 && gain <= 4)) {
        r.Report("gain", "must be 0 to 4; left out");
        return;
    }
    if (!hasNotes) {
        r.Report("notes", "is needed: one note name a slot; left out");
        return;
    }
    if (bar < 0 || !(beat >= 0)) {
        r.Report("bar", "must not be before the start; left out");
        return;
    }
    std::vector<std::string> slots;
    std::istringstream words(notes);
    for (std::string w; words >> w;) slots.push_back(w);
    const float barStart = static_cast<float>(bar * 4) * ctx.beat;
    for (size_t i = 0; i < slots.size(); ++i) {
        // A "~" reached here starts nothing: after a note it was already counted into that note's
        // length, and after a rest it is more silence.
        if (slots[i] == "-" || slots[i] == "~") continue;
        // Counts the note's own slot and each "~" straight after it: in "C5 - E5 ~", E5 is at slot
        // 2 and gets 2.
        size_t held = 1;
        while (i + held < slots.size() && slots[i + held] == "~") ++held;
        const std::optional<float> hz = synth::TryNote(slots[i]);
        if (!hz || !(*hz > 0)) {
            r.Report("notes", "'" + slots[i] + "' is no note name, '-' or '~'; that note is left out");
            continue;
        }
        // In seconds: a slot of 0.5 beats held for 2 slots at 0.5 s a beat lasts 0.5 s.
        const float length = slot * static_cast<float>(held) * ctx.beat;
        Tone tone = instrument->tone;
        // A ring worked out from the length goes before the fixed one: [0.2, 0.5] and a note of
        // 0.5 s ring for 0.2 + 0.5 × 0.5 = 0.45 s.
        if (instrument->ringFromLength.x > 0 || instrument->ringFromLength.y > 0) {
            Ring(*instrument, instrument->ringFromLength.x + instrument->ringFromLength.y * length, tone);
        } else if (instrument->ring > 0) {
            Ring(*instrument, instrument->ring, tone);
        }
        // Must follow Ring, which may have set a hold of its own.
        if (instrument->holdPerLength > 0) tone.hold = length * instrument->holdPerLength;
        // Counted from the slot's index, not from the notes kept, so a rest or a left-out note
        // does not shift what follows. At 0.5 s a beat, bar 1, beat 0, slot 0.5 and index 2 give 2
        // + 1 × 0.5 = 2.5 s.
        tone.start = barStart + (beat + static_cast<float>(i) * slot) * ctx.beat;
        tone.frequency = *hz;
        // Replaces the template's gain, which was already the default for the phrase, so the scale
        // is applied once.
        tone.gain = instrument->gainScale != 1 ? gain * instrument->gainScale : gain;
        out.push_back(tone);
    }
}

// The delay comes in seconds or in beats, and beats win when they are above 0.
struct EchoEntry {
    float delay = 0;
    float delayBeats = 0;
    float feedback = 0.3f;
    float mix = 0.3f;
};

constexpr Setting<EchoEntry> kEchoRows[] = {
    Field<&EchoEntry::delay>("delay", Between(0, 10), "seconds between repeats"),
    Field<&EchoEntry::delayBeats>("delayBeats", Between(0, 64),
                                  "beats between repeats, in a sound with a tempo"),
    Field<&EchoEntry::feedback>(
        "feedback", Between(0, 0.9),
        "each repeat this share of the one before: well below 1, or it never dies away"),
    Field<&EchoEntry::mix>("mix", Between(0, 4), "how much of the repeats joins the dry sound"),
};

// Tones and phrases go into one list, so the part's echo applies to both.
void ReadPart(JsonReader& r, const Context& ctx, Part& part) {
    for (JsonReader& entry : r.Children("tones")) {
        if (std::optional<Tone> tone = ReadToneEntry(entry, ctx)) part.tones.push_back(*tone);
    }
    for (JsonReader& entry : r.Children("phrases")) ReadPhrase(entry, ctx, part.tones);
    if (!r.Has("echo")) return;
    JsonReader echoReader = r.Child("echo");
    EchoEntry echo;
    ReadSettings(echoReader, kEchoRows, echo);
    // At 0.5 s a beat, 0.75 beats make 0.375 s. Beats without a tempo give 0, which leaves the
    // echo out; the delay in seconds is not used in their place.
    const float delay = echo.delayBeats > 0 ? (ctx.beat > 0 ? echo.delayBeats * ctx.beat : 0) : echo.delay;
    if (!(delay > 0)) {
        echoReader.Report("delay",
                          "an echo needs a delay above 0 (delayBeats in a sound with a tempo); left out");
        return;
    }
    part.echo = synth::EchoSpec{delay, echo.feedback, echo.mix};
}

// A clip is at most two minutes: the synthesizer works on the whole of it at once.
constexpr float kLongestSeconds = 120;

struct SoundEntry {
    float tempo = 0;
    int32_t bars = 0;
    float seconds = 0;
    bool loop = false;
    float peak = kEffectPeak;
};

constexpr Setting<SoundEntry> kSoundRows[] = {
    Field<&SoundEntry::tempo>("tempo", Between(0, 400), "beats a minute; 0: the sound is placed in seconds"),
    Field<&SoundEntry::bars>("bars", Between(0, 256), "bars of four beats, in a sound with a tempo"),
    Field<&SoundEntry::seconds>("seconds", Between(0, kLongestSeconds), "a clip is at most two minutes"),
    Field<&SoundEntry::loop>("loop"),
    Field<&SoundEntry::peak>(
        "peak", AboveZero(kEffectPeak),
        "a share of full scale: an effect over the music must stay clear, and their sum must not clip"),
};

// Gives no value only when the length is missing or too long; bad tones, phrases and echoes are
// dealt with one by one and the sound is kept.
std::optional<Score> ReadSound(JsonReader& r, const Instruments& instruments) {
    SoundEntry entry;
    ReadSettings(r, kSoundRows, entry);
    Context ctx{&instruments, entry.tempo > 0 ? 60.0f / entry.tempo : 0.0f};
    Score score;
    score.loop = entry.loop;
    score.peak = entry.peak;
    if (entry.loop && score.peak > kMusicPeak) {
        r.Report("peak", "a loop is music, which plays under the effects: at most 0.28; 0.28 used");
        score.peak = kMusicPeak;
    }
    // The tones are read whatever the rest says, so a bad sound is one line, not one a key.
    ReadPart(r, ctx, score.parts.emplace_back());
    // The sound's own tones, phrases and echo have made the first part; these follow it, each with
    // an echo and gain of its own but the same tempo and instruments.
    for (JsonReader& partReader : r.Children("parts")) {
        // The reference holds for this round only: the next emplace_back may move the parts.
        Part& part = score.parts.emplace_back();
        ReadPart(partReader, ctx, part);
        float gain = 1;
        if (partReader.Read("gain", gain) && !(gain >= 0 && gain <= 4)) {
            partReader.Report("gain", "must be 0 to 4; 1 used");
            gain = 1;
        }
        part.gain = gain;
    }
    // Needs both: bars without a tempo fall through to the length in seconds. 8 bars at a tempo of
    // 120 make 32 × 0.5 = 16 s.
    if (entry.bars > 0 && ctx.beat > 0) {
        score.seconds = static_cast<float>(entry.bars * 4) * ctx.beat;
        if (r.Has("seconds")) r.Report("seconds", "goes with no \"bars\": the bars make the length");
        // The settings' limits cannot catch this, since the length depends on two keys: 256 bars
        // are allowed, yet at a tempo of 60 they would last 1024 s.
        if (score.seconds > kLongestSeconds) {
            r.Report("bars", "at this tempo the sound is longer than two minutes; left out");
            return std::nullopt;
        }
    } else if (entry.seconds > 0) {
        score.seconds = entry.seconds;
    } else {
        r.Report("seconds", "a sound needs its length: seconds above 0, or bars at a tempo; left out");
        return std::nullopt;
    }
    return score;
}

}  // namespace

Scores ReadSounds(const nlohmann::json& data, const std::string& fileName) {
    Scores out;
    JsonReader root(&data, fileName);
    Instruments instruments;
    for (auto& [name, r] : root.Members("instruments")) {
        if (!r.present()) continue;
        Instrument instrument;
        ReadSettings(r, kInstrumentRows, instrument);
        synth::ReadTone(r, instrument.tone);
        instruments.emplace(name, std::move(instrument));
    }
    for (auto& [name, r] : root.Members("sounds")) {
        if (!r.present()) continue;
        // A sound without a usable length is not added, so whoever looks it up by name finds
        // nothing, as with one never written.
        if (std::optional<Score> score = ReadSound(r, instruments)) out.emplace(name, std::move(*score));
    }
    return out;
}

Scores LoadSounds() {
    const std::string fileName = "sounds.json";
    std::ifstream in(Resources::Root() / "config" / fileName);
    if (!in) {
        Log::ErrorF("assets/config/", fileName, " is missing; the game plays without its sounds");
        return {};
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next, and
    // does not throw out of the loading.
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        Log::ErrorF("assets/config/", fileName, " is not valid JSON; the game plays without its sounds");
        return {};
    }
    return ReadSounds(data, fileName);
}

}  // namespace mi::sound
