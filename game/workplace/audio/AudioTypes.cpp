/*
 * Enters the workplace's sound components and two scene helpers in the type registry, each under a
 * literal name. The name is written out by hand, so renaming or moving a C++ class does not change
 * it.
 */
#include "game/workplace/audio/AudioTypes.h"

#include "game/workplace/audio/AudioInstaller.h"
#include "game/workplace/audio/BuyPlaceSounds.h"
#include "game/workplace/audio/IconSounds.h"
#include "game/workplace/audio/SoundActivationZone.h"
#include "game/workplace/audio/SoundEffect.h"
#include "game/workplace/audio/TrashAudioTurner.h"
#include "game/workplace/others/AwakeTurner.h"
#include "game/workplace/others/FollowInScene.h"

void RegisterWorkplaceAudioTypes(engine::TypeRegistry& registry) {
    using namespace Tessary::Audio;
    registry.Register<ResourceSoundEffect>("Tessary.Audio.ResourceSoundEffect");
    registry.Register<AudioInstaller>("Tessary.Audio.AudioInstaller");
    registry.Register<GatherSoundEffect>("Tessary.Audio.GatherSoundEffect");
    registry.Register<PopSoundEffect>("Tessary.Audio.PopSoundEffect");
    registry.Register<NoResourceSoundEffect>("Tessary.Audio.NoResourceSoundEffect");
    // The zone sounds are entered by their concrete classes; their base SoundActivationZone leaves
    // Listen pure and cannot be created itself.
    registry.Register<ActiveSoundActivationZone>("Tessary.Audio.ActiveSoundActivationZone");
    registry.Register<EnableSoundActivationZone>("Tessary.Audio.EnableSoundActivationZone");
    registry.Register<TrashAudioTurner>("Tessary.Audio.TrashAudioTurner");
    // UI and BuyPlace are found inside Tessary::Audio through the using directive above; the
    // Others types lie outside it and need their full names.
    registry.Register<UI::MoneySounds>("Tessary.Audio.UI.MoneySounds");
    registry.Register<UI::StarsSounds>("Tessary.Audio.UI.StarsSounds");
    registry.Register<BuyPlace::BuyedSoundEffect>("Tessary.Audio.BuyPlace.BuyedSoundEffect");
    registry.Register<BuyPlace::PayedSoundEffect>("Tessary.Audio.BuyPlace.PayedSoundEffect");
    registry.Register<Tessary::Others::AwakeTurner>("Tessary.Others.AwakeTurner");
    registry.Register<Tessary::Others::FollowInScene>("Tessary.Others.FollowInScene");
}
