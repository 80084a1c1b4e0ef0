/*
 * Gives the asset tests components with plain public fields, so a test can load a scene or prefab
 * file and compare each member with what the file says. FieldProbe builds on BaseProbe, and the
 * static Describe of each class ties a field name to a member pointer. RegisterProbes puts
 * FieldProbe into a type registry, which a test does before it loads a scene that uses it.
 */
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "support/Recorder.h"

#include <cstdint>
#include <string>
#include <vector>

// Busy is 2, not 1, so the number of a value and its position in the list differ and cannot be
// mixed up unnoticed.
enum class Mood { Calm = 0, Busy = 2 };

class BaseProbe : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<BaseProbe>& t) { t.Field("_baseCount", &BaseProbe::_baseCount); }

    int _baseCount = 0;
};

// A component with a field of every kind the scene files can set.
class FieldProbe : public BaseProbe {
  public:
    static void Describe(engine::TypeBuilder<FieldProbe>& t) {
        // The inherited _baseCount is described by BaseProbe itself, so it is not listed again
        // here.
        t.Base<BaseProbe>()
            .Field("_count", &FieldProbe::_count)
            .Field("_speed", &FieldProbe::_speed)
            .Field("_length", &FieldProbe::_length)
            .Within(0)
            .Field("_byte", &FieldProbe::_byte)
            .Field("_open", &FieldProbe::_open)
            .Field("_title", &FieldProbe::_title)
            .Field("_size", &FieldProbe::_size)
            .Field("_offset", &FieldProbe::_offset)
            .Field("_turn", &FieldProbe::_turn)
            .Field("_tint", &FieldProbe::_tint)
            .Field("_opaque", &FieldProbe::_opaque)
            .Field("_mood", &FieldProbe::_mood)
            .Field("_curve", &FieldProbe::_curve)
            .Field("_levels", &FieldProbe::_levels)
            .Field("_names", &FieldProbe::_names)
            .Field("_object", &FieldProbe::_object)
            .Field("_transform", &FieldProbe::_transform)
            .Field("_recorder", &FieldProbe::_recorder)
            .Field("_recorderOfObject", &FieldProbe::_recorderOfObject)
            .Field("_recorders", &FieldProbe::_recorders)
            .Field("_none", &FieldProbe::_none);
    }

    int _count = 0;
    float _speed = 0;
    float _length = 0;
    std::uint8_t _byte = 0;
    bool _open = false;
    std::string _title;
    engine::Vector2 _size;
    engine::Vector3 _offset;
    engine::Quaternion _turn;
    engine::Color _tint;
    engine::Color _opaque;
    Mood _mood = Mood::Calm;
    engine::AnimationCurve _curve;
    std::vector<int> _levels;
    std::vector<std::string> _names;
    // References start as null, so a pointer that loading left alone can be told from one that was
    // set.
    engine::GameObject* _object = nullptr;
    engine::Transform* _transform = nullptr;
    Recorder* _recorder = nullptr;
    Recorder* _recorderOfObject = nullptr;
    std::vector<Recorder*> _recorders;
    engine::GameObject* _none = nullptr;
};

inline void RegisterProbes(engine::TypeRegistry& registry) {
    registry.Register<FieldProbe>("FieldProbe");
}
