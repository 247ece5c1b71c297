// The orbit model: constants per model, Kepler's third law and the closed
// form in T.
#include <gtest/gtest.h>

#include <cmath>

#include "application/orbisduo.h"

namespace {

// Runs the orbit globals through both models: DATEIART picks the model, INITKOORDINATEN sets T,
// MA, R and OM, and BERECHNEKOORDINATEN turns these into X and Y for the current T. The expected
// numbers come from a ModelCase per model, and the globals carry over from test to test.
struct ModelCase {
  std::int16_t model;
  double ma;
  std::array<double, 4> r;
  std::array<double, 4> om;
};

class OrbitModelTest : public ::testing::TestWithParam<ModelCase> {
 protected:
  void SetUp() override {
    N = 3;
    DATEIART = GetParam().model;
    INITKOORDINATEN();
  }
};

TEST_P(OrbitModelTest, StartsOnThePositiveXAxisWithKeplersAngularSpeeds) {
  const ModelCase& c = GetParam();
  EXPECT_EQ(T, 0);
  EXPECT_EQ(MA, c.ma);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(R[i], c.r[i]);
    // The speed is 2 pi / r^1.5: for r = 4 that is 6.2831853 / 8 = 0.7853982.
    EXPECT_NEAR(OM[i], c.om[i], 1e-6) << i;
  }
  BERECHNEKOORDINATEN();
  for (int i = 0; i <= 3; ++i) {
    EXPECT_EQ(X[i], i == 0 ? 0 : c.r[i]);
    EXPECT_EQ(Y[i], 0);
  }
}

TEST_P(OrbitModelTest, AfterOneYearTheEarthIsBackAndTheOthersHaveMovedOn) {
  const int earth = GetParam().model == 1 ? 1 : 2;
  T = 1;
  BERECHNEKOORDINATEN();
  EXPECT_NEAR(X[earth], 1, 1e-7);
  EXPECT_NEAR(Y[earth], 0, 1e-7);
  if (GetParam().model == 1) {
    // A quarter of pi per year is 45 degrees, so both coordinates are 4 * 0.7071.
    EXPECT_NEAR(X[3], 2.8284, 1e-4);
    EXPECT_NEAR(Y[3], 2.8284, 1e-4);
    EXPECT_NEAR(std::atan2(Y[2], X[2]) * 180 / 3.14159265358979, 127.3, 0.05);
  }
  // Positions depend on T alone.
  const std::array<REAL, 4> x = X;
  T = 0.3;
  BERECHNEKOORDINATEN();
  T = 1;
  BERECHNEKOORDINATEN();
  EXPECT_EQ(X, x);
}

INSTANTIATE_TEST_SUITE_P(
    Models, OrbitModelTest,
    ::testing::Values(ModelCase{1, 5.0, {0, 1.0, 2.0, 4.0}, {0, 6.2831853, 2.2214415, 0.7853982}},
                      ModelCase{
                          2, 2.5, {0, 0.723, 1.0, 1.524}, {0, 10.220507, 6.2831853, 3.3396613}}));

TEST(OrbitModel, NoBodiesNoPositions) {
  DATEIART = 1;
  INITKOORDINATEN();
  N = 0;
  T = 0.5;
  BERECHNEKOORDINATEN();
  // Had the call computed this body, half a year would have put it at -1.
  EXPECT_EQ(X[1], 1.0);
  N = 3;
}

TEST(OrbitModel, InitialisingTheModelMakesTheOrbitsItsOwn) {
  for (std::int16_t model : {1, 2}) {
    DATEIART = model;
    INITKOORDINATEN();
    EXPECT_EQ(orbit_model, model);
  }
}

}  // namespace
