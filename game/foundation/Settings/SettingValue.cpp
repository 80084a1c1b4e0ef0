/*
 * Reads a vibration setting from JSON and rejects values outside the allowed ranges. ReadField
 * fills a local value key by key, has Check test it as a whole, and then copies it to the caller's
 * variable.
 */
#include "game/foundation/Settings/SettingValue.h"

#include "engine/assets/FieldCodec.h"

#include <string>

namespace Settings {

namespace {

void CheckUnitRange(float value, const char* field, engine::LoadContext& ctx) {
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    // Both ends are allowed: 0 and 1 pass, 1.2 does not.
    if (!(value >= 0 && value <= 1)) {
        ctx.Fail(std::string("a vibration's ") + field + " is " + std::to_string(value) +
                 ", not within 0..1");
    }
}

} // namespace

// Whatever the file says must give a pulse the device can play and a cool-down the timer accepts:
// a period of 0 would leave the haptics switched off for good after the first pulse.
void VibrationValue::Check(engine::LoadContext& ctx) const {
    // An enum read from a file can hold a number that matches no enumerator, so the range is
    // tested on the plain integer.
    int typeNumber = static_cast<int>(type);
    if (typeNumber < 0 || typeNumber > static_cast<int>(Vibration::VibrationType::Preset)) {
        ctx.Fail("a vibration's type is " + std::to_string(typeNumber) + ", not one of 0..3");
    }
    CheckUnitRange(_frequence, "_frequence", ctx);
    CheckUnitRange(_amplitude, "_amplitude", ctx);
    // Zero is accepted here, unlike for the period below; negative numbers and NaN are not.
    if (!(_duration >= 0)) {
        ctx.Fail("a vibration's _duration is " + std::to_string(_duration) + ", not 0 or more");
    }
    // -1 passes as "no pattern" and -2 fails. There is no upper limit in this check, so a number
    // too high for the patterns available is not noticed here.
    if (_pattern < NO_PATTERN) {
        ctx.Fail("a vibration's _pattern is " + std::to_string(_pattern) + "; -1 is none");
    }
    if (!(_timeBetweenVibrations > 0)) {
        ctx.Fail("a vibration's _timeBetweenVibrations is " + std::to_string(_timeBetweenVibrations) +
                 " s, not above 0");
    }
}

void ReadField(const nlohmann::json& j, VibrationValue& value, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected a vibration value object");
    }
    // Starts from the defaults, so a field left out of the file gets its default and not whatever
    // the caller's value held before. An empty object gives a default value, which is still
    // checked.
    VibrationValue read;
    for (const auto& [key, field] : j.items()) {
        if (key == "_active") {
            engine::ReadField(field, read._active, ctx);
        } else if (key == "type") {
            engine::ReadField(field, read.type, ctx);
        } else if (key == "_duration") {
            engine::ReadField(field, read._duration, ctx);
        } else if (key == "_frequence") {
            engine::ReadField(field, read._frequence, ctx);
        } else if (key == "_amplitude") {
            engine::ReadField(field, read._amplitude, ctx);
        } else if (key == "_pattern") {
            engine::ReadField(field, read._pattern, ctx);
        } else if (key == "_timeBetweenVibrations") {
            engine::ReadField(field, read._timeBetweenVibrations, ctx);
        } else {
            // A misspelled key is reported instead of being skipped, which would silently leave
            // its default in place.
            ctx.Fail("a vibration value has no field '" + key + "'");
        }
    }
    // Runs after the loop so that the result does not depend on the order of the keys, and before
    // the assignment so that the caller's value is replaced last.
    read.Check(ctx);
    value = read;
}

} // namespace Settings
