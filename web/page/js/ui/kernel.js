// @ts-check
// ui/kernel: the kernel is trusted only once its bytes are the ones the build
// shipped. The data script's comment line carries the BSP bytes' SHA-256; the
// build copies it into the page (meta vk-kernel-sha256), and the page checks
// the decoded bytes against it with Web Crypto before anything computes.

const HASH_META = 'meta[name="vk-kernel-sha256"]';

/** Lower-case hex of a digest. @param {ArrayBuffer} buf */
function hex(buf) {
  return Array.from(new Uint8Array(buf), (b) => b.toString(16).padStart(2, '0')).join('');
}

/** A failure of the kernel itself, with what went wrong for the console. @param {string} why */
function kernelFault(why) {
  const e = new Error('kernel check: ' + why);
  e.name = 'KernelFault';
  return e;
}

/**
 * Loads the data script's base64 text into the engine and checks the bytes'
 * SHA-256. jpl: the engine (JPL); text: window.__DE440_B64 as the data script
 * left it (undefined when the script was cut or empty).
 * Resolves once the kernel is loaded and its hash matches; rejects with the
 * engine's, the decoder's or the check's own error otherwise.
 * @param {any} jpl
 * @param {unknown} text
 * @returns {Promise<void>}
 */
export async function kernelLoad(jpl, text) {
  const meta = document.querySelector(HASH_META);
  const want = meta ? meta.getAttribute('content') : '';
  if (!/^[0-9a-f]{64}$/.test(want || '')) throw kernelFault('the page carries no kernel hash');
  if (typeof text !== 'string' || text === '') throw kernelFault('no kernel text');
  jpl.loadBase64(text);
  if (!globalThis.crypto || !crypto.subtle) throw kernelFault('no Web Crypto');
  const got = hex(await crypto.subtle.digest('SHA-256', jpl.kernelBytes()));
  if (got !== want) throw kernelFault('SHA-256 ' + got + ', expected ' + want);
}
