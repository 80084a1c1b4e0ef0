#pragma once

#include "engine/serial/NrbfRecord.h"
#include "engine/serial/SaveContent.h"

#include <memory>

// Every saved model. Besides marking the class, it gives the save system what it needs to copy a
// model for a background write and to turn it into a stored record and back.
class IData : public engine::SaveContent {
  public:
    virtual std::unique_ptr<IData> Clone() const = 0;
    // The full class name and the fields, as the file names them.
    virtual const engine::NrbfSchema& Schema() const = 0;
    virtual engine::NrbfRecord ToRecord() const = 0;
    // Takes the values of a record decoded with Schema(); fields it lacks keep their values.
    virtual void FromRecord(const engine::NrbfRecord& record) = 0;
};
