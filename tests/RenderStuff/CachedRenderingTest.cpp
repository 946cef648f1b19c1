// Tests of display-list recording and the vector-unit query.
#include <gtest/gtest.h>

#include "RenderStuff/CachedRendering.h"
#include "tests/DirectXCompat/GLTestSupport.h"

using namespace Kestrel;

namespace {

TEST(VectorUnit, ReportsTheProcessorsVectorUnit) {
  gAltivec = false;
  const int answer = checkAltivec();
#if defined(__x86_64__)
  EXPECT_EQ(answer, 1);  // every x86-64 processor has SSE2
  EXPECT_TRUE(gAltivec);
#else
  EXPECT_EQ(answer, gAltivec ? 1 : 0);
#endif
}

// A recording does not nest: a second start is ignored and the second end does nothing.
TEST(CachedRenderingNesting, SecondStartAndEndAreIgnored) {
  ASSERT_TRUE(gltest::OpenGL());
  UseStageContext();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  CachedRendering cache;
  cache.StartRecord(false);
  const uint32_t list = cache.mList;
  cache.StartRecord(true);  // ignored: the first list stays open
  EXPECT_EQ(cache.mList, list);
  EXPECT_EQ(cache.mDepth, 1);
  glTranslatef(1, 0, 0);
  cache.DoneRecord();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  cache.DoneRecord();  // the second end: nothing
  EXPECT_EQ(cache.mDepth, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  ASSERT_TRUE(cache.HasData());
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_EQ(m[12], 0.0f);  // compiled, not executed
  cache.Render();
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_EQ(m[12], 1.0f);
  glLoadIdentity();
  cache.Done();
  EXPECT_FALSE(cache.HasData());
  cache.Render();  // no list: nothing
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_EQ(m[12], 0.0f);
}

// A list that cannot be opened (another one is being compiled) leaves no list behind.
TEST(CachedRenderingNesting, AFailedStartKeepsNoList) {
  ASSERT_TRUE(gltest::OpenGL());
  UseStageContext();
  CachedRendering outer, inner;
  outer.StartRecord(false);
  inner.StartRecord(false);
  EXPECT_FALSE(inner.HasData());
  EXPECT_EQ(inner.mDepth, 0);
  outer.DoneRecord();
  EXPECT_TRUE(outer.HasData());
}

}  // namespace
