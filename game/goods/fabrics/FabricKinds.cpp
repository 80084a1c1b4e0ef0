/*
 * Shows a machine's work through animators, clips, particles or eating cows. Each kind overrides
 * TurnAnimaion, which BaseJumpFabric calls with false on waking, with true on an arrival and with
 * false after the hand-over. Null entries in the lists are skipped.
 */
#include "game/goods/fabrics/FabricKinds.h"

#include "engine/core/GameObject.h"

void FabricWithAnimators::TurnAnimaion(bool on) {
    for (engine::Animator* animator : _animators) {
        if (animator) {
            animator->SetEnabled(on);
        }
    }
}

void FabricWithAnimations::TurnAnimaion(bool on) {
    // Remembered because Awake, or a cycle, may switch the state before Start has set the clips
    // playing; Start then applies it again.
    _working = on;
    ChangeAniamtionSpeed(on ? 1.0f : 0.0f);
}

void FabricWithAnimations::ChangeAniamtionSpeed(float speed) {
    for (engine::Animation* animation : _animations) {
        if (!animation) {
            continue;
        }
        for (engine::AnimationState& state : animation->States()) {
            state.speed = speed;
        }
    }
}

void FabricWithAnimations::Start() {
    BaseJumpFabric::Start();
    for (engine::Animation* animation : _animations) {
        // Clips are played even when the machine rests: the speed of 0 set below holds them still,
        // and later switches only change the speed.
        if (animation && !animation->IsPlaying()) {
            animation->Play();
        }
    }
    TurnAnimaion(_working);
}

void FabricWithParticles::Start() {
    // The base comes first, so CreatedEvent and Build are done before a machine without inputs
    // begins its first cycle.
    BaseJumpFabric::Start();
    if (InputStorageInfos().empty()) {
        StartProduce();
    }
}

void FabricWithParticles::TurnAnimaion(bool on) {
    for (engine::ParticleSystem* particles : _particles) {
        if (!particles) {
            continue;
        }
        if (on) {
            particles->GetGameObject().SetActive(true);
            particles->Play();
        } else {
            particles->Stop();
        }
    }
}

void CheeseFabricKind::TurnAnimaion(bool on) {
    FabricWithAnimators::TurnAnimaion(on);
    for (engine::ParticleSystem* particles : _particles) {
        if (!particles) {
            continue;
        }
        // Off hides the object here as well, so on has to show it again before it plays.
        if (on) {
            particles->GetGameObject().SetActive(true);
            particles->Play();
        } else {
            particles->Stop(false);
            particles->GetGameObject().SetActive(false);
        }
    }
}

void CoffeeFabricKind::TurnAnimaion(bool on) {
    FabricWithAnimators::TurnAnimaion(on);
    for (engine::ParticleSystem* particles : _particles) {
        // Only playback changes; the effect's object is neither shown nor hidden.
        if (particles && on) {
            particles->Play();
        } else if (particles) {
            particles->Stop();
        }
    }
}

void EggFabricKind::TurnAnimaion(bool on) {
    FabricWithAnimators::TurnAnimaion(on);
    for (engine::Animator* animator : Animators()) {
        if (animator) {
            animator->SetBool(IS_EAT, on);
        }
    }
}

void BeefFabricKind::TurnAnimaion(bool on) {
    // One index serves both lists, so they must be equally long. Either entry at an index may be
    // null without affecting the other.
    for (std::size_t i = 0; i < _cowsAnimators.size(); ++i) {
        if (_eatingWheals[i]) {
            _eatingWheals[i]->SetActive(on);
        }
        if (_cowsAnimators[i]) {
            _cowsAnimators[i]->SetBool(EggFabricKind::IS_EAT, on);
        }
    }
}
