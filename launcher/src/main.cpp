#include "assets.hpp"
#include <cstdio>
int main() {
  std::printf("%zu %zu %zu\n", vk::assets::page().size(), vk::assets::engine().size(), vk::assets::data().size());
  return 0;
}
