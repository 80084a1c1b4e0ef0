#pragma once

// The letter range of the two-letter money units ("AA" to "YZ").
class BigIntConstants {
  public:
    static constexpr char START_BIG_VALUE_LETTER = 'A';
    static constexpr char END_BIG_VALUE_LETTER = 'Z';
};
