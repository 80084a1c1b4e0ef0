/*
 * Fills grade data from JSON objects, going through the keys present and passing each value to the
 * engine's reader for that member. A key left out leaves its member untouched, so a fresh variant
 * without "_modifier" keeps a multiplier of 1. A key that matches no member is reported through
 * the load context by name.
 */
#include "game/workplace/Grade.h"

#include "engine/assets/FieldCodec.h"

namespace Tessary::Grade {

void ReadField(const nlohmann::json& j, GradeItem& value, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object with the grade variant's fields");
    }
    for (const auto& [key, field] : j.items()) {
        if (key == "_level") {
            engine::ReadField(field, value._level, ctx);
        } else if (key == "_model") {
            engine::ReadField(field, value._model, ctx);
        } else if (key == "_experiencePointsCount") {
            engine::ReadField(field, value._experiencePointsCount, ctx);
        } else if (key == "_modifier") {
            engine::ReadField(field, value._modifier, ctx);
        } else if (key == "_sprite") {
            engine::ReadField(field, value._sprite, ctx);
        } else {
            ctx.Fail("unknown grade variant field '" + key + "'");
        }
    }
}

void ReadField(const nlohmann::json& j, Grade& value, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object with the grade's variants");
    }
    for (const auto& [key, field] : j.items()) {
        if (key != "_gradeItems") {
            ctx.Fail("unknown grade field '" + key + "'");
        }
        // Reached for an unknown key as well unless Fail leaves the function, so this line depends
        // on Fail not returning.
        engine::ReadField(field, value._gradeItems, ctx);
    }
}

} // namespace Tessary::Grade
