'use strict';
// The settings CTest hands the Windows suites (tests/windows/CMakeLists.txt).

function required(name) {
  const v = process.env[name];
  if (!v) throw new Error(`${name} is not set; run this test through CTest`);
  return v;
}

module.exports = { required };
