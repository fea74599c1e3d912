#pragma once
// The page colour schemes as a table's rows, named for the test's name.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "view/page_colours.h"

struct SchemeCase {
  const char* name;
  PageScheme scheme;
};
inline void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }

// Day, Sepia and Night.
inline auto EveryScheme() {
  return ::testing::Values(SchemeCase{"Day", PageScheme::Day}, SchemeCase{"Sepia", PageScheme::Sepia},
                           SchemeCase{"Night", PageScheme::Night});
}

inline std::string SchemeName(const ::testing::TestParamInfo<SchemeCase>& info) { return info.param.name; }
