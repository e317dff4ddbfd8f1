# Sourced, from the repository root, by regenerate.sh and bench/kernel_regen.sh.
#   build_kernel_tools TARGET...
# installs what the tools need, configures $VK_KERNEL_BUILD (default
# build-regen) with the tools on (and the fit when kernel_fit is asked for),
# builds the targets and sets $tools to the directory that holds them.
build_kernel_tools() {
  local build="${VK_KERNEL_BUILD:-build-regen}"
  local opts=(-DCMAKE_BUILD_TYPE=Release -DVK_BUILD_TOOLS=ON)
  case " $* " in *" kernel_fit "*) opts+=(-DVK_KERNEL_FIT=ON) ;; esac
  # A new build directory leaves the tests out (they need test packages); an
  # existing one keeps its own setting.
  [ -f "$build/CMakeCache.txt" ] || opts+=(-DVK_BUILD_TESTS=OFF)
  scripts/deps.sh tools
  cmake -S . -B "$build" "${opts[@]}" >/dev/null
  cmake --build "$build" -j2 --target "$@" >/dev/null
  tools="$build/tools/kernel"
}
