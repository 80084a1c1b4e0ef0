#pragma once

#include <string>

// What the quest chain needs of the reward window: open it with the next quest's text, the amount
// and the finished quest's icon.
class IRewardMenu {
  public:
    virtual void OpenGatherRewardMenu(const std::string& rewardText, const std::string& reward,
                                      std::string sprite) = 0;

  protected:
    ~IRewardMenu() = default;
};
