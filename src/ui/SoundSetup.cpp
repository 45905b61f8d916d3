/*
 * Builds the scene's sound objects and wires them to one another. BuildSound checks the config,
 * makes one mixer that all the sources and the controller share, copies the bank's clips into the
 * manager and hangs the two looping music objects below it. AttachVolumeSliders is its last step
 * and can also be called alone later, so it checks its config itself. The sliders reach the
 * controller through a handle, so neither has to outlive the other.
 */
#include "ui/SoundSetup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Slider.h"
#include "ui/AudioController.h"
#include "ui/SoundManager.h"
#include "ui/sound/SoundBank.h"

namespace mi {
namespace {

// The fields are set after the component is added, so this must run inside the caller's
// construction scope: the source has to wake with its clip, loop and group in place.
AudioSource* MusicSource(Runtime& rt, const char* name, Transform* parent, const AudioClip& clip,
                         const AudioMixerGroup& group) {
    GameObject* obj = rt.CreateObject(name, parent);
    auto* source = obj->AddComponent<AudioSource>();
    source->clip = clip;
    source->SetLoop(true);
    source->playOnAwake = true;
    source->outputAudioMixerGroup = group;
    return source;
}

SoundConfig Checked(const SoundConfig& in) {
    SoundConfig c = in;
    // Written as a negation so that a NaN bound fails too. Afterwards min is below max, which
    // BuildSound relies on when it divides by the span.
    if (!(c.volumeMin < c.volumeMax)) {
        Log::ErrorF("sound: volume range ", c.volumeMin, "..", c.volumeMax, " is empty or reversed; 0..1 used");
        c.volumeMin = 0;
        c.volumeMax = 1;
    }
    // Works on the range as corrected above, so it must come after that step. A value outside goes
    // to the maximum, not to the nearer end: in 0..1, both 1.5 and -0.2 become 1.
    auto clampInto = [&](float& v, const char* what) {
        if (!(v >= c.volumeMin && v <= c.volumeMax)) {
            Log::ErrorF("sound: ", what, " ", v, " lies outside ", c.volumeMin, "..", c.volumeMax, "; ",
                        c.volumeMax, " used");
            v = c.volumeMax;
        }
    };
    clampInto(c.mainVolume, "main volume");
    clampInto(c.musicVolume, "music volume");
    return c;
}

// The value is set before the listener is added, so binding does not run the operation. Each call
// adds one more listener and replaces none, so binding a slider twice runs its operation twice a
// change.
void Bind(Slider* slider, float min, float max, float value, Ref<AudioController> controller,
          void (AudioController::*operation)()) {
    slider->SetRange(min, max);
    slider->SetValueWithoutNotify(value);
    slider->onValueChanged.push_back([controller, operation](float) {
        if (AudioController* c = controller.Get()) (c->*operation)();
    });
}

}  // namespace

SoundObjects BuildSound(Runtime& rt, Slider* mainVolume, Slider* musicVolume, const SoundConfig& in) {
    const SoundConfig config = Checked(in);
    // Lasts to the end of the function, so the objects are wired before they wake; hiding the boss
    // music below depends on it.
    Runtime::ConstructionScope scope(rt);
    SoundObjects out;

    auto mixer = std::make_shared<AudioMixer>();
    mixer->AddGroup("Music", "Master", "Music");
    mixer->AddGroup("Effects", "Master", "");
    const float span = config.volumeMax - config.volumeMin;
    // The slider value becomes a share of its range before it is turned into decibels: 5 in a
    // range of 0..10 gives 0.5.
    mixer->SetFloat("Master", AudioController::LoudnessToDecibels((config.mainVolume - config.volumeMin) / span));
    mixer->SetFloat("Music", AudioController::LoudnessToDecibels((config.musicVolume - config.volumeMin) / span));
    out.mixer = mixer;

    // A game nobody can hear has the names alone: nothing to make, and clips without a
    // length, as it always played them.
    const SoundBank& clips = AudioBackend::Get() ? SoundBank::Get() : SoundBank::Names();

    GameObject* managerObj = rt.CreateObject("SoundManager");
    auto* effects = managerObj->AddComponent<AudioSource>();
    effects->playOnAwake = false;
    effects->outputAudioMixerGroup = {mixer, "Effects"};

    auto* manager = managerObj->AddComponent<SoundManager>();
    manager->audioSource = effects;
    manager->newElementSound = clips.newElementSound;
    manager->mergeObjectSound = clips.mergeObjectSound;
    manager->getSurpriseSound = clips.getSurpriseSound;
    manager->openSurpriseSound = clips.openSurpriseSound;
    manager->burlacSound = clips.burlacSound;
    manager->burlacHitSounds = clips.burlacHitSounds;
    manager->burlacWinSound = clips.burlacWinSound;
    manager->burlacLoseSound = clips.burlacLoseSound;
    manager->offlineOfferSound = clips.offlineOfferSound;
    manager->buySound = clips.buySound;
    manager->mainTheme = clips.mainTheme;

    const AudioMixerGroup music{mixer, "Music"};
    AudioSource* mainMusic = MusicSource(rt, "MainMusic", managerObj->transform(), clips.mainTheme, music);
    AudioSource* burlacMusic = MusicSource(rt, "BurlacMusic", managerObj->transform(), clips.burlacTheme, music);
    // The boss theme waits hidden until the fight; hidden before it ever wakes, it never
    // starts.
    burlacMusic->gameObject()->SetActive(false);
    manager->mainAudioSource = mainMusic;
    manager->burlacAudioSource = burlacMusic;

    GameObject* controllerObj = rt.CreateObject("AudioController");
    auto* controller = controllerObj->AddComponent<AudioController>();
    controller->audMain = {mixer, "Master"};
    controller->audMusic = music;
    // Gets the checked config, so a bad value is not reported a second time.
    AttachVolumeSliders(*controller, mainVolume, musicVolume, config);

    out.soundManager = manager;
    out.audioController = controller;
    out.mainMusic = mainMusic->gameObject();
    out.burlacMusic = burlacMusic->gameObject();
    return out;
}

// Sets the sliders but not the mixer, so pass the same config BuildSound had; otherwise slider and
// loudness disagree until the slider is moved.
void AttachVolumeSliders(AudioController& controller, Slider* mainVolume, Slider* musicVolume,
                         const SoundConfig& in) {
    const SoundConfig config = Checked(in);
    const Ref<AudioController> ref(&controller);
    if (mainVolume) {
        controller.MainVolume = mainVolume;
        Bind(mainVolume, config.volumeMin, config.volumeMax, config.mainVolume, ref, &AudioController::VolumeMainChange);
    }
    if (musicVolume) {
        controller.MusicVolume = musicVolume;
        Bind(musicVolume, config.volumeMin, config.volumeMax, config.musicVolume, ref,
             &AudioController::VolumeMusicChange);
    }
}

}  // namespace mi
