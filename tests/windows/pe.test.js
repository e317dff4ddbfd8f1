'use strict';
// main.exe's PE image: a 64-bit windowed (GUI subsystem) program that needs no
// MinGW runtime DLL, so it starts on a clean Windows without opening a console.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { required } = require('./support/env');

const IMAGE_SUBSYSTEM_WINDOWS_GUI = 2;
const IMAGE_FILE_MACHINE_AMD64 = 0x8664;
const PE32_PLUS = 0x20b;

function readPe(buf) {
  assert.equal(buf.toString('latin1', 0, 2), 'MZ');
  const pe = buf.readUInt32LE(0x3c);
  assert.equal(buf.toString('latin1', pe, pe + 4), 'PE\0\0');
  const coff = pe + 4;
  const machine = buf.readUInt16LE(coff);
  const nSections = buf.readUInt16LE(coff + 2);
  const optSize = buf.readUInt16LE(coff + 16);
  const opt = coff + 20;
  const magic = buf.readUInt16LE(opt);
  const subsystem = buf.readUInt16LE(opt + 68);
  // PE32+: the data directories start at 112; entry 1 is the import table.
  const importRva = buf.readUInt32LE(opt + 112 + 8);
  const sections = [];
  for (let i = 0, s = opt + optSize; i < nSections; i++, s += 40) {
    sections.push({
      va: buf.readUInt32LE(s + 12), vsize: buf.readUInt32LE(s + 8),
      raw: buf.readUInt32LE(s + 20), rawSize: buf.readUInt32LE(s + 16),
    });
  }
  const offset = (rva) => {
    const sec = sections.find((x) => rva >= x.va && rva < x.va + Math.max(x.vsize, x.rawSize));
    assert.ok(sec, `RVA ${rva.toString(16)} in no section`);
    return rva - sec.va + sec.raw;
  };
  const imports = [];
  for (let d = offset(importRva); buf.readUInt32LE(d + 12) !== 0; d += 20) {
    const name = offset(buf.readUInt32LE(d + 12));
    imports.push(buf.toString('latin1', name, buf.indexOf(0, name)));
  }
  return { machine, magic, subsystem, imports };
}

test('main.exe is a 64-bit GUI-subsystem image', () => {
  const pe = readPe(fs.readFileSync(required('VK_WIN_MAIN')));
  assert.equal(pe.machine, IMAGE_FILE_MACHINE_AMD64);
  assert.equal(pe.magic, PE32_PLUS);
  assert.equal(pe.subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
});

test('main.exe imports only system DLLs: the C++ runtime is linked in', () => {
  const { imports } = readPe(fs.readFileSync(required('VK_WIN_MAIN')));
  const lower = imports.map((n) => n.toLowerCase());
  // Winsock and the kernel prove the table was read; the rest must ship with Windows.
  assert.ok(lower.includes('kernel32.dll'), imports.join(', '));
  assert.ok(lower.includes('ws2_32.dll'), imports.join(', '));
  const runtime = lower.filter((n) => /^(libstdc\+\+|libgcc|libwinpthread|libssp|libatomic)/.test(n));
  assert.deepEqual(runtime, []);
});
