#pragma once

// What can stand in a trigger zone and work on it; the zone fills faster the stronger its
// activators are.
class ITriggerActivator {
  public:
    // Its share of a zone's fill speed.
    virtual float Priority() const = 0;
    virtual void SetPriority(float priority) = 0;
    // It starts working in a zone.
    virtual void EnableActivator() = 0;
    // It stops.
    virtual void DisableActivator() = 0;

  protected:
    ~ITriggerActivator() = default;
};
