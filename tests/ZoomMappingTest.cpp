#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "mapwindows/ZoomMapping.h"

TEST(ZoomMapping, ScaleAndFractionAreInverse) {
  const double In = 7.6, Out = 0.15;
  EXPECT_DOUBLE_EQ(ScaleForFraction(In, Out, 0), In);
  EXPECT_NEAR(ScaleForFraction(In, Out, 1), Out, 1e-12);
  // The first quarter of the bar covers the first half of the scale range.
  EXPECT_NEAR(ScaleForFraction(In, Out, 0.25), (In + Out) / 2, 1e-12);
  for (double X : {0.0, 0.01, 0.25, 0.5, 0.99, 1.0})
    EXPECT_NEAR(*FractionForScale(In, Out, ScaleForFraction(In, Out, X)), X, 1e-12) << X;
  // A scale outside the limits still gives a fraction, above 1 here.
  EXPECT_GT(*FractionForScale(In, Out, Out / 2), 1.0);
}

TEST(ZoomMapping, NoFractionWithoutUsableLimits) {
  const double Inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(FractionForScale(2, 2, 2));
  EXPECT_FALSE(FractionForScale(0, Inf, 1));
  EXPECT_FALSE(FractionForScale(1, 2, std::nan("")));
}

TEST(ZoomMapping, BarPositionStaysOnTheBar) {
  const struct {
    double Fraction;
    int Max, Position;
  } Cases[] = {{0, 1000, 0},
               {0.5, 1000, 500},
               {1, 1000, 1000},
               {1.7, 1000, 1000},
               {-0.2, 1000, 0},
               {1e300, 1000, 1000},
               {-1e300, 1000, 0},
               {std::nan(""), 1000, 0},
               // Halves go to the even neighbour.
               {0.125, 4, 0},
               {0.375, 4, 2},
               {0.625, 4, 2}};
  for (const auto &C : Cases)
    EXPECT_EQ(BarPosition(C.Fraction, C.Max), C.Position) << C.Fraction << " of " << C.Max;
}

TEST(CommandLine, PersonNumberArgument) {
  const struct {
    const char *Argument;
    std::optional<uint32_t> Number;
  } Cases[] = {
      {" 0042 ", 42u},
      {"\t42\n", 42u},
      {"42", 42u},
      {"42a", std::nullopt},
      {"+42", std::nullopt},
      {"-42", std::nullopt},
      {"4 2", std::nullopt},
      {"", 0u}, // reads as 0, which nobody has
      {"4294967295", 4294967295u},
      // Too large for any person: never wrapped round to a small number.
      {"4294967296", std::nullopt},
      {"4294967338", std::nullopt},
      {"18446744073709551658", std::nullopt},
  };
  for (const auto &C : Cases)
    EXPECT_EQ(ReadPersonNumber(C.Argument), C.Number) << "'" << C.Argument << "'";
  EXPECT_EQ(ReadPersonNumber(std::string(10000, '9')), std::nullopt);
  EXPECT_EQ(ReadPersonNumber(std::string(10000, '0') + "42"), 42u);
}
