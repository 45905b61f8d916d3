#include "platform/audio/Score.h"

namespace mi::synth {
namespace {

void Lay(Track& track, const Part& part) {
    for (const Tone& tone : part.tones) track.Add(tone);
    if (part.echo) track.Echo(part.echo->delay, part.echo->feedback, part.echo->mix);
}

}  // namespace

float Score::RenderedSeconds(int sampleRate) const {
    // The same sum as the rendered samples' own length (AudioPcm::Seconds), so a clip's
    // length is the same before and after it is made.
    const int rate = Track::RateFor(sampleRate);
    return static_cast<float>(static_cast<size_t>(Track::FramesFor(seconds, rate)) * kScoreChannels) /
           static_cast<float>(rate * kScoreChannels);
}

AudioPcm Render(const Score& score, int sampleRate) {
    Track track(score.seconds, sampleRate, kScoreChannels, score.loop);
    if (!score.parts.empty()) Lay(track, score.parts.front());
    for (size_t i = 1; i < score.parts.size(); ++i) {
        Track part(score.seconds, sampleRate, kScoreChannels, score.loop);
        Lay(part, score.parts[i]);
        track.MixIn(part, score.parts[i].gain);
    }
    return track.Render(score.peak);
}

}  // namespace mi::synth
