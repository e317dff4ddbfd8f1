// The executable `main`: no arguments, no environment, no configuration.
// Every ending gives exit status 0.
#include "launcher.hpp"
#include "platform.hpp"

int main() {
  vk::platform::prepareProcess();
  try {
    vk::runLauncher();
  } catch (...) {
    // Nothing to report: the process ends with status 0 like every other ending.
  }
  return 0;
}
