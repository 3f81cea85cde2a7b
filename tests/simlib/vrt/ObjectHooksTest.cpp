// The object hooks of the loaded library over the library's own objects: a null pointer answers
// the hook's failure value; a static object made through the factory hook has its damage data,
// made once; collision damage for a pointer that is no flight data is refused.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

template <class Fn>
Fn Hook(void* library, const char* name) {
  return reinterpret_cast<Fn>(dlsym(library, name));
}

TEST(ObjectHooks, FactoryObjectsAndTheirDamageData) {
  void* library = dlopen(DRAV_BINARY_DIR "/bin/libVRT.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto staticFactory = Hook<void* (*)()>(library, "JexSObjFty");
  auto objectFactory = Hook<void* (*)(const uint64_t*, uintptr_t)>(library, "JexWObjFty");
  auto damageData = Hook<void* (*)(void*)>(library, "JexGetDD");
  auto upToObject = Hook<void* (*)(void*)>(library, "JexUpToWObj");
  auto initFM = Hook<int32_t (*)(void*, const void*)>(library, "JexInitFM");
  auto sceneryLoader = Hook<int32_t (*)(void*, uintptr_t)>(library, "JexScnItmLdr");
  ASSERT_TRUE(staticFactory && objectFactory && damageData && upToObject && initFM && sceneryLoader);

  EXPECT_EQ(damageData(nullptr), nullptr);
  EXPECT_EQ(upToObject(nullptr), nullptr);
  EXPECT_EQ(objectFactory(nullptr, 0), nullptr);
  EXPECT_EQ(initFM(nullptr, nullptr), 0);
  EXPECT_EQ(sceneryLoader(nullptr, 1), 0);

  void* object = staticFactory();
  ASSERT_NE(object, nullptr);
  void* data = damageData(object);
  EXPECT_NE(data, nullptr);
  EXPECT_EQ(damageData(object), data);

  // Collision damage asked for by the host needs a live flight data: anything else is refused.
  auto collisionDamage =
      Hook<int32_t (*)(uintptr_t, void*, uintptr_t, uintptr_t, float)>(library, "JexApplCollDam");
  ASSERT_NE(collisionDamage, nullptr);
  EXPECT_EQ(collisionDamage(0x401000, nullptr, 0, 0, 1.0f), 0);
  EXPECT_EQ(collisionDamage(0x401000, object, 0, 0, 1.0f), 0);
  EXPECT_EQ(collisionDamage(0x401000, data, 4, 0x0C, 1.0f), 0);
}

}  // namespace
