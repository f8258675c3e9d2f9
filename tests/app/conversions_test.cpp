/*
 * Checks that vb::Str writes the double 2.5 as the text "2.5".
 */
#include "app/vbconv.h"
#include "support/fixture.h"

using Conversions = AppFixture;

TEST_F(Conversions, Placeholder) { EXPECT_EQ(vb::Str(2.5), "2.5"); }
