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

TEST(ZoomMapping, PositionForScaleStopsAtTheBarsEnds) {
  const double In = 2.0, Out = 0.1;
  EXPECT_EQ(PositionForScale(In, Out, ScaleForFraction(In, Out, 0.5), 1000), 500);
  // Past either limit: that end, not the square of a t outside 0..1.
  EXPECT_EQ(PositionForScale(In, Out, 2.5, 1000), 0);
  EXPECT_EQ(PositionForScale(In, Out, 0.05, 1000), 1000);
  EXPECT_FALSE(PositionForScale(In, In, 1, 1000));
  EXPECT_FALSE(PositionForScale(In, Out, std::nan(""), 1000));
}

TEST(ZoomMapping, AStepChangesTheScaleByTheStepFactor) {
  const double In = 2.0, Out = 0.08;
  const struct {
    double In, Out;
    int From, Steps, To;
  } Ends[] = {
      // No further than the ends.
      {In, Out, 0, 1, 0},
      {In, Out, 1000, -1, 1000},
      {In, Out, 1, 5, 0},
      {In, Out, 999, -5, 1000},
      {In, Out, 500, 0, 500},
      // Limits so far apart that near "Zoom Out" a step is less than half a
      // position: one position.
      {1000, 0.001, 1000, 1, 999},
      {1000, 0.001, 999, -1, 1000},
      // No usable limits: the bar stays.
      {In, In, 500, 1, 500},
  };
  for (const auto &C : Ends)
    EXPECT_EQ(StepPosition(C.In, C.Out, C.From, 1000, C.Steps), C.To)
        << C.From << " by " << C.Steps << " between " << C.In << " and " << C.Out;
  // Elsewhere a step is the factor, as near as the bar's positions come.
  for (int From : {40, 250, 500, 900})
    for (int Steps : {1, -1, 2, -3}) {
      const int To = StepPosition(In, Out, From, 1000, Steps);
      if (To == 0 || To == 1000)
        continue;
      const double Ratio =
          ScaleForFraction(In, Out, To / 1000.0) / ScaleForFraction(In, Out, From / 1000.0);
      EXPECT_NEAR(std::log(Ratio) / std::log(ZoomStepFactor), Steps, 0.1)
          << From << " by " << Steps;
    }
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
