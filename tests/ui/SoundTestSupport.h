#pragma once
// A scene with the game's sound in it, and a backend that records what it was asked to
// play instead of playing it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Audio.h"
#include "ui/SoundSetup.h"

namespace mi::testing_sound {

class RecordingBackend : public AudioBackend {
public:
    struct Call {
        std::string what;  // "play", "stop", "shot"
        std::string object;
        std::string clip;
        int frame;
    };
    std::vector<Call> calls;
    int volumeChanges = 0;

    void OnPlay(AudioSource& s) override { calls.push_back({"play", s.gameObject()->name, s.clip.name, Frame()}); }
    void OnStop(AudioSource& s) override { calls.push_back({"stop", s.gameObject()->name, s.clip.name, Frame()}); }
    void OnPlayOneShot(AudioSource& s, const AudioClip& clip, float) override {
        calls.push_back({"shot", s.gameObject()->name, clip.name, Frame()});
    }
    void OnVolumeChanged() override { ++volumeChanges; }
    std::vector<std::string> Shots() const {
        std::vector<std::string> out;
        for (const Call& c : calls) {
            if (c.what == "shot") out.push_back(c.clip);
        }
        return out;
    }

private:
    static int Frame();
};

// Reads back the lines the log wrote while it lived.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> Lines() const;

private:
    std::string path_;
};

}  // namespace mi::testing_sound
