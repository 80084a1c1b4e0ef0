#pragma once

// The thief raids as the avatar sees them.
class IThiefSpawner {
  public:
    // Puts the next raid further off; called whenever the player's guidance target changes.
    virtual void RecalculateSpawnTimeWithAdditional() = 0;
    // The thief is out on a raid.
    virtual bool ThiefInProcess() const = 0;

  protected:
    ~IThiefSpawner() = default;
};
