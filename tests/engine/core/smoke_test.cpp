/*
 * Creates a bare runtime and checks a new object's name.
 */
#include <gtest/gtest.h>
#include "engine/core/runtime.h"
TEST(Smoke, Builds) { engine::Runtime r; auto& g = engine::GameObject::Create("a"); EXPECT_EQ(g.name, "a"); }
