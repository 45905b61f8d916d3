// The volume sliders pass their value to the mixer parameters unchanged and log it.
#include <gtest/gtest.h>

#include <cmath>

#include "SoundTestSupport.h"
#include "platform/render/Slider.h"
#include "ui/AudioController.h"

namespace mi {
namespace {

using testing_sound::LogCapture;

// Joins two sliders, a mixer and the controller through BuildSound, moves a slider and reads the
// mixer parameter back. A change of a slider's value reaches the controller, which writes it to
// that slider's parameter and logs a line; a slider moved without notice needs the controller
// called by hand. Log quietness and the error list are global, so each setup resets them before it
// builds anything. The last two tests build their own runtime, as they need missing parts or bad
// settings.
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
    void TearDown() override { Log::SetQuiet(false); }

    float Parameter(const char* name) {
        // NaN equals nothing, so a parameter that is not found also fails the caller's comparison.
        float v = NAN;
        EXPECT_TRUE(sound.mixer->GetFloat(name, v));
        return v;
    }

    Runtime rt;
    Slider* mainSlider = nullptr;
    Slider* musicSlider = nullptr;
    SoundObjects sound;
    AudioController* controller = nullptr;
};

TEST_F(AudioControllerTest, SlidersStartWhereTheMixerDoesOverTheParametersRange) {
    for (Slider* s : {mainSlider, musicSlider}) {
        EXPECT_EQ(s->minValue(), -80.0f);
        EXPECT_EQ(s->maxValue(), 0.0f);
        EXPECT_EQ(s->value(), 0.0f);
    }
    EXPECT_EQ(Parameter("Master"), 0.0f);
    EXPECT_EQ(Parameter("Music"), 0.0f);
    EXPECT_EQ(controller->MainVolume.Get(), mainSlider);
    EXPECT_EQ(controller->audMusic.name, "Music");
}

TEST_F(AudioControllerTest, SliderAtItsLowestSendsExactlyThatValueAndSilences) {
    LogCapture capture;
    mainSlider->SetValue(mainSlider->minValue());
    EXPECT_EQ(Parameter("Master"), -80.0f);
    // As a plain gain -80 dB would be 0.0001; the lowest value must give exact silence instead.
    EXPECT_EQ(sound.mixer->GroupGain("Master"), 0.0f);
    musicSlider->SetValue(-1000);  // dragged past the end: the slider stops at its lowest
    EXPECT_EQ(Parameter("Music"), -80.0f);
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"[info] MainVolume -80", "[info] MusicVolume -80"}));
}

TEST_F(AudioControllerTest, EachSliderDrivesOnlyItsOwnParameter) {
    musicSlider->SetValue(-12.5f);
    EXPECT_EQ(Parameter("Music"), -12.5f);
    EXPECT_EQ(Parameter("Master"), 0.0f);
    mainSlider->SetValue(-6);
    EXPECT_EQ(Parameter("Master"), -6.0f);
    EXPECT_EQ(Parameter("Music"), -12.5f);
    // Music plays at both: -18.5 dB.
    EXPECT_NEAR(sound.mixer->GroupGain("Music"), std::pow(10.0f, -18.5f / 20), 1e-5f);
}

TEST_F(AudioControllerTest, LogLineGivesTheValueInItsShortestFloatText) {
    struct Case {
        float value;
        const char* line;
    };
    const Case cases[] = {
        {0.0f, "[info] MusicVolume 0"},       {-80.0f, "[info] MusicVolume -80"},
        {-0.5f, "[info] MusicVolume -0.5"},   {-12.25f, "[info] MusicVolume -12.25"},
        {-33.3f, "[info] MusicVolume -33.3"}, {-1e-5f, "[info] MusicVolume -1e-05"},
    };
    for (const Case& c : cases) {
        // Set silently, so the one captured line comes from the direct call below, also for 0,
        // which the slider already holds.
        musicSlider->SetValueWithoutNotify(c.value);
        LogCapture capture;
        controller->VolumeMusicChange();
        EXPECT_EQ(capture.Lines(), std::vector<std::string>{c.line}) << c.value;
        EXPECT_EQ(Parameter("Music"), c.value);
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
    // There is a mixer now but still no slider, so there is no value to send and the parameter
    // keeps its own.
    controller->VolumeMainChange();
    EXPECT_EQ(Log::Errors().size(), 2u);
    // Starts at 1, so reading 0 proves that the mixer filled it in.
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
    config.volumeMin = 0;
    config.volumeMax = -80;  // reversed
    config.mainVolume = -200;
    // The reversed range becomes -80 to 0, and -200, which lies outside it, becomes 0. No music
    // slider is given, and that adds nothing to the two errors expected.
    SoundObjects sound = BuildSound(rt, slider, nullptr, config);
    EXPECT_EQ(slider->minValue(), -80.0f);
    EXPECT_EQ(slider->maxValue(), 0.0f);
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(Log::Errors().size(), 2u);
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace mi
