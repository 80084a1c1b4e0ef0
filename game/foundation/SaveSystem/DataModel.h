#pragma once

#include "engine/serial/NrbfRecord.h"
#include "engine/serial/NrbfWriter.h"
#include "game/foundation/SaveSystem/IData.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace SaveSystem {

// The library name written into every record. Readers ignore it, so any text would do; this is the
// display-name form the reference run time expects.
constexpr std::string_view LIBRARY_NAME = "GameModels, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// A field of model T as stored: its name in the file and where it lives. The alternatives follow
// the order of engine::NrbfType, so the pointer's index is the field's stored type.
template <class T> struct ModelField {
    using Pointer = std::variant<std::int32_t T::*, float T::*, bool T::*, engine::DateTimeValue T::*,
                                 engine::NrbfList T::*>;

    std::string_view name;
    Pointer pointer;
};

// Implements IData for a model from its class name and field table: `T::CLASS_NAME` and a
// `static constexpr auto Fields()` returning an array of ModelField<T> in declared order.
template <class T> class DataModel : public IData {
  public:
    std::unique_ptr<IData> Clone() const override { return std::make_unique<T>(Self()); }

    const engine::NrbfSchema& Schema() const override { return StaticSchema(); }

    static const engine::NrbfSchema& StaticSchema() {
        static constexpr auto MEMBERS = MakeMembers();
        static constexpr engine::NrbfSchema SCHEMA{T::CLASS_NAME, MEMBERS};
        return SCHEMA;
    }

    engine::NrbfRecord ToRecord() const override {
        engine::NrbfRecord record{std::string(T::CLASS_NAME), std::string(LIBRARY_NAME), {}};
        for (const ModelField<T>& field : T::Fields()) {
            engine::NrbfValue value =
                std::visit([&](auto pointer) { return engine::NrbfValue(Self().*pointer); }, field.pointer);
            record.members.push_back({std::string(field.name), std::move(value)});
        }
        return record;
    }

    void FromRecord(const engine::NrbfRecord& record) override {
        constexpr auto FIELDS = T::Fields();
        for (std::size_t i = 0; i < FIELDS.size() && i < record.members.size(); ++i) {
            if (record.members[i].name != FIELDS[i].name) {
                continue;
            }
            std::visit(
                [&](auto pointer) {
                    using Value = std::remove_cvref_t<decltype(Self().*pointer)>;
                    if (const Value* value = std::get_if<Value>(&record.members[i].value)) {
                        MutableSelf().*pointer = *value;
                    }
                },
                FIELDS[i].pointer);
        }
    }

    std::vector<std::uint8_t> Encode() const override { return engine::NrbfWriter::Encode(ToRecord()); }

  private:
    const T& Self() const { return static_cast<const T&>(*this); }
    T& MutableSelf() { return static_cast<T&>(*this); }

    static constexpr auto MakeMembers() {
        constexpr auto FIELDS = T::Fields();
        std::array<engine::NrbfMemberSchema, FIELDS.size()> members{};
        for (std::size_t i = 0; i < FIELDS.size(); ++i) {
            members[i] = {FIELDS[i].name, static_cast<engine::NrbfType>(FIELDS[i].pointer.index())};
        }
        return members;
    }
};

} // namespace SaveSystem
