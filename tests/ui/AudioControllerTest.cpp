// The volume sliders say how loud the player hears the sound; the mixer gets the decibels
// that sound that loud (half way is half as loud, the lowest end off), and the value is logged.
#include <gtest/gtest.h>

#include <cmath>

#include "SoundTestSupport.h"
#include "platform/render/Slider.h"
#include "ui/AudioController.h"

namespace mi {
namespace {

using testing_sound::LogCapture;

// Builds the sound objects on a bare Runtime with two sliders, then runs one frame before the test
// body starts.
class AudioControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearErrors();
        mainSlider = rt.CreateObject("MainVolume")->AddComponent<Slider>();
        musicSlider = rt.CreateObject("MusicVolume")->AddComponent<Slider>();
        sound = BuildSound(rt, mainSlider, musicSlider);
        controller = sound.audioController.Get();
        rt.Frame(1.0 / 60);
    }
    // The quiet flag is static and outlives the fixture, so it is put back for the tests that
    // follow in the same program.
    void TearDown() override { Log::SetQuiet(false); }

    float Parameter(const char* name) {
        // NAN equals nothing, so a value that was never filled in also fails the caller's
        // comparison.
        float v = NAN;
        EXPECT_TRUE(sound.mixer->GetFloat(name, v));
        return v;
    }

    // Declared before the sound objects and so destroyed after them; the sliders and the
    // controller live in this runtime.
    Runtime rt;
    Slider* mainSlider = nullptr;
    Slider* musicSlider = nullptr;
    SoundObjects sound;
    AudioController* controller = nullptr;
};

TEST_F(AudioControllerTest, SlidersStartAtFullWhereTheMixerDoes) {
    for (Slider* s : {mainSlider, musicSlider}) {
        EXPECT_EQ(s->minValue(), 0.0f);
        EXPECT_EQ(s->maxValue(), 1.0f);
        EXPECT_EQ(s->value(), 1.0f);
    }
    EXPECT_EQ(Parameter("Master"), 0.0f);
    EXPECT_EQ(Parameter("Music"), 0.0f);
    EXPECT_EQ(controller->MainVolume.Get(), mainSlider);
    EXPECT_EQ(controller->audMusic.name, "Music");
}

TEST_F(AudioControllerTest, SliderAtItsLowestSilences) {
    LogCapture capture;
    mainSlider->SetValue(mainSlider->minValue());
    EXPECT_EQ(Parameter("Master"), -80.0f);
    // -80 dB has to count as off: by the usual formula, 10^(-80/20), a gain of 0.0001 would be
    // left.
    EXPECT_EQ(sound.mixer->GroupGain("Master"), 0.0f);
    musicSlider->SetValue(-1000);  // dragged past the end: the slider stops at its lowest
    EXPECT_EQ(Parameter("Music"), -80.0f);
    // One line for each change, and the second shows 0, not -1000: the slider limits the value
    // before the controller reads it.
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"[info] MainVolume 0", "[info] MusicVolume 0"}));
}

// Each halving of the slider is 10 dB less, which hearing takes for half as loud; the whole
// left half of the slider is no longer silence.
TEST_F(AudioControllerTest, TheSliderMapsAsPeopleHear) {
    struct Case {
        float slider;
        float decibels;
    };
    // The decibels are 10 * log2(slider): 0.1 gives -33.22. 1e-4 would give about -132.9 and is
    // held at the floor of -80.
    const Case cases[] = {
        {1, 0}, {0.5f, -10}, {0.25f, -20}, {0.125f, -30}, {0.1f, -33.22f}, {0.01f, -66.44f},
        {1e-4f, -80}, {0, -80},
    };
    for (const Case& c : cases) {
        musicSlider->SetValue(c.slider);
        EXPECT_NEAR(Parameter("Music"), c.decibels, 0.01f) << c.slider;
        // The way back treats the floor as 0, so 1e-4 does not return as itself; 2^(-80/10) would
        // be about 0.0039, outside the tolerance.
        EXPECT_NEAR(AudioController::DecibelsToLoudness(Parameter("Music")), c.decibels > -80 ? c.slider : 0, 1e-4f)
            << c.slider;
    }
    musicSlider->SetValue(0.5f);
    // Half as loud is about a third of the amplitude, well above silence.
    EXPECT_NEAR(sound.mixer->GroupGain("Music"), 0.316f, 0.001f);
}

TEST_F(AudioControllerTest, EachSliderDrivesOnlyItsOwnParameter) {
    musicSlider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(Parameter("Music"), -20.0f);
    EXPECT_EQ(Parameter("Master"), 0.0f);
    mainSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Parameter("Master"), -10.0f);
    // The Music parameter keeps its own -20 although Master has moved; the two meet only in the
    // group's gain.
    EXPECT_FLOAT_EQ(Parameter("Music"), -20.0f);
    // Music plays at both: -30 dB.
    EXPECT_NEAR(sound.mixer->GroupGain("Music"), std::pow(10.0f, -30.0f / 20), 1e-5f);
}

TEST_F(AudioControllerTest, LogLineGivesTheValueInItsShortestFloatText) {
    struct Case {
        float value;
        const char* line;
    };
    // 0.333f widened to a double is about 0.33300000429; the line must show only the digits needed
    // to name the float.
    const Case cases[] = {
        {0.0f, "[info] MusicVolume 0"},       {1.0f, "[info] MusicVolume 1"},
        {0.5f, "[info] MusicVolume 0.5"},     {0.125f, "[info] MusicVolume 0.125"},
        {0.333f, "[info] MusicVolume 0.333"}, {1e-5f, "[info] MusicVolume 1e-05"},
    };
    for (const Case& c : cases) {
        // Set silently, with the handler called by hand below, so the one captured line comes from
        // that call.
        musicSlider->SetValueWithoutNotify(c.value);
        LogCapture capture;
        controller->VolumeMusicChange();
        EXPECT_EQ(capture.Lines(), std::vector<std::string>{c.line}) << c.value;
        EXPECT_EQ(Parameter("Music"), AudioController::LoudnessToDecibels(c.value));
    }
}

TEST(AudioControllerAloneTest, WithoutASliderOrMixerTheVolumeStaysAndItIsReported) {
    Log::SetQuiet(true);
    Log::ClearErrors();
    Runtime rt;
    auto* controller = rt.CreateObject("AudioController")->AddComponent<AudioController>();
    controller->VolumeMainChange();
    auto mixer = std::make_shared<AudioMixer>();
    controller->audMain = {mixer, "Master"};
    // Now there is a mixer but still no slider to read, so this call is reported as well: one
    // error for each of the two calls.
    controller->VolumeMainChange();
    EXPECT_EQ(Log::Errors().size(), 2u);
    // Starts away from 0, so the check below fails if GetFloat leaves it untouched.
    float v = 1;
    mixer->GetFloat("Master", v);
    EXPECT_EQ(v, 0.0f);
    Log::SetQuiet(false);
}

TEST(SoundConfigTest, BadVolumeSettingsFallBackToTheDefaults) {
    Log::SetQuiet(true);
    Log::ClearErrors();
    Runtime rt;
    auto* slider = rt.CreateObject("MainVolume")->AddComponent<Slider>();
    SoundConfig config;
    config.volumeMin = 1;
    config.volumeMax = 0;  // reversed
    // Outside the default range of 0 to 1; the slider must still start at 1 instead of being
    // pulled to the low end, which would be silence.
    config.mainVolume = -200;
    SoundObjects sound = BuildSound(rt, slider, nullptr, config);
    EXPECT_EQ(slider->minValue(), 0.0f);
    EXPECT_EQ(slider->maxValue(), 1.0f);
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(Log::Errors().size(), 2u);
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace mi
