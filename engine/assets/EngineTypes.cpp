/*
 * Links the names of engine components in scene files to their C++ classes, one Register call for
 * each class. The class goes in as a template argument, which is why the component headers are
 * included here while the function's own header gets by with a forward declaration of
 * TypeRegistry. The game's classes are registered apart from these, through RegisterGameTypes.
 */
#include "engine/assets/EngineTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/inject/Context.h"
#include "engine/media/Animation.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshVolume.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenJoystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    // The text is what a scene file holds in its "type" entry, so it is part of the file format: a
    // class can be renamed in C++ with its text left as it is, but changing the text leaves
    // existing files naming an unknown type.
    registry.Register<Canvas>("Canvas");
    registry.Register<Image>("Image");
    registry.Register<Button>("Button");
    registry.Register<Dropdown>("Dropdown");
    registry.Register<Text>("Text");
    registry.Register<Slider>("Slider");
    registry.Register<VerticalLayout>("VerticalLayout");
    registry.Register<SceneContext>("SceneContext");
    registry.Register<ObjectContext>("ObjectContext");
    registry.Register<ScreenJoystick>("ScreenJoystick");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<NavMeshFloor>("NavMeshFloor");
    registry.Register<NavMeshObstacle>("NavMeshObstacle");
    registry.Register<NavMeshAgent>("NavMeshAgent");
    registry.Register<Animator>("Animator");
    registry.Register<Animation>("Animation");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<Renderer>("Renderer");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<VirtualCamera>("VirtualCamera");
}

} // namespace engine
